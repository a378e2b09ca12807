#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

// What the operator typed or chose in a window, by control: the text of edits and combo boxes,
// the state of check boxes and radio buttons, the values of spin and date boxes, the text of
// memos. Read-only and disabled controls are left out (the window fills them itself), and so is a
// control whose "languageBound" property is set (its text belongs to one language, as a ticket
// template does). A window whose property "chosenRecord" holds the key of a record the operator
// picked gets that key back after its controls, so it shows that record again rather than the
// one its controls' texts would find.
struct TypedValue
{
    QString objectName;
    QVariant value;
};
using TypedValues = QList<TypedValue>;

TypedValues CaptureTypedValues(const QWidget *window);
// Puts the values back into the controls of the same names, in the order they were taken, then
// the window's chosen record.
void RestoreTypedValues(QWidget *window, const TypedValues &values);
// Restores once the window's loaders (its single-shot timers running now) have filled it.
void RestoreTypedValuesWhenLoaded(QWidget *window, const TypedValues &values);
