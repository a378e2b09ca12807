#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

enum class TicketKind
{
    Entry, // first weighing: Label/Tovrelt_G_<lang>.klp, Dat/DOKUM_G.TXT
    Exit,  // second weighing and its reprint: Label/Tovrelt_E_<lang>.klp, Dat/DOKUM.TXT
};

// The ticket template files under Label/: the default written at start, the 41-line copies the
// system-printer tickets print from, and the whole files the raw tickets print from.
class TicketTemplates
{
public:
    static constexpr int MemoryLines = 41;  // PRsatir_G / PRsatir_C
    static constexpr int PrintedLines = 26; // lines a system-printer ticket prints

    // <fileRegD>/Label/Tovrelt_E_<dilName>.klp (exit) or Tovrelt_G_<dilName>.klp (entry).
    static QString path(const QString &fileRegD, TicketKind kind, const QString &dilName);

    // The 20 lines of the default exit template.
    static QStringList defaultExitLines();
    // Writes the default exit template of the language when it is missing, then copies the exit
    // template to the entry name when that is missing. False with `error` set when a file could
    // not be written (the start goes on; a missing template prints as an empty one).
    static bool ensureDefaults(const QString &fileRegD, const QString &dilName, QString *error = nullptr);

    // The memory copy: the file's first 41 lines, the rest empty. A missing or unreadable file
    // gives an empty template.
    static QStringList load(const QString &path);
    // Every line of the file; nothing when it cannot be read (`error` says why).
    static std::optional<QStringList> readAll(const QString &path, QString *error = nullptr);

    // Lines of a template file's bytes: UTF-8 (a leading byte order mark belongs to no line),
    // or CP1254 when the bytes are not UTF-8. CR LF, LF and CR end lines.
    static QStringList decodeLines(const QByteArray &bytes);
    // The bytes the program writes: UTF-8 with byte order mark, every line ended by CR LF.
    static QByteArray encodeLines(const QStringList &lines);
};
