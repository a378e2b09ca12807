/*
 * Parses INI text into a list of lines that point into one text buffer, finds values by section
 * and key in any letter case, and turns the lines back into bytes. An edit appends new text to the
 * end of the buffer and points the line at it, so the order of the file is that of the line list
 * and not of the buffer. Header lines are chained through nextHeader, which has to be relinked
 * after an edit. IniFile keeps no document: a read parses the file anew, and a write reads,
 * changes and replaces it under a lock.
 */
#include "inifile.h"

#include "atomicfile.h"
#include "codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

QStringView headerName(QStringView trimmed)
{
    // "[Name]" with anything after the bracket ignored; an unclosed header names the rest.
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // For "[Main] x" the bracket is at 5, so 4 characters from position 1 give "Main". Without a
    // bracket, -1 takes the rest of the line.
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool isHeader(QStringView trimmed)
{
    return trimmed.startsWith(QLatin1Char('['));
}

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

bool sameName(QStringView a, QStringView b)
{
    // Letter case is folded one character for one, so names of different lengths never match.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, without copying; nothing for any other line.
std::optional<QStringView> keyOfLine(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || isHeader(trimmed) || isComment(trimmed))
        return std::nullopt;
    // The first equals sign divides the line: "a=b=c" has the key "a" and the value "b=c". A line
    // such as "=x" has no key and is not a key line.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QStringView key = text.left(eq).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

// The value of a "key=value" line as the profile functions return it: trimmed, one pair of
// enclosing quotes removed.
QStringView valueOfLine(QStringView text)
{
    const QStringView value = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A single quote character alone is a value, not a pair; without the size check it would match
    // itself as both ends and the slice would get a negative length.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

QStringView endText(quint8 end)
{
    // Indexed by the number of a Line::End, so the order here must agree with that enumeration.
    static constexpr QStringView kEnds[] = {u"", u"\r\n", u"\n", u"\r"};
    return kEnds[end];
}

// A line break inside a value would be read back as the start of another line. "\r\n" is replaced
// first so that it becomes one space and not two.
QString singleLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

IniDocument::Line IniDocument::lineAt(qsizetype start, qsizetype length, Line::End end) const
{
    Line line;
    line.start = start;
    line.length = length;
    // Only a placeholder: the chain of headers is set by fromBytes() or linkSections() once the
    // line's place in the list is known.
    line.nextHeader = 0;
    line.end = end;
    const QStringView text = QStringView(m_text).sliced(start, length);
    const QStringView trimmed = text.trimmed();
    QStringView name;
    if (trimmed.isEmpty()) {
        line.kind = Line::Kind::Blank;
    } else if (isHeader(trimmed)) {
        line.kind = Line::Kind::Header;
        name = headerName(trimmed);
    } else if (const std::optional<QStringView> key = keyOfLine(text)) {
        line.kind = Line::Kind::Key;
        name = *key;
    } else {
        line.kind = Line::Kind::Other;
    }
    // The name is kept as an offset from the start of the line, not as a pointer, so it stays
    // right when the buffer grows and moves. For " Key=1" the offset is 1 and the length 3.
    line.nameStart = name.isNull() ? 0 : name.data() - text.data();
    line.nameLength = name.size();
    return line;
}

IniDocument::Line IniDocument::newLine(const QString &text, Line::End end)
{
    // Its line end goes with it, as every line's end follows its text in the buffer.
    const qsizetype start = m_text.size();
    m_text += text;
    m_text += endText(quint8(end));
    return lineAt(start, text.size(), end);
}

// Gives a line another line end by writing it again at the end of the buffer. The text is copied
// out first, because appending may move the buffer that the view points into. The new line has
// lost its nextHeader, so linkSections() must follow.
void IniDocument::endLine(qsizetype index, Line::End end)
{
    m_lines[index] = newLine(textOf(m_lines.at(index)).toString(), end);
}

IniDocument IniDocument::fromBytes(const QByteArray &raw)
{
    IniDocument doc;
    QByteArrayView bytes(raw);
    if (bytes.startsWith(kUtf8Bom)) {
        doc.m_bom = true;
        bytes = bytes.sliced(kUtf8Bom.size());
    }
    // Stateless makes a sequence cut off at the end of the data an error at once, instead of being
    // held back for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    doc.m_text = utf8(bytes);
    if (utf8.hasError()) {
        doc.m_utf8 = false;
        // Files written by the Windows program are in the Turkish ANSI code page.
        doc.m_text = CodePage::decode(QByteArray::fromRawData(bytes.data(), bytes.size()), "CP1254");
    }

    // The lines are cut at each "\r\n", "\n" or "\r"; the two breaks are looked for by Qt's
    // searches, each one once through the text. The list is sized once, to the exact count.
    const QStringView text(doc.m_text);
    const qsizetype n = text.size();
    qsizetype nextLf = text.indexOf(u'\n');
    qsizetype nextCr = text.indexOf(u'\r');
    // A "\r\n" is counted among both the "\n" and the "\r", so it is taken off once. "a\r\nb\rc\n"
    // gives 2 + 2 - 1 = 3 breaks. One more place is reserved for text after the last break and cut
    // off below when unused.
    const qsizetype breaks =
        (nextLf < 0 ? 0 : text.count(u'\n')) + (nextCr < 0 ? 0 : text.count(u'\r') - text.count(u"\r\n"));
    doc.m_lines.resize(breaks + 1);
    Line *const lines = doc.m_lines.data();
    Line *out = lines;
    Line *lastHeader = nullptr;
    // Stores a line and links the previous header to it when it is a header. The pointers into the
    // list hold because it is not resized until all lines are in.
    const auto add = [&](const Line &line) {
        *out = line;
        if (line.kind == Line::Kind::Header) {
            if (lastHeader)
                lastHeader->nextHeader = out - lines;
            else
                doc.m_firstHeader = out - lines;
            lastHeader = out;
        }
        ++out;
    };
    qsizetype start = 0;
    while (nextLf >= 0 || nextCr >= 0) {
        qsizetype at = nextLf;
        Line::End end = Line::End::Lf;
        if (nextCr >= 0 && (nextLf < 0 || nextCr < nextLf)) {
            at = nextCr;
            // A "\r" directly before the next "\n" forms one break with it, and the next line then
            // starts two characters on.
            end = nextLf == nextCr + 1 ? Line::End::CrLf : Line::End::Cr;
        }
        add(doc.lineAt(start, at - start, end));
        start = at + (end == Line::End::CrLf ? 2 : 1);
        // A search is repeated only when its last hit has been passed. This keeps the whole scan
        // linear, even when one kind of break is rare or absent.
        if (nextLf >= 0 && nextLf < start)
            nextLf = text.indexOf(u'\n', start);
        if (nextCr >= 0 && nextCr < start)
            nextCr = text.indexOf(u'\r', start);
    }
    // Text that ends in a break gets no extra empty line, so writing it back does not add one;
    // empty text has no lines at all.
    if (start < n)
        add(doc.lineAt(start, n - start, Line::End::None));
    const qsizetype count = out - lines;
    doc.m_lines.resize(count);
    // The last header points one past the last line, and without headers m_firstHeader does. Loops
    // along the chain therefore stop by comparing with the line count.
    if (lastHeader)
        lastHeader->nextHeader = count;
    else
        doc.m_firstHeader = count;
    return doc;
}

void IniDocument::linkSections()
{
    Line *const lines = m_lines.data();
    qsizetype next = m_lines.size();
    for (qsizetype i = next - 1; i >= 0; --i) {
        if (lines[i].kind == Line::Kind::Header) {
            lines[i].nextHeader = next;
            next = i;
        }
    }
    m_firstHeader = next;
}

// The result is UTF-8 whichever encoding was read, and starts with the byte order mark only if the
// input did.
QByteArray IniDocument::toBytes() const
{
    qsizetype size = 0;
    for (const Line &line : m_lines)
        size += line.length + endText(quint8(line.end)).size();
    // Encoded straight into the result, one piece for each run of lines that follow each other
    // in the buffer (a file as read is one run); no piece ends inside a surrogate pair.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray out(kUtf8Bom.size() + utf8.requiredSpace(size), Qt::Uninitialized);
    char *p = out.data();
    if (m_bom)
        p = std::copy(kUtf8Bom.cbegin(), kUtf8Bom.cend(), p);
    const QStringView all(m_text);
    qsizetype runStart = 0;
    qsizetype runEnd = 0;
    for (const Line &line : m_lines) {
        // A line that does not start where the last one ended closes the run. If the second of
        // three lines was edited, three pieces are written: the first line, the new text from the
        // end of the buffer, then the third line.
        if (line.start != runEnd) {
            p = utf8.appendToBuffer(p, all.sliced(runStart, runEnd - runStart));
            runStart = line.start;
        }
        runEnd = line.start + line.length + endText(quint8(line.end)).size();
    }
    p = utf8.appendToBuffer(p, all.sliced(runStart, runEnd - runStart));
    // The space reserved is an upper bound for the encoding, so the unused rest is cut off.
    out.truncate(p - out.constData());
    return out;
}

// Walks from header to header without touching the lines between. When a name occurs twice, the
// first section is the one read and changed.
qsizetype IniDocument::findSection(const QString &section) const
{
    const Line *const lines = m_lines.constData();
    const qsizetype n = m_lines.size();
    const qsizetype size = section.size();
    for (qsizetype i = m_firstHeader; i < n; i = lines[i].nextHeader) {
        if (lines[i].nameLength == size && sameName(nameOf(lines[i]), section))
            return i;
    }
    return -1;
}

// Expects the index of a header line and a current chain, since nextHeader marks where the section
// stops. The first of several equal keys wins.
qsizetype IniDocument::findKey(qsizetype sectionLine, const QString &key) const
{
    const Line *const lines = m_lines.constData();
    const Line *const end = lines + lines[sectionLine].nextHeader;
    const qsizetype size = key.size();
    // Only key lines have a name within a section; names of different lengths never match.
    for (const Line *line = lines + sectionLine + 1; line != end; ++line) {
        if (line->nameLength == size && line->kind == Line::Kind::Key && sameName(nameOf(*line), key))
            return line - lines;
    }
    return -1;
}

// New keys go after the last line that is not blank, comments included, so the blank lines before
// the next header stay there. With a header at 0, keys at 1 and 2 and a blank at 3, the result is
// 3.
qsizetype IniDocument::sectionInsertPoint(qsizetype sectionLine) const
{
    qsizetype point = sectionLine + 1;
    const Line *lines = m_lines.constData();
    const qsizetype end = lines[sectionLine].nextHeader;
    for (qsizetype i = sectionLine + 1; i < end; ++i) {
        if (lines[i].kind != Line::Kind::Blank)
            point = i + 1;
    }
    return point;
}

// Added lines take the first line end found in the document, so they match how it begins.
IniDocument::Line::End IniDocument::newLineEnd() const
{
    for (const Line &line : m_lines) {
        if (line.end != Line::End::None)
            return line.end;
    }
    return Line::End::Lf;
}

bool IniDocument::contains(const QString &section, const QString &key) const
{
    return valueView(section, key).has_value();
}

// The view points into the document's buffer and holds only until the document is changed or
// destroyed.
std::optional<QStringView> IniDocument::valueView(const QString &section, const QString &key) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const qsizetype k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    return valueOfLine(textOf(m_lines.at(k)));
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    if (const std::optional<QStringView> text = valueView(section, key))
        return text->toString();
    return std::nullopt;
}

// The default stands for a missing section or key only; a key with nothing after the equals sign
// gives an empty text.
QString IniDocument::readString(const QString &section, const QString &key, const QString &def) const
{
    return value(section, key).value_or(def);
}

int IniDocument::readInteger(const QString &section, const QString &key, int def) const
{
    const std::optional<QStringView> text = valueView(section, key);
    if (!text)
        return def;
    bool ok = false;
    const int number = text->toInt(&ok, 10);
    return ok ? number : def;
}

// Values are numbers here: anything but 0 is true, while a word such as "true" is no integer and
// gives the default.
bool IniDocument::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniDocument::readFloat(const QString &section, const QString &key, double def) const
{
    const std::optional<QStringView> text = valueView(section, key);
    if (!text || text->isEmpty())
        return def;
    bool ok = false;
    const double number = text->toDouble(&ok);
    // Text that parses to an infinity or to no number at all gives the default, so callers get a
    // finite value unless their default is not.
    return ok && std::isfinite(number) ? number : def;
}

quint8 IniDocument::readByte(const QString &section, const QString &key, int def) const
{
    // Only the low eight bits are kept, of the default too: 300 becomes 44 and -1 becomes 255.
    return static_cast<quint8>(static_cast<unsigned>(readInteger(section, key, def)) & 0xFFu);
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &rawValue)
{
    const QString value = singleLine(rawValue);
    const qsizetype s = findSection(section);
    if (s < 0) {
        const Line::End end = newLineEnd();
        // A last line without a break would otherwise run together with the new header.
        if (!m_lines.isEmpty() && m_lines.last().end == Line::End::None)
            endLine(m_lines.size() - 1, end);
        m_lines.append(newLine(QLatin1Char('[') + section + QLatin1Char(']'), end));
        m_lines.append(newLine(key + QLatin1Char('=') + value, end));
        linkSections();
        return;
    }
    const qsizetype k = findKey(s, key);
    if (k >= 0) {
        // Keep the key as it is spelled and spaced in the file; only the value changes.
        const Line &line = m_lines.at(k);
        const QStringView text = textOf(line);
        // In "Key = 5" the value starts at 6, so "Key = " is kept and the new value follows it.
        // All after that point is replaced, enclosing quotes included.
        qsizetype valueStart = text.indexOf(QLatin1Char('=')) + 1;
        while (valueStart < text.size() &&
               (text.at(valueStart) == QLatin1Char(' ') || text.at(valueStart) == QLatin1Char('\t')))
            ++valueStart;
        const Line::End end = line.end;
        m_lines[k] = newLine(text.left(valueStart).toString() + value, end);
        linkSections();
        return;
    }
    const qsizetype at = sectionInsertPoint(s);
    const Line::End end = newLineEnd();
    // Only the document's last line can lack a break. It gets one before a line is inserted after
    // it; the index stays valid because the line is replaced in place.
    if (at > 0 && m_lines.at(at - 1).end == Line::End::None)
        endLine(at - 1, end);
    m_lines.insert(at, newLine(key + QLatin1Char('=') + value, end));
    linkSections();
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    const Line *const lines = m_lines.constData();
    const qsizetype n = m_lines.size();
    for (qsizetype i = m_firstHeader; i < n; i = lines[i].nextHeader)
        names.append(nameOf(lines[i]).toString());
    return names;
}

// Lists the keys as spelled in the file, repeated ones as often as they occur, from the first
// section of that name.
QStringList IniDocument::keyNames(const QString &section) const
{
    QStringList names;
    const qsizetype s = findSection(section);
    if (s < 0)
        return names;
    const Line *lines = m_lines.constData();
    const qsizetype end = lines[s].nextHeader;
    for (qsizetype i = s + 1; i < end; ++i) {
        if (lines[i].kind == Line::Kind::Key)
            names.append(nameOf(lines[i]).toString());
    }
    return names;
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniDocument IniFile::read() const
{
    QFile file(m_path);
    // A file that is missing or cannot be opened reads as an empty document, so the read functions
    // return their defaults.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniDocument::fromBytes(file.readAll());
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return read().readString(section, key, def);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    return read().readInteger(section, key, def);
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return read().readBool(section, key, def);
}

double IniFile::readFloat(const QString &section, const QString &key, double def) const
{
    return read().readFloat(section, key, def);
}

quint8 IniFile::readByte(const QString &section, const QString &key, int def) const
{
    return read().readByte(section, key, def);
}

// The single-value writers each read and replace the whole file; a caller with several values can
// pass them to write() together for one replacement.
bool IniFile::writeString(const QString &section, const QString &key, const QString &value) const
{
    return write({{section, key, value}});
}

bool IniFile::writeInteger(const QString &section, const QString &key, qint64 value) const
{
    return write({{section, key, QString::number(value)}});
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value) const
{
    return write({{section, key, boolText(value)}});
}

bool IniFile::writeFloat(const QString &section, const QString &key, double value) const
{
    return write({{section, key, floatText(value)}});
}

QString IniFile::boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString IniFile::floatText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. The last bits
    // of a double may be lost on the way.
    return QString::number(value, 'g', 15);
}

bool IniFile::write(const QList<IniValue> &values, QString *error) const
{
    // Writers of different windows share the file: one read-change-replace at a time.
    static QMutex mutex;
    // One lock serves all IniFile objects of the process, whatever their path. It does not hold
    // back other processes.
    const QMutexLocker lock(&mutex);

    QByteArray before;
    QFile current(m_path);
    const bool exists = current.exists();
    if (exists) {
        // A file that exists but cannot be read must not be replaced by the changed keys alone.
        bool readable = current.open(QIODevice::ReadOnly);
        if (readable) {
            before = current.readAll();
            // readAll() reports no failure itself, so the error state is checked; a partly read
            // file would otherwise be written back cut short.
            readable = current.error() == QFileDevice::NoError;
        }
        if (!readable) {
            if (error)
                *error = m_path + QStringLiteral(": ") +
                         (QFileInfo(m_path).isDir() ? FileErrorText(EISDIR) : current.errorString());
            return false;
        }
        current.close();
    }
    IniDocument doc = IniDocument::fromBytes(before);
    // Values are applied in list order, so the last one wins when a key is given twice.
    for (const IniValue &v : values)
        doc.setValue(v.section, v.key, v.value);
    const QByteArray after = doc.toBytes();
    // When the bytes come out the same, the file is left untouched and the write counts as done.
    if (exists && after == before)
        return true;
    if (exists)
        return UpdateFileAtomically(m_path, before, after, error);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return WriteFileAtomically(m_path, after, error, FileAccess::OwnerOnly);
}
