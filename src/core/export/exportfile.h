#pragma once

#include "atomicfile.h"

#include <QIODevice>

// The file an export writes, as a device a PDF writer can write to: the bytes go to a temporary
// file beside the target (AtomicFile), which takes the target's place only on commit() and only
// when every write succeeded. A full disk or a size limit is caught on the write it hits, so a
// truncated file never replaces a good one.
class ExportFile final : public QIODevice
{
public:
    explicit ExportFile(const QString &path, QObject *parent = nullptr);
    ~ExportFile() override;

    // Creates the temporary file (write only); false says why in errorString().
    bool open(OpenMode mode) override;
    // Ends the writing; the temporary file stays until commit() or the device's end.
    void close() override;
    // Puts the file in place when every write succeeded and something was written.
    bool commit();
    // True once a write failed.
    bool failed() const { return m_failed; }
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    AtomicFile m_file;
    qint64 m_written = 0;
    bool m_failed = false;
};

// Removes what an export that was stopped half way (the program killed, the power gone) left in
// `folder`: the temporary files of its writes, and the hidden "." + name + ".part" files that
// earlier versions wrote exports through. Called before each export to that folder.
void RemoveExportLeftovers(const QString &folder);
