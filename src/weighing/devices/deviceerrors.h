#pragma once

#include "porterrortexts.h"

#include <QAbstractSocket>
#include <QSerialPort>

// The device libraries' error kinds turned into the program's own codes and log texts, so that
// the texts themselves need no device library.

// The port error for a serial-port error; a port whose device file is gone is `Removed`,
// whatever the library called it.
PortError portErrorOf(QSerialPort::SerialPortError error, bool deviceGone = false);

// The Windows Sockets number that stands for a Qt socket error; 0 when none does.
int SocketErrorCode(QAbstractSocket::SocketError error);
// The log text for a Qt socket error, in the form of `SocketErrorText(int)`.
QString SocketErrorText(QAbstractSocket::SocketError error);
