/*
 * Converts, checks and formats short texts: plates, numbers, time stamps, ticket lines and file
 * names. The functions take their input by value or const reference and return a new result, so
 * they can be called in any order. The number formatters work on digit strings, inserting
 * separators from the right, and share the small helpers at the top; the digit checks accept ASCII
 * digits only.
 */
#include "texthelpers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// QChar::isDigit would also accept the digits of other scripts, which the plate and number rules
// must not let through.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits of |value| with `separator` between groups of three, the sign in front.
QString groupedInteger(qint64 value, QChar separator)
{
    // The sign is cut from the text instead of negating the value, because the lowest qint64 has
    // no positive counterpart.
    QString digits = QString::number(value);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    // Going from right to left keeps the positions still to come valid: "1234567" becomes
    // "1234.567", then "1.234.567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, separator);
    return negative ? u'-' + digits : digits;
}

void removeFirst(QString &text, QChar c)
{
    if (const qsizetype i = text.indexOf(c); i >= 0)
        text.remove(i, 1);
}

} // namespace

QString NormalizePlateText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    QString compact = text;
    compact.remove(u' ');

    QString result;
    // At most one blank is added per character, so twice the length is enough.
    result.reserve(compact.size() * 2);
    // Starting as if a digit came before gives a plate that begins with a letter its leading
    // blank, and one that begins with a digit none: "34abc12" becomes "34 ABC 12".
    bool previousWasDigit = true;
    for (const QChar c : std::as_const(compact)) {
        const bool digit = isAsciiDigit(c);
        if (digit != previousWasDigit)
            result += u' ';
        result += c;
        previousWasDigit = digit;
    }
    // QString's upper-casing ignores the system language, so "i" becomes "I" even under a Turkish
    // locale; plates stored on different machines stay comparable.
    return result.toUpper();
}

QString StripLeadingZeros(const QString &text)
{
    qsizetype zeros = 0;
    while (zeros < text.size() && text.at(zeros) == u'0')
        ++zeros;
    const QString rest = text.mid(zeros);
    return rest.trimmed().isEmpty() ? QStringLiteral("0") : rest;
}

QString GroupThousands(const QString &text)
{
    if (text.contains(u'.') || text.contains(u','))
        return text;
    // A sign is no digit of the number: it stays in front of the groups ("-123.456").
    const bool signed_ = !text.isEmpty() && (text.front() == u'-' || text.front() == u'+');
    QString body = signed_ ? text.mid(1) : text;
    // The characters are counted, not checked: a text that is no number is grouped just the same.
    if (body.size() <= 3)
        return text;
    if (body.size() >= 16)
        return QStringLiteral("0");
    for (qsizetype i = body.size() - 3; i > 0; i -= 3)
        body.insert(i, u'.');
    return signed_ ? text.front() + body : body;
}

