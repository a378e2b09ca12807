/*
 * Translates between the names shown for pick lists and the list they stand for, and removes a
 * confirmed line from a list. It keeps no state: the language table and the lines are passed in,
 * and the caller gets a changed copy back.
 */
#include "picklisteditor.h"

#include "languagetable.h"

QStringList PickListEditor::listNames(const LanguageTable &table)
{
    return {table.join({159}), table.join({184, 140}), table.join({176, 82}), table.join({149, 145}),
            table.join({13})};
}

std::optional<PickList> PickListEditor::listFor(const QString &typed, const LanguageTable &table)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    const QStringList names = listNames(table);
    // The position in listNames() decides the list: the first name gives value 2, the fifth value
    // 6. Reordering the names there would silently select other lists.
    for (int i = 0; i < names.size(); ++i)
        if (name == names[i])
            return static_cast<PickList>(i + 2);
    if (name == QLatin1String("Gittigi Yer") || name == QLatin1String("Exp. Location"))
        return PickList::Destinations;
    if (name == QLatin1String("Sevk Sube") || name == QLatin1String("Shipment Branch"))
        return PickList::ShipmentBranches;
    return std::nullopt;
}

QStringList PickListEditor::removeLine(QStringList lines, const PickedLine &picked, bool *removed)
{
    if (removed)
        *removed = false;
    qsizetype at = -1;
    // The number alone is not enough, as the lines may have changed since the pick. With A, B, A
    // and pick 2 "A" the last line goes; if the list is now B, A, number 2 is past the end and the
    // search takes the A at 1.
    if (picked.index >= 0 && picked.index < lines.size() && lines[picked.index] == picked.text)
        at = picked.index;
    else
        at = lines.indexOf(picked.text);
    if (at >= 0) {
        lines.removeAt(at);
        if (removed)
            *removed = true;
    }
    return lines;
}
