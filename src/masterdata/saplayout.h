#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The SAP hand-over line: which of the fourteen record fields appear, at which position (1 to 9,
// 0 for none), and the header line that names them joined by the separator.
namespace SapLayout {

constexpr int kFields = 14;
constexpr int kMaxPosition = 9;

// The header names of the fourteen fields in key order (SAP_1 .. SAP_14).
const QStringList &fieldNames();
// The separator choices: the printable punctuation and symbols of ASCII in ascending order.
QStringList separatorChoices();

struct Check
{
    enum class Error
    {
        None,
        EmptySeparator, // "HATALI ARALIK"
        Duplicate,      // "HATALI SEÇIM", the later field at the same position is marked
        Gap,            // "HATALI SEÇIM", positions 1..max not all used (or out of range)
    };
    Error error = Error::None;
    int markedField = -1; // 0-based field whose editor turns red (Duplicate only)
    QStringList SAPDeger; // the name placed at positions 1..14 (index 0 = position 1)
    QString header;       // set when there is no error
    bool ok() const { return error == Error::None; }
    // The text the window blinks for the error, empty when none.
    QString errorText() const;
};

// Checks the layout: a separator that is not blank, no two fields at one position, and the used
// positions 1..max without a gap. The header joins the placed names with the separator as typed.
Check validate(const QString &separator, const QList<int> &positions);

} // namespace SapLayout
