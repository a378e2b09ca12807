/*
 * Reads and writes text whose encoding and line ends vary. Bytes become text by checking for a
 * byte-order mark first and falling back to a code page last; RTF can then be reduced to its body
 * by a single pass that keeps a stack of group states. Saving splits the text with SplitTextLines,
 * so mixed line ends come out uniform, and hands the finished bytes to WriteFileAtomically.
 */
#include "textfile.h"

#include "atomicfile.h"
#include "codepage.h"

#include <QRegularExpression>
#include <QStringDecoder>

QString DecodeTextFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    // decode() is lazy and runs when its result becomes a QString, so the text must be built
    // before hasError() can tell anything.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return CodePage::decode(bytes, "CP1254");
}

QStringList SplitTextLines(const QString &text)
{
    // CRLF comes first in the pattern; otherwise a Windows line end would split twice and add an
    // empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // Just one empty entry goes: "a\n\n" keeps its blank second line, and an empty text gives an
    // empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsRichText(const QString &text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString RichTextToPlainText(const QString &rtf)
{
    // Groups whose text is not part of the document's body.
    static const QStringList hiddenDestinations = {
        QStringLiteral("fonttbl"),
        QStringLiteral("colortbl"),
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("header"),
        QStringLiteral("footer"),
        QStringLiteral("object"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("filetbl"),
    };
    struct State
    {
        // Holds for the rest of a group; nested groups inherit it, and the closing brace brings
        // back the outer value.
        bool hidden = false;
        int unicodeSkip = 1;
    };
    QList<State> stack;
    State state;
    QByteArray codePage = "CP1254";
    QString out;
    // Bytes of neighbouring hex escapes wait here so that a character made of several bytes is
    // decoded whole.
    QByteArray pendingBytes;
    int skipAfterUnicode = 0;

    const auto flushBytes = [&] {
        if (!pendingBytes.isEmpty()) {
            if (!state.hidden)
                out += CodePage::decode(pendingBytes, codePage.constData());
            pendingBytes.clear();
        }
    };
    const auto put = [&](const QString &s) {
        flushBytes();
        if (skipAfterUnicode > 0) {
            --skipAfterUnicode;
            return;
        }
        if (!state.hidden)
            out += s;
    };

    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            // Waiting bytes belong to the state in force so far, so they go out before a group
            // opens or closes.
            flushBytes();
            stack.append(state);
            skipAfterUnicode = 0;
        } else if (c == u'}') {
            flushBytes();
            if (!stack.isEmpty())
                state = stack.takeLast();
            skipAfterUnicode = 0;
        } else if (c == u'\r' || c == u'\n') {
            // Raw line breaks only wrap the RTF source; lines of the document come from \par and
            // \line.
            continue;
        } else if (c != u'\\') {
            put(QString(c));
        } else if (i + 1 < n) {
            const QChar next = rtf.at(++i);
            if (next == u'\\' || next == u'{' || next == u'}') {
                put(QString(next));
            } else if (next == u'\'') {
                bool ok = false;
                const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
                i += 2;
                if (skipAfterUnicode > 0)
                    --skipAfterUnicode;
                else if (ok)
                    pendingBytes.append(static_cast<char>(byte));
            } else if (next == u'*') {
                // \* marks a destination that readers may ignore, so the rest of its group is
                // hidden.
                state.hidden = true;
            } else if (next.isLetter()) {
                qsizetype j = i;
                while (j < n && rtf.at(j).isLetter())
                    ++j;
                const QString word = rtf.mid(i, j - i);
                qsizetype k = j;
                if (k < n && rtf.at(k) == u'-')
                    ++k;
                while (k < n && rtf.at(k).isDigit())
                    ++k;
                bool hasParam = false;
                const int param = rtf.mid(j, k - j).toInt(&hasParam);
                if (k < n && rtf.at(k) == u' ')
                    ++k;
                // k stands after the word, its number and the one blank that ends them; the loop's
                // own increment makes up for the minus one.
                i = k - 1;

                if (word == u"par" || word == u"line")
                    put(QStringLiteral("\n"));
                else if (word == u"tab")
                    put(QStringLiteral("\t"));
                else if (word == u"u" && hasParam) {
                    flushBytes();
                    skipAfterUnicode = 0;
                    // RTF writes code units above 32767 as negative numbers: -10179 becomes 55357
                    // (0xD83D), the first half of a surrogate pair.
                    if (!state.hidden)
                        out += QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param));
                    skipAfterUnicode = state.unicodeSkip;
                } else if (word == u"uc" && hasParam)
                    state.unicodeSkip = param;
                else if (word == u"ansicpg" && hasParam)
                    codePage = "CP" + QByteArray::number(param);
                else if (hiddenDestinations.contains(word))
                    state.hidden = true;
            } else {
                // Control symbols such as "\~" (no-break space) or "\-" (optional hyphen).
                if (next == u'~')
                    put(QStringLiteral(" "));
            }
        }
    }
    // Catches hex escapes at the very end of a text that has no closing brace after them.
    flushBytes();
    return out;
}

bool SaveTextToUtf8File(const QString &path, const QString &text, QString *errorMessage)
{
    QByteArray bytes("\xEF\xBB\xBF");
    // The last line gets its CRLF too; an empty text leaves a file that holds just the mark.
    for (const QString &line : SplitTextLines(text))
        bytes += line.toUtf8() + "\r\n";

    QString reason;
    if (WriteFileAtomically(path, bytes, &reason))
        return true;
    if (errorMessage)
        *errorMessage = QStringLiteral("Kayıt hatası: ") + reason;
    return false;
}
