#pragma once

// The panels of the main window's status bar, left to right. Module windows name a panel by
// this enum and reach the bar through a function they are given, never through the main window.
enum class StatusPanel
{
    Blank = 0,            // no text
    Spacer = 1,           // narrow gap
    RankPicture = 2,      // manager or operator picture of the logged-in user
    UserName = 3,         // name of the logged-in user
    ExitTicketLabel = 4,  // "Çıkış Fiş No :"
    ExitTicketNo = 5,     // last exit ticket number (`CFisNo`)
    EntryTicketLabel = 6, // "Giriş Fiş No :"
    EntryTicketNo = 7,    // last entry ticket number (`GFisNo`)
    DatabaseLabel = 8,    // "Veri Tabanı:"
    DatabaseKind = 9,     // SQLite, MS SQL, or the grey MSSQL without its connection file
    WeighingMode = 10,    // loading or unloading
    Device = 11,          // RFID reader, local or IP camera, or none
    ScalePort = 12,       // the scale's port name
    ScalePortState = 13,  // picture of the scale port's state
    Printer = 14,         // chosen printer (picture and name)
    Copies = 15,          // entry and exit copies; MySQL and RFID states
    Version = 16,         // program version, or the progress of the version check
};

inline constexpr int StatusPanelCount = 17;

constexpr int statusPanelIndex(StatusPanel panel)
{
    return static_cast<int>(panel);
}
