#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The text of a profile (ini) file held as its lines, so that one key can be changed while every
// other line, comment, blank line and line end stays exactly as it was. Sections and keys are
// matched without regard to letter case; the first of duplicated sections or keys wins.
class IniDocument
{
public:
    IniDocument() = default;

    // Decodes the file's bytes: UTF-8 (with or without a byte order mark), otherwise CP1254.
    static IniDocument fromBytes(const QByteArray &bytes);
    // UTF-8 text with the byte order mark kept when the file had one.
    QByteArray toBytes() const;

    bool hasByteOrderMark() const { return m_bom; }
    // False when the bytes were not valid UTF-8 and were read as CP1254.
    bool wasUtf8() const { return m_utf8; }

    bool contains(const QString &section, const QString &key) const;
    // The value as the profile functions return it: trimmed, one pair of enclosing quotes removed.
    std::optional<QString> value(const QString &section, const QString &key) const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    // Decimal text; a missing, empty, non-numeric or out-of-range value gives `def`.
    int readInteger(const QString &section, const QString &key, int def) const;
    // A number other than 0 is true, 0 is false; a missing or non-numeric value gives `def`.
    bool readBool(const QString &section, const QString &key, bool def) const;
    // "." decimal separator; a missing or unreadable value gives `def`.
    double readFloat(const QString &section, const QString &key, double def) const;
    // The low 8 bits of the integer read, so a default of -1 gives 255.
    quint8 readByte(const QString &section, const QString &key, int def) const;

    // Rewrites the key's line in place, or adds the key at the end of its section, or adds the
    // section at the end of the text. Line breaks inside `value` become spaces.
    void setValue(const QString &section, const QString &key, const QString &value);

    QStringList sectionNames() const;
    QStringList keyNames(const QString &section) const;

private:
    // One line of the text: where its text lies in `m_text`, its line end and what it is. Reading
    // a file keeps its decoded text in one buffer and every line points into it; a line that
    // setValue rewrites or adds gets its text appended to the buffer. In the buffer each line's
    // text is followed by its line end.
    struct Line
    {
        enum class Kind : quint8
        {
            Blank,
            Header, // "[name]"
            Key,    // "name=value"
            Other,  // comments and stray text
        };
        enum class End : quint8
        {
            None, // a last line without a line end
            CrLf,
            Lf,
            Cr,
        };
        qsizetype start;
        qsizetype length; // without its line end
        // The section's or key's name, from the line's start; 0 long on other lines.
        qsizetype nameStart;
        qsizetype nameLength;
        // On a header line, the index of the next header line (or the number of lines), so a
        // look-up walks the headers, then the lines of one section.
        qsizetype nextHeader;
        Kind kind;
        End end;
    };

    QStringView textOf(const Line &line) const { return QStringView(m_text).sliced(line.start, line.length); }
    QStringView nameOf(const Line &line) const
    {
        return QStringView(m_text).sliced(line.start + line.nameStart, line.nameLength);
    }
    // The line over m_text[start, start + length) with its kind and name worked out.
    Line lineAt(qsizetype start, qsizetype length, Line::End end) const;
    // A line whose text and line end are appended to the buffer.
    Line newLine(const QString &text, Line::End end);
    // Gives the line at `index` (a last line without one) a line end.
    void endLine(qsizetype index, Line::End end);

    // The text `value` returns, pointing into the key's line.
    std::optional<QStringView> valueView(const QString &section, const QString &key) const;
    // Index of the line holding `[section]`, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line within the section that starts at `sectionLine`, or -1.
    qsizetype findKey(qsizetype sectionLine, const QString &key) const;
    // One past the section's last line that is not blank (where a new key goes).
    qsizetype sectionInsertPoint(qsizetype sectionLine) const;
    Line::End newLineEnd() const;
    // Sets every header's `nextHeader` and `m_firstHeader` after lines were added.
    void linkSections();

    QString m_text;
    QList<Line> m_lines;
    qsizetype m_firstHeader = 0; // the number of lines when there is none
    bool m_bom = false;
    bool m_utf8 = true;
};

// One key to store, for writers that change several keys in one save.
struct IniValue
{
    QString section;
    QString key;
    QString value;
};

// The settings file on disk. It is read anew for every read and every write, as the profile
// functions do, and written through a temporary file that replaces it, so a crash never leaves
// half a file. Values are written in their profile text form: integers in decimal, booleans
// "1"/"0", floating point with ".".
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    // The whole file as it is now; a missing or unreadable file is an empty document.
    IniDocument read() const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    double readFloat(const QString &section, const QString &key, double def) const;
    quint8 readByte(const QString &section, const QString &key, int def) const;

    // Each returns false when the file could not be written; the file is then left unchanged and
    // `error` (when given) says why.
    bool writeString(const QString &section, const QString &key, const QString &value) const;
    bool writeInteger(const QString &section, const QString &key, qint64 value) const;
    bool writeBool(const QString &section, const QString &key, bool value) const;
    bool writeFloat(const QString &section, const QString &key, double value) const;
    bool write(const QList<IniValue> &values, QString *error = nullptr) const;

    static QString boolText(bool value);
    static QString floatText(double value);

private:
    QString m_path;
};
