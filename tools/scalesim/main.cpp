// tovrelt-scalesim: writes weight frames as a scale indicator does, to a serial device or to one
// end of a pseudo-terminal pair that it makes with socat (the other end is printed for the program).

#include "scalesimframe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The stream is built on first use and shared by all callers. Its text is buffered, so short
// messages come out when the stream is destroyed at program exit.
QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// Starts socat with two linked pseudo-terminals; socat ends with this program.
bool startPtyPair(QProcess &socat, QString &first, QString &second)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (program.isEmpty()) {
        err() << "socat is not installed\n";
        return false;
    }
    // waitForReadyRead below watches the current read channel, and socat logs to stderr. With the
    // default channel the loop would not wake up for the log lines.
    socat.setReadChannel(QProcess::StandardError);
    // This runs in the child before socat is executed, and the setting survives that step. The
    // kernel then sends socat SIGTERM when its parent dies, even if the parent is killed and never
    // reaches the cleanup in main.
    socat.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Giving -d twice makes socat log its notices, which carry the two terminal names and the line
    // awaited below. The raw and echo=0 options keep the terminals from altering the frame bytes
    // or sending them back.
    socat.start(program, {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                          QStringLiteral("pty,raw,echo=0")});
    if (!socat.waitForStarted(5000)) {
        err() << "socat: " << socat.errorString() << '\n';
        return false;
    }
    QByteArray log;
    // The log arrives in pieces of any size, so it is collected until the line that socat writes
    // after both terminals exist. The five seconds limit each wait, not the whole start.
    while (!log.contains("starting data transfer loop")) {
        if (socat.state() != QProcess::Running || !socat.waitForReadyRead(5000)) {
            err() << "socat did not start: " << log << '\n';
            return false;
        }
        log += socat.readAllStandardError();
    }
    // The capture runs to the next white space, so "PTY is /dev/pts/3" gives "/dev/pts/3".
    static const QRegularExpression ptyLine(QStringLiteral("PTY is (\\S+)"));
    QStringList ends;
    for (auto it = ptyLine.globalMatch(QString::fromLocal8Bit(log)); it.hasNext();)
        ends << it.next().captured(1);
    // Both ends must be known: main writes to the first and prints the second.
    if (ends.size() != 2)
        return false;
    first = ends.at(0);
    second = ends.at(1);
    // socat keeps logging to stderr; nobody reads it after this.
    socat.setStandardErrorFile(QProcess::nullDevice());
    return true;
}

// Case does not matter. Text that matches none of the four names, NONE included, gives no parity.
QSerialPort::Parity parityOf(const QString &text)
{
    const QString t = text.toUpper();
    if (t == QLatin1String("ODD"))
        return QSerialPort::OddParity;
    if (t == QLatin1String("EVEN"))
        return QSerialPort::EvenParity;
    if (t == QLatin1String("MARK"))
        return QSerialPort::MarkParity;
    if (t == QLatin1String("SPACE"))
        return QSerialPort::SpaceParity;
    return QSerialPort::NoParity;
}

// The signal handler writes to end 0 and the event loop watches end 1. The pair is at file scope
// because a signal handler can't capture anything.
int signalPipe[2] = {-1, -1};