QString FormatWeight(double kg)
{
    // Below 1e12 kg the thousandths fit a qint64 and the whole part stays short of the 16
    // characters at which GroupThousands gives "0". Larger and non-finite values are written
    // ungrouped.
    if (!std::isfinite(kg) || std::fabs(kg) >= 1e12)
        return QString::number(kg, 'f', 0);
    // Rounding comes before the split, so a carry reaches the whole kilograms: 1.9996 becomes 2000
    // thousandths and shows as "2". The sign is taken from the rounded number too, so -0.0001
    // shows as "0".
    const qint64 thousandths = std::llround(kg * 1000.0);
    const qint64 magnitude = thousandths < 0 ? -thousandths : thousandths;
    QString text = GroupThousands(QString::number(magnitude / 1000));
    if (const qint64 grams = magnitude % 1000; grams != 0) {
        // Padding to three digits keeps the place value: 5.05 leaves 50 grams, which become "050"
        // and then "05", giving "5,05".
        QString decimals = QStringLiteral("%1").arg(grams, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u',' + decimals;
    }
    return thousandths < 0 ? u'-' + text : text;
}

QString FormatMoneyText(const QString &text, bool withDecimals, bool *ok, const FormatSettings &format)
{
    QString number = text;
    // Only the first comma goes; a second one stays in the text.
    removeFirst(number, u',');

    QString integerPart;
    QString decimalPart;
    if (const qsizetype dot = number.indexOf(u'.'); dot >= 0) {
        integerPart = number.left(dot);
        // Decimals past the fourth are cut, not rounded: "1234.56789" keeps "5678".
        decimalPart = format.decimalSeparator + number.mid(dot + 1, 4);
    } else {
        integerPart = number;
        decimalPart = format.decimalSeparator + QStringLiteral("00");
    }

    bool converted = false;
    const qint64 value = integerPart.toLongLong(&converted);
    if (ok)
        *ok = converted;
    // A text such as ".5" ends here, because its empty integer part does not convert.
    if (!converted)
        return {};

    if (!withDecimals)
        return value == 0 ? QString() : groupedInteger(value, format.thousandsSeparator);
    // The integer part comes back as it was written, so "00.75" gives "00".
    if (value == 0)
        return integerPart;
    return groupedInteger(value, format.thousandsSeparator) + decimalPart;
}

qint64 RealToIntViaText(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Fifteen digits hide binary rounding noise: (0.1 + 0.7) * 10 is stored slightly below 8, but
    // its text is "8", where a plain cast would give 7.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        // Exponent form (very large or very small): its text has no integer part to cut out.
        const double whole = std::trunc(value);
        // Casting a double outside the qint64 range is undefined, so values from 9.2e18, just
        // below the limit of about 9.22e18, go to the largest or smallest integer.
        if (whole >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (whole <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(whole);
    }
    if (const qsizetype dot = text.indexOf(u'.'); dot >= 0)
        text.truncate(dot);
    return text.toLongLong();
}

bool IsDigitsOnly(const QString &text)
{
    // all_of is true for an empty text, so that case needs its own answer.
    if (text.trimmed().isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(), isAsciiDigit);
}

bool IsDecimalText(const QString &text, const FormatSettings &format)
{
    bool anyDigit = false;
    bool separatorSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isAsciiDigit(c))
            anyDigit = true;
        else if (c == u'-' && i == 0)
            continue;
        else if (c == format.decimalSeparator && !separatorSeen)
            separatorSeen = true;
        else
            return false;
    }
    // Refuses "-" and a lone separator, while a separator at either end of the digits is accepted.
    return anyDigit;
}

QString RemoveDots(const QString &text)
{
    QString result = text;
    for (int i = 0; i < 4; ++i)
        removeFirst(result, u'.');
    return result;
}

QString RemoveSeparatorsOnce(const QString &text)
{
    QString result = text;
    removeFirst(result, u'.');
    removeFirst(result, u',');
    removeFirst(result, u' ');
    return result;
}

QString TimestampDigits(bool shortYear, const QDateTime &now)
{
    // Without an AM/PM mark "hh" counts from 00 to 23. "MM" is the month and "mm" the minutes, so
    // their letter case matters.
    return now.toString(shortYear ? QStringLiteral("yyMMddhhmmss") : QStringLiteral("yyyyMMddhhmmss"));
}

QString MonthYearStamp(const QDate &today)
{
    return today.toString(QStringLiteral("MM_yyyy"));
}

QString ToDosTurkish(const QString &text)
{
    struct Mapping
    {
        char16_t letter;
        char16_t code;
    };
    static constexpr Mapping table[] = {
        {u'Ç', 0x80}, {u'ü', 0x81}, {u'ç', 0x87}, {u'ı', 0x8D}, {u'ö', 0x94}, {u'İ', 0x98},
        {u'Ö', 0x99}, {u'Ü', 0x9A}, {u'Ş', 0x9E}, {u'ş', 0x9F}, {u'Ğ', 0xA6}, {u'ğ', 0xA7},
    };
    QString result = text;
    for (QChar &c : result) {
        for (const Mapping &m : table) {
            if (c == QChar(m.letter)) {
                // The result is no longer readable Unicode: "Ş" becomes U+009E, which has its
                // meaning only once it is written as a single byte.
                c = QChar(m.code);
                break;
            }
        }
    }
    return result;
}

