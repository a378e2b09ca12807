#pragma once

#include "dbresult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class MirrorTable;
class SettingsWriter;
struct SettingKey;
struct DatabaseSettings;

// The settings of the MySQL copy as the MySQL settings window edits them: server, account,
// database, table and the eighteen column names, each an edit, a field and a [MySql] key.
class MySqlCopySettings
{
public:
    struct Row
    {
        const char *edit;      // the window's control
        const SettingKey *key; // its [MySql] key
        QString DatabaseSettings::*field;
    };
    static constexpr int kRows = 24;
    static const std::array<Row, kRows> &rows();
    static int rowOf(const QString &edit);

    struct Refusal
    {
        int row = -1; // the edit that holds the refused value
        QString message;
        bool refused() const { return row >= 0; }
    };

    MySqlCopySettings(DatabaseSettings &settings, const SettingsWriter &writer);

    // The fields in row order, as the edits show them.
    QStringList values() const;
    // The first typed value that would break the copy: a port outside 1-65535, a table or column
    // name that is no plain identifier.
    static Refusal check(const QStringList &typed);
    // Stores the typed values in the fields and the [MySql] keys (the password protected), in one
    // rewrite of the settings file. Refused or unwritten values leave fields and file as they were.
    // A stored change calls `onSaved`, which drops an open copy connection.
    bool save(const QStringList &typed, Refusal *refusal = nullptr);
    void setOnSaved(std::function<void()> onSaved) { m_onSaved = std::move(onSaved); }

    // Connects the copy's connection anew with the stored fields (not the edits).
    static DbResult test(MirrorTable &mirror);

private:
    DatabaseSettings &m_settings;
    const SettingsWriter &m_writer;
    std::function<void()> m_onSaved;
};
