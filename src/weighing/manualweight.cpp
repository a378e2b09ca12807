#include "manualweight.h"

#include "texthelpers.h"

QString ManualWeight::prefill(const QString &shownWeight, bool TonliSayi)
{
    QString text = shownWeight.trimmed();
    if (TonliSayi)
        text.remove(QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number > 1 ? text : QString();
}

QString ManualWeight::onOk(const QString &editText)
{
    return editText.trimmed().isEmpty() ? QStringLiteral("0") : editText;
}

std::optional<QString> ManualWeight::taken(const QString &editText, bool accepted)
{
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
