#pragma once

#include <QString>
#include <functional>

class Database;
class IniFile;
class Notifier;
class PickLists;
class QPushButton;
class QWidget;
class SecretBox;
struct Session;
struct StationSettings;

// What the master-data windows work with, handed to them by the composition root.
struct MasterDataContext
{
    Database &db;
    StationSettings &settings;
    const IniFile &ini;
    const SecretBox &secrets;
    Session &session;
    PickLists &pickLists;
    Notifier &notifier;
    QString fileRegD;
    QString dilName;
    QString stationNo; // `KantarNo`, the machine tag of logged query failures
    // Status bar panels of the main window (panel 3 is the logged-in user).
    std::function<QString(int panel)> panelText;
    // The CSV file the operator chose ("" when cancelled); tests replace the dialog.
    std::function<QString(QWidget *parent)> chooseCsv;
    // The operator's answer to a yes/cancel question; tests replace the dialog.
    std::function<bool(const QString &question, QWidget *parent)> confirm;
    // A plain message box; tests record it.
    std::function<void(const QString &message, QWidget *parent)> message;
    // Opens the manual at a help topic; empty when the station has no manual.
    std::function<void(int topic)> help;
};

// Connects a window's help button to the manual at `topic`; the button is disabled when the
// station has no manual.
void ConnectHelpButton(const MasterDataContext &ctx, QPushButton *button, int topic);
