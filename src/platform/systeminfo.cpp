/*
 * Answers questions about the machine from Qt and the kernel's interface list. The address list
 * and the connection check share one helper, which walks the active interfaces; only the
 * connection check lets it include IPv6. Names are cut to fixed lengths and have fallbacks, so
 * callers get a usable text.
 */
#include "systeminfo.h"

#include <QLocale>
#include <QSysInfo>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

// Addresses of the interfaces that are up, loopback left out.
QStringList interfaceAddresses(bool ipv4Only)
{
    QStringList result;
    ifaddrs *list = nullptr;
    // A failed query looks the same to callers as a machine without addresses.
    if (getifaddrs(&list) != 0)
        return result;
    for (ifaddrs *a = list; a; a = a->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ifa_addr->sa_family == AF_INET) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(a->ifa_addr);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
                result << QString::fromLatin1(text);
        } else if (!ipv4Only && a->ifa_addr->sa_family == AF_INET6) {
            const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(a->ifa_addr);
            // Link-local IPv6 addresses exist without any network configuration, so they would
            // make a bare link count as connected.
            if (!IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) &&
                inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text))
                result << QString::fromLatin1(text);
        }
    }
    // The texts are copies, so the kernel's list can be released here.
    freeifaddrs(list);
    result.removeDuplicates();
    return result;
}

} // namespace

QStringList LinuxSystemInfo::localIpList() const
{
    const QStringList addresses = interfaceAddresses(true);
    return addresses.isEmpty() ? QStringList{QStringLiteral("No IP found")} : addresses;
}

QString LinuxSystemInfo::computerName() const
{
    // Only the part before the first dot counts, up to 16 characters: "desk.office.lan" gives
    // "desk".
    const QString name = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(16);
    return name.isEmpty() ? QStringLiteral(".") : name;
}

QString LinuxSystemInfo::osVersionText() const
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (version ") + QSysInfo::kernelVersion() +
           QLatin1Char(')');
}

QString LinuxSystemInfo::systemLanguageName() const
{
    const QLocale system = QLocale::system();
    QString name = system.nativeLanguageName();
    // Without a native name for the language, Qt's English one is used.
    if (name.isEmpty())
        name = QLocale::languageToString(system.language());
    return name.left(50);
}

bool LinuxSystemInfo::isInternetConnected() const
{
    // Judged from the assigned addresses alone; nothing is sent over the network.
    return !interfaceAddresses(false).isEmpty();
}
