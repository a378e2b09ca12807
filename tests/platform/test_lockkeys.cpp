#include "linuxkeyboardcontrol.h"
#include "testhome.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Last: the X11 headers define macros (None, Bool, Status) that clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

// A private X server (Xvfb) for the test's own desktop: the lock keys of the machine's desktop, if
// it has one, are never touched.
class PrivateXServer
{
public:
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // The server names its display on its output once it takes connections.
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_process.waitForReadyRead(10000))
            number += m_process.readAllStandardOutput();
        if (!number.contains('\n'))
            return false;
        m_display = QByteArray(":") + number.trimmed();
        return true;
    }
    QByteArray display() const { return m_display; }
    ~PrivateXServer()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    QByteArray m_display;
};

} // namespace

class TestLockKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lockKeys_followTheWishOnX11()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("no X server for the test (Xvfb is not installed)");
        Display *display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
        const auto locked = [display] {
            XkbStateRec state{};
            XkbGetState(display, XkbUseCoreKbd, &state);
            return static_cast<unsigned int>(state.locked_mods);
        };
        const unsigned int caps = LockMask;
        const unsigned int num = XkbKeysymToModifiers(display, XK_Num_Lock);
        QVERIFY(num != 0);
        LinuxKeyboardControl keyboard;
        QCOMPARE(locked() & (caps | num), 0u);
        keyboard.setLockKeyState(KeyboardControl::CapsLock, true);
        QCOMPARE(locked() & (caps | num), caps);
        keyboard.setLockKeyState(KeyboardControl::CapsLock, true); // already on: stays on
        QCOMPARE(locked() & caps, caps);
        keyboard.setLockKeyState(KeyboardControl::NumLock, true);
        QCOMPARE(locked() & (caps | num), caps | num);
        keyboard.setLockKeyState(KeyboardControl::CapsLock, false);
        QCOMPARE(locked() & (caps | num), num);
    }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    PrivateXServer server;
    if (server.start()) {
        qputenv("DISPLAY", server.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QGuiApplication app(argc, argv);
    TestLockKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_lockkeys.moc"
