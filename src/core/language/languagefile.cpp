#include "languagefile.h"

#include "apppaths.h"
#include "languagecodes.h"

#include <QDir>
#include <QFile>

namespace {

bool isAllDigits(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The entry of `folder` whose name equals `name` without regard to case; empty when none.
QString findEntry(const QString &folder, const QString &name, QDir::Filters filters)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // An exact match first, so that of two entries differing only in case the expected one wins.
    const QFileInfo exact(dir.filePath(name));
    if (exact.exists() && exact.isDir() == filters.testFlag(QDir::Dirs))
        return exact.filePath();
    const QStringList entries = dir.entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QString locateIn(const QString &baseFolder, const QString &fileName)
{
    const QString lngFolder = findEntry(baseFolder, QStringLiteral("Lng"), QDir::Dirs);
    return findEntry(lngFolder, fileName, QDir::Files);
}

} // namespace

int LanguageFile::parse(const QByteArray &bytes, LanguageTable &table)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A final line break ends the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    int stored = 0;
    int counter = 0;
    for (QByteArray line : lines) {
        // Files saved on Windows end their lines with CR LF; the CR is part of the break.
        if (line.endsWith('\r'))
            line.chop(1);
        ++counter;
        // A line that begins with a byte order mark is a heading (the decoder would drop the mark).
        if (line.startsWith("\xEF\xBB\xBF")) {
            counter = 0;
            continue;
        }
        const QString text = QString::fromUtf8(line);
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        const QString key = comma < 0 ? QString() : text.left(comma);
        if (!isAllDigits(key)) {
            counter = 0;
            continue;
        }
        const QString value = text.mid(comma + 1);
        if (value.contains(QLatin1String("\"\"")))
            continue;
        if (counter <= LanguageTable::LastSlot) {
            table.set(counter, value);
            ++stored;
        }
    }
    return stored;
}

bool LanguageFile::load(const QString &path, LanguageTable &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll(), table);
    return true;
}

QString LanguageFile::locate(const QString &fileRegD, const QString &programDir, const QString &dilName)
{
    if (dilName.isEmpty())
        return {};
    const QString fileName = LanguageFileName(dilName);
    QString path = locateIn(fileRegD, fileName);
    if (path.isEmpty() && QDir(programDir).absolutePath() != QDir(fileRegD).absolutePath())
        path = locateIn(programDir, fileName);
    return path;
}

QString LanguageFile::locate(const AppPaths &paths, const QString &dilName)
{
    return locate(paths.FileRegD, paths.ProgramDir, dilName);
}

LanguageFile::Result LanguageFile::loadLanguage(const QString &fileRegD, const QString &programDir,
                                                const QString &dilName, LanguageTable &table)
{
    Result result;
    result.dilName = dilName;
    result.path = locate(fileRegD, programDir, dilName);
    if (result.path.isEmpty()) {
        result.dilName = QStringLiteral("TR");
        result.path = locate(fileRegD, programDir, result.dilName);
    }
    if (!result.path.isEmpty())
        result.loaded = load(result.path, table);
    return result;
}

LanguageFile::Result LanguageFile::loadLanguage(const AppPaths &paths, const QString &dilName,
                                                LanguageTable &table)
{
    return loadLanguage(paths.FileRegD, paths.ProgramDir, dilName, table);
}
