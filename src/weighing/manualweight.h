#pragma once

#include <QString>
#include <optional>

// The rules around the manual weight dialog that both weighing windows share: what the dialog
// starts with, what it gives back, and how the window shows and stores the typed weight.
class ManualWeight
{
public:
    static constexpr int MaxChars = 10;

    // The dialog's edit starts with the window's weight (the number it holds, never its label's
    // text, which may be grouped or greyed) when that is greater than 1; otherwise it starts
    // empty. A decimal weight keeps its decimals, written with ".".
    static QString prefill(std::optional<double> weight);
    // The edit's text when OK is pressed: an empty edit gives "0".
    static QString onOk(const QString &editText);
    // What the window takes after the dialog: the text trimmed and cut to 10 characters, used
    // only when the dialog was accepted and the text is not empty.
    static std::optional<QString> taken(const QString &editText, bool accepted);
    // The weight label's text: grouped by thousands when `TonliSayi`, else as typed.
    static QString shown(const QString &taken, bool TonliSayi);
    // The number a save stores for the typed text (never re-read from the grouped label text);
    // nothing when the text is no number.
    static std::optional<double> value(const QString &taken);
};
