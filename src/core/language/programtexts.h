#pragma once

#include <QString>

// The texts this program words itself (notifications, status lines, tool bars) where the
// language files have no slot for them, in the six interface languages. The captions the
// language files give stay theirs.
enum class ProgramText
{
    EntrySaved, // %1: the ticket number
    ExitSaved,  // %1: the ticket number
    SavedTitle,
    CameraConnectionFailed, // %1: the camera's address
    CameraPreviewStarted,
    CameraPreviewFailed, // %1: the reason
    SnapshotFailed,      // %1: the reason
    EditSaveAs,
    EditPrinterSetup,
    EditDelete,
    EditUndo,
    EditSelectAll,
    EditPaste,
    EditCopy,
    EditCut,
    ScalePortNotOpen, // %1: the port
};

// The text in the language `dilName` ("TR", "EN", ...; an unknown code gives Turkish).
QString ProgramTextFor(ProgramText text, const QString &dilName);
