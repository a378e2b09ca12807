#pragma once

#include "picklists.h"

#include <QList>
#include <optional>

class LanguageTable;

// The rules of the pick-list editor: which list a name stands for, and which line a confirmed
// delete removes.
class PickListEditor
{
public:
    PickListEditor() = delete;

    // The five list names the editor offers (officers, drivers, dispatch addresses, origins,
    // branches), in the language's texts.
    static QStringList listNames(const LanguageTable &table);
    // The list a (trimmed) name stands for: one of the five, or the typed names of lists 7 and 8
    // ("Gittigi Yer" / "Exp. Location", "Sevk Sube" / "Shipment Branch"); none for other text.
    static std::optional<PickList> listFor(const QString &name, const LanguageTable &table);

    // The line the operator picked: its number when picked and its text.
    struct PickedLine
    {
        int index = -1;
        QString text;
    };
    // The lines without the picked one. The line is taken by the number it had when it was picked
    // and the question was asked; when the text there changed since, the first line with the picked
    // text goes; when no line has it, nothing goes (`removed` false).
    static QStringList removeLine(QStringList lines, const PickedLine &picked, bool *removed = nullptr);
};
