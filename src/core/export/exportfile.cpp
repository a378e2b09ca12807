/*
 * Passes an export's bytes through the QIODevice interface to an AtomicFile and keeps the outcome
 * for commit(). Calls run open(), writes, then commit(), which closes the device itself if needed.
 * m_failed and m_written, both updated in writeData(), decide whether the file is put in place or
 * cancelled.
 */
#include "exportfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

ExportFile::ExportFile(const QString &path, QObject *parent) : QIODevice(parent), m_file(path) {}

ExportFile::~ExportFile()
{
    if (isOpen())
        QIODevice::close();
}

bool ExportFile::open(OpenMode mode)
{
    if ((mode & ReadOnly) || !m_file.open()) {
        setErrorString(m_file.errorString());
        return false;
    }
    m_written = 0;
    m_failed = false;
    return QIODevice::open(mode | Unbuffered);
}

void ExportFile::close()
{
    QIODevice::close();
}

bool ExportFile::commit()
{
    if (isOpen())
        QIODevice::close();
    if (m_failed || m_written == 0) {
        // After a failed write the error string already holds the cause, so this general text is
        // set only when nothing was written.
        if (!m_failed)
            setErrorString(QStringLiteral("Dosya yazılamadı: ") + m_file.path());
        m_file.cancel();
        return false;
    }
    if (!m_file.commit()) {
        setErrorString(m_file.errorString());
        return false;
    }
    return true;
}

qint64 ExportFile::readData(char *, qint64)
{
    return -1;
}

qint64 ExportFile::writeData(const char *data, qint64 size)
{
    // The first failure is final until the next open(): later writes are refused, so no file with
    // a gap in it can be committed.
    if (m_failed)
        return -1;
    if (!m_file.write(QByteArray::fromRawData(data, size))) {
        m_failed = true;
        setErrorString(m_file.errorString());
        return -1;
    }
    m_written += size;
    return size;
}

void RemoveExportLeftovers(const QString &folder)
{
    RemoveLeftoverTemporaryFiles(folder, 0);
    // Matches ".report.xlsx.part" but not "report.xlsx.part"; the leading dot makes such files
    // hidden on Unix, hence QDir::Hidden below.
    static const QRegularExpression partial(QStringLiteral("^\\..+\\.(xlsx|pdf|html)\\.part$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (partial.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}
