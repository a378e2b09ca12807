#pragma once

#include <QString>
#include <optional>

// A quantity typed by the operator or read from an imported file: digits with at most one
// decimal mark, "." or ",". With both marks the last one is the decimal mark and the others group
// thousands ("1.250,5", "1,250.5"); one mark repeated groups thousands ("1.250.000"). A quantity
// whose only mark is followed by exactly three digits ("1.250", "1,250") is ambiguous: the
// program itself shows 1250 as "1.250", so it is refused rather than guessed.
struct TypedQuantity
{
    std::optional<double> value; // none when refused
    QString why;                 // the reason of a refusal, fit for a message or a report line

    static TypedQuantity read(const QString &typed);
};
