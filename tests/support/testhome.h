#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh data folder for one test: TOVRELT_HOME points at it while the object lives.
// Construct it before anything that reads the program's folders.
class TestHome
{
public:
    TestHome();
    ~TestHome();

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    // Writes `bytes` to a file below the folder, creating its parent folders.
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    // The permission bits of a file (as 0644), or -1 when it cannot be read.
    static int mode(const QString &path);

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// Fixes the locale (C), the time zone (UTC) and TOVRELT_HOME-independent process settings
// so that tests see the same formats on every machine. Call from main via TOVRELT_TEST_MAIN.
void fixTestEnvironment();

// Folder of the source tree (reference files under tests/).
QString sourceDir();

#define TOVRELT_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        fixTestEnvironment();                                                                                \
        QApplication app(argc, argv);                                                                        \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#define TOVRELT_TEST_MAIN_CORE(TestClass)                                                                    \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        fixTestEnvironment();                                                                                \
        QCoreApplication app(argc, argv);                                                                    \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
