/*
 * Gives a test its own data folder and a predictable process environment. TestHome saves
 * TOVRELT_HOME, points it at a temporary folder and puts the old value back on destruction, so
 * objects whose lives overlap must end in reverse order of creation. Files go in and out through
 * paths relative to that folder.
 */
#include "testhome.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>
#include <cstdlib>
#include <ctime>

TestHome::TestHome() : m_previous(qgetenv("TOVRELT_HOME"))
{
    QVERIFY2(m_dir.isValid(), "temporary folder");
    qputenv("TOVRELT_HOME", m_dir.path().toLocal8Bit());
}

TestHome::~TestHome()
{
    if (m_previous.isEmpty())
        qunsetenv("TOVRELT_HOME");
    else
        qputenv("TOVRELT_HOME", m_previous);
}

void TestHome::write(const QString &relative, const QByteArray &bytes) const
{
    const QString path = file(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray TestHome::read(const QString &relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void fixTestEnvironment()
{
    qputenv("TZ", "UTC");
    // The C library may have read TZ already; this makes it take the new value.
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    QLocale::setDefault(QLocale::c());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString sourceDir()
{
    const QString dir = qEnvironmentVariable("TOVRELT_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(TOVRELT_SOURCE_DIR_FALLBACK) : dir;
}

int TestHome::mode(const QString &path)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return int(st.st_mode & 07777);
}
