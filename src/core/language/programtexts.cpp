/*
 * Looks up the program's own texts in a table read from an embedded resource, using the
 * enumerator's name as the key and the language code to choose the column.
 */
#include "programtexts.h"

#include "languagecolumns.h"

namespace {

// The returned name must equal the key in the resource exactly; a new enumerator needs a case here
// and an entry there, or its text is empty.
const char *identifier(ProgramText text)
{
    switch (text) {
    case ProgramText::EntrySaved:
        return "EntrySaved";
    case ProgramText::ExitSaved:
        return "ExitSaved";
    case ProgramText::SavedTitle:
        return "SavedTitle";
    case ProgramText::CameraConnectionFailed:
        return "CameraConnectionFailed";
    case ProgramText::CameraPreviewStarted:
        return "CameraPreviewStarted";
    case ProgramText::CameraPreviewFailed:
        return "CameraPreviewFailed";
    case ProgramText::SnapshotFailed:
        return "SnapshotFailed";
    case ProgramText::EditSaveAs:
        return "EditSaveAs";
    case ProgramText::EditPrinterSetup:
        return "EditPrinterSetup";
    case ProgramText::EditDelete:
        return "EditDelete";
    case ProgramText::EditUndo:
        return "EditUndo";
    case ProgramText::EditSelectAll:
        return "EditSelectAll";
    case ProgramText::EditPaste:
        return "EditPaste";
    case ProgramText::EditCopy:
        return "EditCopy";
    case ProgramText::EditCut:
        return "EditCut";
    case ProgramText::ScalePortNotOpen:
        return "ScalePortNotOpen";
    }
    return "";
}

} // namespace

QString ProgramTextFor(ProgramText text, const QString &dilName)
{
    // Read on the first call and kept until the program ends, so later calls only search the
    // table.
    static const LanguageColumns table = LanguageColumns::read(QStringLiteral(":/language/programtexts.txt"));
    const auto it = table.texts.constFind(QLatin1String(identifier(text)));
    return it == table.texts.cend() ? QString() : (*it)[LanguageColumns::columnOf(dilName)];
}
