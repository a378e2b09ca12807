#include "inifile.h"

#include "atomicfile.h"
#include "codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

QStringView headerName(QStringView trimmed)
{
    // "[Name]" with anything after the bracket ignored; an unclosed header names the rest.
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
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
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

// Line ends are shared, not copied for every line.
const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");
const QString kCr = QStringLiteral("\r");

QString singleLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

IniDocument::Line::Line(QString lineText, QString lineEnd) : end(std::move(lineEnd))
{
    setText(std::move(lineText));
}

void IniDocument::Line::setText(QString lineText)
{
    text = std::move(lineText);
    const QStringView trimmed = QStringView(text).trimmed();
    QStringView name;
    if (trimmed.isEmpty()) {
        kind = Kind::Blank;
    } else if (isHeader(trimmed)) {
        kind = Kind::Header;
        name = headerName(trimmed);
    } else if (const std::optional<QStringView> key = keyOfLine(text)) {
        kind = Kind::Key;
        name = *key;
    } else {
        kind = Kind::Other;
    }
    nameStart = name.isNull() ? 0 : name.data() - QStringView(text).data();
    nameLength = name.size();
}

IniDocument IniDocument::fromBytes(const QByteArray &raw)
{
    IniDocument doc;
    QByteArray bytes = raw;
    if (bytes.startsWith(kUtf8Bom)) {
        doc.m_bom = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        doc.m_utf8 = false;
        // Files written by the Windows program are in the Turkish ANSI code page.
        text = CodePage::decode(bytes, "CP1254");
    }

    const qsizetype n = text.size();
    qsizetype breaks = 0;
    for (const QChar c : std::as_const(text))
        breaks += c == QLatin1Char('\n') || c == QLatin1Char('\r');
    doc.m_lines.reserve(breaks + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        const bool crLf = c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n');
        doc.m_lines.append(Line(text.mid(start, i - start), crLf                     ? kCrLf
                                                            : c == QLatin1Char('\n') ? kLf
                                                                                     : kCr));
        i += crLf ? 1 : 0;
        start = i + 1;
    }
    if (start < n)
        doc.m_lines.append(Line(text.mid(start), QString()));
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    qsizetype size = 0;
    for (const Line &line : m_lines)
        size += line.text.size() + line.end.size();
    QString text;
    text.reserve(size);
    for (const Line &line : m_lines) {
        text += line.text;
        text += line.end;
    }
    QByteArray out = m_bom ? kUtf8Bom : QByteArray();
    out += text.toUtf8();
    return out;
}

qsizetype IniDocument::findSection(const QString &section) const
{
    const Line *lines = m_lines.constData();
    const qsizetype n = m_lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Kind::Header && sameName(line.name(), section))
            return i;
    }
    return -1;
}

qsizetype IniDocument::findKey(qsizetype sectionLine, const QString &key) const
{
    const Line *lines = m_lines.constData();
    const qsizetype n = m_lines.size();
    for (qsizetype i = sectionLine + 1; i < n; ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Kind::Header)
            break;
        if (line.kind == Line::Kind::Key && sameName(line.name(), key))
            return i;
    }
    return -1;
}

qsizetype IniDocument::sectionInsertPoint(qsizetype sectionLine) const
{
    qsizetype point = sectionLine + 1;
    const Line *lines = m_lines.constData();
    const qsizetype n = m_lines.size();
    for (qsizetype i = sectionLine + 1; i < n; ++i) {
        const Line::Kind kind = lines[i].kind;
        if (kind == Line::Kind::Header)
            break;
        if (kind != Line::Kind::Blank)
            point = i + 1;
    }
    return point;
}

QString IniDocument::newLineEnd() const
{
    for (const Line &line : m_lines) {
        if (!line.end.isEmpty())
            return line.end;
    }
    return QStringLiteral("\n");
}

bool IniDocument::contains(const QString &section, const QString &key) const
{
    return valueView(section, key).has_value();
}

std::optional<QStringView> IniDocument::valueView(const QString &section, const QString &key) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const qsizetype k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    return valueOfLine(m_lines.at(k).text);
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    if (const std::optional<QStringView> text = valueView(section, key))
        return text->toString();
    return std::nullopt;
}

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
    return ok && std::isfinite(number) ? number : def;
}

quint8 IniDocument::readByte(const QString &section, const QString &key, int def) const
{
    return static_cast<quint8>(static_cast<unsigned>(readInteger(section, key, def)) & 0xFFu);
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &rawValue)
{
    const QString value = singleLine(rawValue);
    const qsizetype s = findSection(section);
    if (s < 0) {
        const QString end = newLineEnd();
        if (!m_lines.isEmpty() && m_lines.last().end.isEmpty())
            m_lines.last().end = end;
        m_lines.append(Line(QLatin1Char('[') + section + QLatin1Char(']'), end));
        m_lines.append(Line(key + QLatin1Char('=') + value, end));
        return;
    }
    const qsizetype k = findKey(s, key);
    if (k >= 0) {
        // Keep the key as it is spelled and spaced in the file; only the value changes.
        Line &line = m_lines[k];
        const QString &text = line.text;
        qsizetype valueStart = text.indexOf(QLatin1Char('=')) + 1;
        while (valueStart < text.size() &&
               (text.at(valueStart) == QLatin1Char(' ') || text.at(valueStart) == QLatin1Char('\t')))
            ++valueStart;
        line.setText(text.left(valueStart) + value);
        return;
    }
    const qsizetype at = sectionInsertPoint(s);
    const QString end = newLineEnd();
    if (at > 0 && m_lines.at(at - 1).end.isEmpty())
        m_lines[at - 1].end = end;
    m_lines.insert(at, Line(key + QLatin1Char('=') + value, end));
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Kind::Header)
            names.append(line.name().toString());
    }
    return names;
}

QStringList IniDocument::keyNames(const QString &section) const
{
    QStringList names;
    const qsizetype s = findSection(section);
    if (s < 0)
        return names;
    const Line *lines = m_lines.constData();
    const qsizetype n = m_lines.size();
    for (qsizetype i = s + 1; i < n; ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Kind::Header)
            break;
        if (line.kind == Line::Kind::Key)
            names.append(line.name().toString());
    }
    return names;
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniDocument IniFile::read() const
{
    QFile file(m_path);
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
    return QString::number(value, 'g', 15);
}

bool IniFile::write(const QList<IniValue> &values, QString *error) const
{
    // Writers of different windows share the file: one read-change-replace at a time.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);

    QByteArray before;
    QFile current(m_path);
    const bool exists = current.exists();
    if (exists) {
        // A file that exists but cannot be read must not be replaced by the changed keys alone.
        bool readable = current.open(QIODevice::ReadOnly);
        if (readable) {
            before = current.readAll();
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
    for (const IniValue &v : values)
        doc.setValue(v.section, v.key, v.value);
    const QByteArray after = doc.toBytes();
    if (exists && after == before)
        return true;
    if (exists)
        return UpdateFileAtomically(m_path, before, after, error);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return WriteFileAtomically(m_path, after, error, FileAccess::OwnerOnly);
}
