/*
 * Reads numbered text files into string lists and keeps one shared list model per list, made on
 * first request. Saving writes the file and then reads it back, so the models follow what the file
 * holds. A language change only swaps the name used in the path and reloads the models already
 * made.
 */
#include "picklists.h"

#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringListModel>

PickLists::PickLists(QString fileRegD, QString dilName, QObject *parent)
    : QObject(parent), m_fileRegD(std::move(fileRegD)), m_dilName(std::move(dilName))
{}

PickLists::~PickLists() = default;

QString PickLists::filePath(const QString &fileRegD, const QString &dilName, PickList list)
{
    // The list number is padded to three digits: Drivers (3) gives "Dat/<dilName>_003.Tovrelt".
    return QDir(fileRegD).filePath(QStringLiteral("Dat/%1_%2.Tovrelt")
                                       .arg(dilName)
                                       .arg(static_cast<int>(list), 3, 10, QLatin1Char('0')));
}

QStringList PickLists::readFile(const QString &path, bool *found)
{
    if (found)
        *found = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (found)
        *found = true;
    QString text = DecodeTextFile(file.readAll());
    if (IsRichText(text))
        text = RichTextToPlainText(text);
    QStringList entries;
    for (const QString &line : SplitTextLines(text)) {
        // Trimming only decides whether a line is blank; a kept entry retains its own spaces.
        if (!line.trimmed().isEmpty())
            entries.append(line);
    }
    return entries;
}

QStringList PickLists::entries(PickList list) const
{
    return readFile(filePath(list));
}

QStringListModel *PickLists::model(PickList list)
{
    QStringListModel *&m = m_models[static_cast<int>(list)];
    if (m == nullptr)
        m = new QStringListModel(entries(list), this);
    return m;
}

bool PickLists::save(PickList list, const QStringList &lines, QString *errorMessage)
{
    const QString path = filePath(list);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!SaveTextToUtf8File(path, lines.join(u'\n'), errorMessage))
        return false;
    reload(list);
    return true;
}

void PickLists::reload(PickList list)
{
    // A list without a model is not read here, but listChanged is still emitted for it.
    if (QStringListModel *m = m_models.value(static_cast<int>(list))) {
        const QStringList now = entries(list);
        // An unchanged list leaves its combo boxes alone.
        if (m->stringList() != now)
            m->setStringList(now);
    }
    emit listChanged(list);
}

void PickLists::reloadAll()
{
    // The keys are copied first, since a listChanged listener may call model() and add to the
    // hash.
    const QList<int> lists = m_models.keys();
    for (int list : lists)
        reload(static_cast<PickList>(list));
}

void PickLists::setLanguage(const QString &dilName)
{
    if (dilName == m_dilName)
        return;
    m_dilName = dilName;
    reloadAll();
}
