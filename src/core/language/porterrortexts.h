#pragma once

#include <QAbstractSocket>
#include <QSerialPort>
#include <QString>

class ErrorLog;

// Texts for the failures of the scale's serial port and of the RFID reader's socket. The port
// messages are the fixed English texts of the serial-port layer, translated for the operator;
// the socket texts are log texts: English with a Turkish explanation.

// The English message for a serial-port error ("Port Not Open", ...); empty for NoError.
QString SerialPortErrorMessage(QSerialPort::SerialPortError error);

// The message in the interface language: "EN" gives it unchanged; "TR", "AZ", "RU", "AR", "FA"
// (and "CH") give the table's text, or an empty text for a message not in the table; any other
// code gives the English message.
QString TranslatePortMessage(const QString &dilName, const QString &message);

// Translates `message` and writes the pair to the error log (machine tag optional).
QString TranslateComPortError(const ErrorLog &log, const QString &portName, const QString &dilName,
                              const QString &message, const QString &machineTag = {});

// The operator's text for a serial-port error in the language.
QString SerialPortErrorText(QSerialPort::SerialPortError error, const QString &dilName);

// "Socket error <code> – <English> (<Turkish>)" for a Windows Sockets error number, or
// "Socket error <code> - TANIMSIZ HATA" for any other number.
QString SocketErrorText(int code);
// The Windows Sockets number that stands for a Qt socket error; 0 when none does.
int SocketErrorCode(QAbstractSocket::SocketError error);
// The log text for a Qt socket error, in the same form.
QString SocketErrorText(QAbstractSocket::SocketError error);
