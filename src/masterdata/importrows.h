#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// How the preview grid marks a row after an import.
enum class RowMark
{
    None,     // not looked at (header, or skipped without a mark)
    Existing, // red: the name is stored already; the row was left alone
    Inserted, // lime: stored
    Refused,  // red: not stored (a bad cell, or the database refused it); see the report
};

// What an import did, row by row and in total. `complete` is true only when every row was looked
// at; a stop says why in `error`, a cancel sets `cancelled`.
struct ImportReport
{
    int inserted = 0;
    int existing = 0;
    int skipped = 0;
    int refused = 0;
    QList<RowMark> marks; // one per CSV row, the header row's included
    QStringList problems; // one line per refused row: "Satır N: reason"
    bool complete = false;
    bool cancelled = false;
    QString error;

    // The report shown to the operator.
    QString summary() const;

    // Marks CSV row `row` (0-based, the header row is 0) inserted, or refused with its reason.
    void insertedRow(qsizetype row);
    void refusedRow(qsizetype row, const QString &why);
};

// Told every few hundred rows how many of all were done; returning false cancels the import.
using ImportProgress = std::function<bool(int done, int total)>;

// The number a column box holds: its digits, 0 (absent) when empty or not a number.
int ColumnNumber(const QString &boxText);
// Whether a box says "no such column": empty, or a number that is 0.
bool ColumnLeftOut(const QString &boxText);
// The first box whose text is not a column of a file of `fileColumns` columns, nor 0 or empty
// (no such column): letters, signs, or a number past the file's last column. The box's index, or
// -1 when every box is sound.
int FirstBadColumn(const QStringList &boxTexts, int fileColumns);
// The first pair of equal column numbers (0 never counts), boxes compared in order: the index of
// the later box of the pair, or -1 when all differ.
int FirstRepeatedColumn(const QList<int> &numbers);
// The trimmed cell of a 1-based column number; empty for 0 or a column the row lacks.
QString ImportCell(const QStringList &row, int number);

class SettingsWriter;
struct SettingKey;

// Stores the column boxes' texts under their keys ([Ayar] Musteri_N1.., Urun_N1..) only when the
// import was complete; a cancelled or stopped import writes nothing. False when nothing was
// written.
bool RememberImportColumns(const ImportReport &report, const QList<const SettingKey *> &keys,
                           const QStringList &boxTexts, const SettingsWriter &settings);