QString PadLeftBlanks(const QString &text, int width)
{
    // `false` forbids cutting: a text longer than `width` comes back whole.
    return text.rightJustified(width, u' ', false);
}

QString PrefixSpaces(const QString &text, int n)
{
    if (text.trimmed().isEmpty())
        return {};
    return QString(std::max(n, 0), u' ') + text;
}

QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText)
{
    // QString::replace with an empty search text would insert the new text around every character.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseInsensitive);
}

bool StartsWithText(const QString &text, const QString &prefix, bool ignoreCase)
{
    // Only the text is trimmed, so a prefix that begins with a blank never matches.
    const QString trimmed = text.trimmed();
    if (ignoreCase)
        return trimmed.toUpper().startsWith(prefix.toUpper());
    return trimmed.startsWith(prefix);
}

QString SwapColonSides(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return line;
    // An empty side is allowed: "Plaka:" becomes " : Plaka".
    return parts.at(1).trimmed() + QStringLiteral(" : ") + parts.at(0).trimmed();
}

QString SwapColonSidesInText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // A Windows line end keeps its carriage return outside the swapped parts.
        const bool cr = line.endsWith(QLatin1Char('\r'));
        if (cr)
            line.chop(1);
        line = SwapColonSides(line);
        if (cr)
            line.append(QLatin1Char('\r'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString RemoveAmpersand(const QString &caption)
{
    QString result = caption;
    removeFirst(result, u'&');
    return result;
}

QString BoolToOkText(bool flag)
{
    return flag ? QStringLiteral("OK") : QStringLiteral("NOTOK");
}

QString BoolToDigit(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString ByteToHex(quint8 value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QChar(u'0')).toUpper();
}

double MaxOfReals(const QList<double> &values)
{
    if (values.isEmpty())
        return 0;
    // Starting from the first value, not from 0, gives the right answer for a list of negative
    // numbers.
    double best = values.first();
    for (const double v : values) {
        if (v > best)
            best = v;
    }
    return best;
}

qint64 MaxOfIntegers(const QList<qint64> &values)
{
    if (values.isEmpty())
        return 0;
    return *std::max_element(values.cbegin(), values.cend());
}

QString FileNamePart(const QString &path, const QString &partKey, bool withExtension)
{
    // Without a separator this is -1: the whole path is then the name, and "PATH" gives an empty
    // text.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(separator + 1);
    // The dot is searched in the name alone, so one in a folder name does not count; of "a.tar.gz"
    // the extension is ".gz".
    const qsizetype dot = name.lastIndexOf(u'.');
    const auto is = [&](const char *key) {
        return partKey.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
    };

    if (is("AD"))
        return withExtension || dot < 0 ? name : name.left(dot);
    if (is("DIR")) {
        // The root folder keeps its separator ("/", "C:\"), as any other folder loses it.
        const bool root = separator == 0 || (separator > 0 && (path.at(separator - 1) == u':' ||
                                                               path.at(separator - 1) == u'/' ||
                                                               path.at(separator - 1) == u'\\'));
        // left() with a negative length returns the entire string, so a path without a folder
        // needs the clamp to 0 to give an empty text.
        return root ? path.left(separator + 1) : path.left(std::max<qsizetype>(separator, 0));
    }
    if (is("PATH"))
        return path.left(separator + 1);
    if (is("EXT"))
        return dot < 0 ? QString() : name.mid(dot);
    return QStringLiteral("HATALI BILGI");
}

bool IsValidFileName(const QString &text)
{
    // Folders are cut off before the test, so "C:\Data\fis.txt" passes, while "Data/" has no name
    // left and "C:fis.txt" keeps its colon; both are refused.
    const QString name = FileNamePart(text, QStringLiteral("AD"), true);
    if (name.trimmed().isEmpty())
        return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':');
}
