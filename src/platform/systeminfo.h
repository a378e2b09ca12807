#pragma once

#include <QString>
#include <QStringList>

// Facts about the computer the windows show or decide on (addresses, names, language, versions).
class SystemInfo
{
public:
    virtual ~SystemInfo() = default;
    // IPv4 addresses of this computer in dotted form; "No IP found" alone when there is none.
    virtual QStringList localIpList() const = 0;
    // The computer's name (at most 16 characters), "." when it cannot be read.
    virtual QString computerName() const = 0;
    // "<product name> (version <version>)"
    virtual QString osVersionText() const = 0;
    // Whether a 32-bit program runs under 64-bit emulation (never on this platform).
    virtual bool is64BitEmulation() const = 0;
    // Name of the system's default language (at most 50 characters).
    virtual QString systemLanguageName() const = 0;
    // Whether a network interface other than the loopback is up with an address.
    virtual bool isInternetConnected() const = 0;
};

class LinuxSystemInfo final : public SystemInfo
{
public:
    QStringList localIpList() const override;
    QString computerName() const override;
    QString osVersionText() const override;
    bool is64BitEmulation() const override { return false; }
    QString systemLanguageName() const override;
    bool isInternetConnected() const override;
};