// Ctrl+C and kill end the event loop, so that socat is stopped and waited for on the way out.
void endOnSignals(QCoreApplication &app)
{
    // Without the pair the signals keep their default action, which ends the program at once.
    // socat then stops through its parent-death signal.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    // A signal can interrupt Qt code at any point, so the handler makes only the write call, which
    // is permitted there. Quitting is left to the notifier in the event loop.
    const auto handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto n = ::write(signalPipe[0], &byte, 1);
    };
    // The handlers are installed last, when the socket and its notifier are ready.
    std::signal(SIGINT, handler);
    std::signal(SIGTERM, handler);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovrelt-scalesim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Scale indicator simulator: writes weight frames to a serial device or to a "
                       "pseudo-terminal pair made with socat (its other end is printed on the first line)."));
    parser.addHelpOption();
    const QCommandLineOption device({QStringLiteral("d"), QStringLiteral("device")},
                                    QStringLiteral("Serial device to write to."), QStringLiteral("path"));
    const QCommandLineOption pty(
        {QStringLiteral("p"), QStringLiteral("pty")},
        QStringLiteral("Make a socat pseudo-terminal pair and print the end to read."));
    const QCommandLineOption start(QStringLiteral("start"),
                                   QStringLiteral("Start string (escapes \\r \\n \\t \\xHH). Default none."),
                                   QStringLiteral("text"));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("Stop string. Default none."),
                                  QStringLiteral("text"));
    const QCommandLineOption length(QStringLiteral("length"),
                                    QStringLiteral("Length of the weight field, sign included. Default 7."),
                                    QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption plus(QStringLiteral("plus"),
                                  QStringLiteral("Write \"+\" before positive weights."));
    const QCommandLineOption weights(
        QStringLiteral("weights"), QStringLiteral("Comma-separated weights, sent in turn."),
        QStringLiteral("list"), QStringLiteral("0,1250,5820,12340,12340,12340,0"));
    const QCommandLineOption interval(QStringLiteral("interval"),
                                      QStringLiteral("Milliseconds between frames. Default 500."),
                                      QStringLiteral("ms"), QStringLiteral("500"));
    const QCommandLineOption count(
        QStringLiteral("count"), QStringLiteral("Frames to send before ending; 0 repeats the list forever."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Baud rate of the device. Default 9600."),
                                  QStringLiteral("rate"), QStringLiteral("9600"));
    const QCommandLineOption parity(QStringLiteral("parity"),
                                    QStringLiteral("NONE, ODD, EVEN, MARK or SPACE. Default NONE."),
                                    QStringLiteral("parity"), QStringLiteral("NONE"));
    const QCommandLineOption bits(QStringLiteral("bits"), QStringLiteral("Data bits 6, 7 or 8. Default 8."),
                                  QStringLiteral("n"), QStringLiteral("8"));
    parser.addOptions({device, pty, start, stop, length, plus, weights, interval, count, baud, parity, bits});
    parser.process(app);

    // The two values are equal when both options are given and also when neither is, so one test
    // refuses both cases.
    if (parser.isSet(device) == parser.isSet(pty)) {
        err() << "give either --device or --pty\n";
        return 2;
    }

    ScaleSimFrame format;
    format.start = ScaleSimFrame::unescape(parser.value(start));
    format.stop = ScaleSimFrame::unescape(parser.value(stop));
    // Text that is no number becomes 0 here and is refused by the length check below.
    format.length = parser.value(length).toInt();
    format.plusSign = parser.isSet(plus);
    // Empty entries are dropped, so "0,,1250" gives two weights and "," gives none.
    const QStringList sequence = parser.value(weights).split(u',', Qt::SkipEmptyParts);
    const int frames = parser.value(count).toInt();
    if (sequence.isEmpty() || format.length <= 0) {
        err() << "nothing to send\n";
        return 2;
    }

    // The process object lives until main returns, because destroying a QProcess kills its running
    // child and the pair would vanish.
    QProcess socat;
    QString writeEnd = parser.value(device);
    if (parser.isSet(pty)) {
        QString readEnd;
        if (!startPtyPair(socat, writeEnd, readEnd))
            return 1;
        // endl flushes the line, so a script reading the output through a pipe gets the name
        // before the first frame is sent.
        QTextStream(stdout) << readEnd << Qt::endl;
    }

    QSerialPort port;
    port.setPortName(writeEnd);
    port.setBaudRate(parser.value(baud).toInt());
    port.setParity(parityOf(parser.value(parity)));
    port.setDataBits(QSerialPort::DataBits(parser.value(bits).toInt()));
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::WriteOnly)) {
        err() << writeEnd << ": " << port.errorString() << '\n';
        return 1;
    }

    endOnSignals(app);
    int sent = 0;
    QTimer timer;
    timer.setInterval(parser.value(interval).toInt());
    // Capturing locals by reference works because exec below runs inside their scope. The end is
    // tested before sending: with a count of 3 and 500 ms, frames go out at about 500, 1000 and
    // 1500 ms, and the tick at 2000 ms quits.
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (frames > 0 && sent >= frames) {
            port.waitForBytesWritten(1000);
            QCoreApplication::quit();
            return;
        }
        // The remainder wraps round the list: with the seven default weights, the eighth frame has
        // sent = 7 and takes index 0 again. The list can't be empty here.
        port.write(format.frame(sequence.at(sent % sequence.size())));
        ++sent;
    });
    timer.start();
    const int rc = QCoreApplication::exec();
    port.close();
    // With --device socat was never started and this is skipped. Otherwise it gets up to two
    // seconds to end before the destructor deals with it.
    if (socat.state() != QProcess::NotRunning) {
        socat.terminate();
        socat.waitForFinished(2000);
    }
    return rc;
}
