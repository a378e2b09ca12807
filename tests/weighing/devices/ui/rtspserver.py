#!/usr/bin/python3
"""A camera on the loopback for the tests: serves GStreamer's test pattern with a picture laid over
it as an RTSP stream (Motion JPEG) at rtsp://127.0.0.1:<port>/stream1, asking for a login when one
is given. Prints "ready" once it listens; runs until it is killed.

usage: rtspserver.py <port> <overlay.png> <x> <y> [<login> <password>]
"""
import sys

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402


def main():
    port, overlay, x, y = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service(port)
    factory = GstRtspServer.RTSPMediaFactory()
    factory.set_launch(
        "( videotestsrc pattern=smpte is-live=true ! video/x-raw,width=1280,height=720,framerate=10/1 "
        f"! gdkpixbufoverlay location={overlay} offset-x={x} offset-y={y} ! videoconvert ! video/x-raw,format=I420 "
        "! jpegenc quality=92 ! rtpjpegpay name=pay0 pt=26 )")
    factory.set_shared(True)
    if len(sys.argv) > 6:
        auth = GstRtspServer.RTSPAuth()
        token = GstRtspServer.RTSPToken()
        token.set_string(GstRtspServer.RTSP_TOKEN_MEDIA_FACTORY_ROLE, "camera")
        auth.add_basic(GstRtspServer.RTSPAuth.make_basic(sys.argv[5], sys.argv[6]), token)
        server.set_auth(auth)
        permissions = GstRtspServer.RTSPPermissions()
        permissions.add_permission_for_role("camera", GstRtspServer.RTSP_PERM_MEDIA_FACTORY_ACCESS, True)
        permissions.add_permission_for_role("camera", GstRtspServer.RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, True)
        factory.set_permissions(permissions)
    server.get_mount_points().add_factory("/stream1", factory)
    if server.attach(None) == 0:
        sys.exit("cannot listen on port " + port)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
