/*
 * Moves a hand-typed weight between window, dialog and save: `prefill` fills the edit, `onOk` and
 * `taken` settle its text, and `shown` and `value` both start from that text.
 */
#include "manualweight.h"

#include "texthelpers.h"

#include <QLocale>

QString ManualWeight::prefill(std::optional<double> weight)
{
    // The negated test also turns away NaN, for which `> 1` is false.
    if (!weight || !(*weight > 1))
        return QString();
    return QString::number(*weight, 'f', QLocale::FloatingPointShortest);
}

QString ManualWeight::onOk(const QString &editText)
{
    return editText.trimmed().isEmpty() ? QStringLiteral("0") : editText;
}

std::optional<QString> ManualWeight::taken(const QString &editText, bool accepted)
{
    // Trimming comes first, so leading blanks do not use up the 10 characters.
    const QString text = editText.trimmed().left(MaxChars);
    if (!accepted || text.isEmpty())
        return std::nullopt;
    return text;
}

QString ManualWeight::shown(const QString &taken, bool TonliSayi)
{
    return TonliSayi ? GroupThousands(taken) : taken;
}

std::optional<double> ManualWeight::value(const QString &taken)
{
    bool ok = false;
    const double number = taken.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}
