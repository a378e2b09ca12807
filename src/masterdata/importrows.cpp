/*
 * Supports a CSV import around its main loop: checks the typed column numbers, picks cells out of
 * rows, and counts and words the result. Column numbers start at 1, and 0 means a column left out.
 * The typed columns are stored for next time once a report is complete.
 */
#include "importrows.h"

#include "settingswriter.h"
#include "texthelpers.h"

void ImportReport::insertedRow(qsizetype row)
{
    marks[row] = RowMark::Inserted;
    ++inserted;
}

void ImportReport::refusedRow(qsizetype row, const QString &why)
{
    marks[row] = RowMark::Refused;
    ++refused;
    problems << QStringLiteral("Satır %1: %2").arg(row + 1).arg(why);
}

QString ImportReport::summary() const
{
    QString text = QStringLiteral("Eklenen: %1\nÖnceden kayıtlı: %2\nAdı boş: %3\nReddedilen: %4")
                       .arg(inserted)
                       .arg(existing)
                       .arg(skipped)
                       .arg(refused);
    if (cancelled)
        text += QStringLiteral("\nAktarma iptal edildi; kalan satırlar aktarılmadı.");
    else if (!complete)
        text += QStringLiteral("\nAktarma yarıda kaldı: ") + error;
    if (!problems.isEmpty())
        text += QLatin1Char('\n') + problems.mid(0, 20).join(QLatin1Char('\n'));
    // At most 20 problems are listed, then their total: 25 problems give 20 lines and "... (25)".
    if (problems.size() > 20)
        text += QStringLiteral("\n... (%1)").arg(problems.size());
    return text;
}

int ColumnNumber(const QString &boxText)
{
    bool ok = false;
    const int n = boxText.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

bool ColumnLeftOut(const QString &boxText)
{
    const QString t = boxText.trimmed();
    // Nine digits always fit an int, so toInt() cannot overflow here. "000" counts as left out, as
    // an empty box does.
    return t.isEmpty() || (IsDigitsOnly(t) && t.size() <= 9 && t.toInt() == 0);
}

int FirstBadColumn(const QStringList &boxTexts, int fileColumns)
{
    for (qsizetype i = 0; i < boxTexts.size(); ++i) {
        const QString t = boxTexts[i].trimmed();
        if (t.isEmpty())
            continue; // no such column
        // 0 passes, since it means a column left out. The length is tested before toInt(), which
        // returns 0 for a number too large and would let it through.
        if (!IsDigitsOnly(t) || t.size() > 9 || t.toInt() > fileColumns)
            return int(i);
    }
    return -1;
}

int FirstRepeatedColumn(const QList<int> &numbers)
{
    for (qsizetype i = 0; i + 1 < numbers.size(); ++i) {
        // Several boxes may be left out together, so zeros are no repeat.
        if (numbers[i] == 0)
            continue;
        for (qsizetype j = i + 1; j < numbers.size(); ++j)
            if (numbers[j] == numbers[i])
                return int(j);
    }
    return -1;
}

QString ImportCell(const QStringList &row, int number)
{
    // Rows may be shorter than the header; a missing cell reads as empty, like a column left out.
    if (number <= 0 || number > row.size())
        return QString();
    return row.at(number - 1).trimmed();
}

bool RememberImportColumns(const ImportReport &report, const QList<const SettingKey *> &keys,
                           const QStringList &boxTexts, const SettingsWriter &settings)
{
    // Keys and texts are paired by index, so lists of different length are refused before anything
    // is written.
    if (!report.complete || keys.size() != boxTexts.size())
        return false;
    QList<SettingChange> changes;
    for (qsizetype i = 0; i < keys.size(); ++i)
        changes.append({keys[i], boxTexts[i].trimmed()});
    return settings.write(changes);
}
