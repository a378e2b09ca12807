#pragma once

#include <QString>

class ErrorLog;

// Texts for the failures of the scale's serial port and of the RFID reader's socket. The port
// messages are the fixed English texts of the serial-port layer, translated for the operator;
// the socket texts are log texts: English with a Turkish explanation.

// What went wrong with the scale's serial port, as the device layer tells it (it maps the
// serial-port library's own errors to these).
enum class PortError
{
    None,
    NotFound,         // no such device when opening
    Removed,          // the device went away while open (cable or adapter pulled)
    OpenFailed,       // the device exists but could not be opened (busy, wrong kind)
    PermissionDenied, // opening is not allowed for this user
    ReadFailed,
    WriteFailed,
    NotOpen,             // an operation on a port that is not open
    SettingNotSupported, // the device refuses a line setting
    TimedOut,
    Unknown,
};

// The English message for a port error ("Port Disconnected", ...); empty for None.
QString PortErrorMessage(PortError error);

// The message in the interface language: "EN" gives it unchanged; "TR", "AZ", "RU", "AR", "FA"
// (and "CH") give the table's text, or an empty text for a message not in the table; any other
// code gives the English message.
QString TranslatePortMessage(const QString &dilName, const QString &message);

// Translates `message` and writes the pair to the error log (machine tag optional).
QString TranslateComPortError(const ErrorLog &log, const QString &portName, const QString &dilName,
                              const QString &message, const QString &machineTag = {});

// The operator's text for a port error in the language.
QString SerialPortErrorText(PortError error, const QString &dilName);

// "Socket error <code> – <English> (<Turkish>)" for a Windows Sockets error number, or
// "Socket error <code> - TANIMSIZ HATA" for any other number.
QString SocketErrorText(int code);
