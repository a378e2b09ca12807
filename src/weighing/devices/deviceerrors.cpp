/*
 * Translates Qt's serial-port and socket errors into the program's port errors, numeric socket
 * codes and log texts. Socket texts are built from the code where one exists; the remaining errors
 * get a bilingual text composed here.
 */
#include "deviceerrors.h"

// The checks run in order of precedence: no error stays None even if the device is gone, and a
// gone device overrides the library's own error kind. A ReadError is therefore Removed when the
// device is gone and ReadFailed otherwise. Only DeviceNotFoundError keeps its meaning in both
// cases.
PortError portErrorOf(QSerialPort::SerialPortError error, bool deviceGone)
{
    if (error == QSerialPort::NoError)
        return PortError::None;
    if (deviceGone)
        return error == QSerialPort::DeviceNotFoundError ? PortError::NotFound : PortError::Removed;
    switch (error) {
    case QSerialPort::NoError:
        break;
    case QSerialPort::DeviceNotFoundError:
        return PortError::NotFound;
    case QSerialPort::PermissionError:
        return PortError::PermissionDenied;
    case QSerialPort::OpenError:
        return PortError::OpenFailed;
    case QSerialPort::WriteError:
        return PortError::WriteFailed;
    case QSerialPort::ReadError:
        return PortError::ReadFailed;
    // A ResourceError is what Qt reports when a device vanishes while in use, so it means Removed
    // even without the deviceGone flag.
    case QSerialPort::ResourceError:
        return PortError::Removed;
    case QSerialPort::UnsupportedOperationError:
        return PortError::SettingNotSupported;
    case QSerialPort::TimeoutError:
        return PortError::TimedOut;
    case QSerialPort::NotOpenError:
        return PortError::NotOpen;
    case QSerialPort::UnknownError:
        break;
    }
    // Reached for UnknownError and for a value the switch does not list.
    return PortError::Unknown;
}

// Proxy errors share the number of the matching direct error: a refused proxy connection gives
// 10061 just like a refused host. Zero means that no number fits, and SocketErrorText relies on it
// to choose its own wording.
int SocketErrorCode(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionRefusedError:
        return 10061;
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::ProxyConnectionClosedError:
        return 10054;
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ProxyNotFoundError:
        return 11001;
    case QAbstractSocket::SocketAccessError:
        return 10013;
    case QAbstractSocket::SocketResourceError:
        return 10024;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return 10060;
    case QAbstractSocket::DatagramTooLargeError:
        return 10040;
    case QAbstractSocket::NetworkError:
        return 10050;
    case QAbstractSocket::AddressInUseError:
        return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError:
        return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return 10045;
    case QAbstractSocket::UnfinishedSocketOperationError:
        return 10036;
    case QAbstractSocket::OperationError:
        return 10022;
    case QAbstractSocket::TemporaryError:
        return 10035;
    // Proxy authentication, proxy protocol, SSL and unknown errors end here.
    default:
        return 0;
    }
}

QString SocketErrorText(QAbstractSocket::SocketError error)
{
    const int code = SocketErrorCode(error);
    // The int argument selects the other overload, so this is no recursion. HostNotFoundError, for
    // example, becomes 11001 and gets the text for that number.
    if (code != 0)
        return SocketErrorText(code);
    const QString head = QStringLiteral("Socket error \u2013 ");
    // Only errors with code 0 arrive here. The three SSL kinds share one text, so the log does not
    // tell a failed handshake from an internal SSL error. An error that later gains a number in
    // SocketErrorCode no longer reaches this switch.
    switch (error) {
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return head +
               QStringLiteral("Proxy authentication required (Vekil sunucu kimlik doğrulaması gerekli)");
    case QAbstractSocket::ProxyProtocolError:
        return head + QStringLiteral("Proxy protocol error (Vekil sunucu protokol hatası)");
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return head + QStringLiteral("SSL error (SSL hatası)");
    default:
        return head + QStringLiteral("Unknown error (Bilinmeyen hata)");
    }
}
