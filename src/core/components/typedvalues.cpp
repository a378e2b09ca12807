/*
 * Saves what was entered in a window as a list of names and values, and puts it back by name.
 * Capturing walks the child widgets, lets takesInput pick the controls that count and reads them
 * with valueOf; restoring tests each control the same way before setValue writes to it. An entry
 * with an empty name carries the chosen record and is applied last. While single-shot timers of
 * the window are still running, restoring can wait until the last of them has fired.
 */
#include "typedvalues.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace {

// The window's own property, kept apart from the controls' object names.
constexpr char ChosenRecord[] = "chosenRecord";

// The line edit inside a combo or spin box belongs to that box.
bool partOfBox(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent);
}

bool takesInput(const QWidget *w)
{
    // Asked at capture and again at restore, so a control disabled in between is left alone.
    // Unnamed controls are refused because restoring finds them by name and the empty name marks
    // the chosen record.
    return !w->objectName().isEmpty() && w->isEnabled() && !w->property("languageBound").toBool() &&
           !partOfBox(w);
}

QVariant valueOf(const QWidget *w)
{
    // An invalid QVariant means there is nothing to keep. An empty edit still gives a valid, empty
    // text, so a field the operator cleared comes back cleared.
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->isReadOnly() ? QVariant() : QVariant(edit->text());
    // A list to choose from keeps its place (its items may read otherwise in another language).
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable() ? QVariant(combo->currentText()) : QVariant(combo->currentIndex());
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (const auto *date = qobject_cast<const QDateTimeEdit *>(w))
        return date->isReadOnly() ? QVariant() : QVariant(date->dateTime());
    if (const auto *spin = qobject_cast<const QSpinBox *>(w))
        return spin->isReadOnly() ? QVariant() : QVariant(spin->value());
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(w))
        return spin->isReadOnly() ? QVariant() : QVariant(spin->value());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->isReadOnly() ? QVariant() : QVariant(memo->toPlainText());
    if (const auto *memo = qobject_cast<const QTextEdit *>(w))
        return memo->isReadOnly() ? QVariant() : QVariant(memo->toPlainText());
    return {};
}

void setValue(QWidget *w, const QVariant &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(value.toString());
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (!combo->isEditable()) {
            // The list may be shorter by now: index 4 with 3 items left is dropped and the
            // selection stays. Index -1 (nothing chosen) passes the test and clears the selection.
            if (value.toInt() < combo->count())
                combo->setCurrentIndex(value.toInt());
            return;
        }
        // Selecting the matching item first keeps the current index in step with the text; a text
        // that is in no item is only written into the edit.
        const int index = combo->findText(value.toString());
        if (index >= 0)
            combo->setCurrentIndex(index);
        combo->setEditText(value.toString());
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // Qt ignores false on the checked button of an exclusive group, so the radio buttons
        // switch over when the one saved as true is restored.
        button->setChecked(value.toBool());
    } else if (auto *date = qobject_cast<QDateTimeEdit *>(w)) {
        date->setDateTime(value.toDateTime());
    } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        spin->setValue(value.toInt());
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w)) {
        spin->setValue(value.toDouble());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        memo->setPlainText(value.toString());
    } else if (auto *memo = qobject_cast<QTextEdit *>(w)) {
        memo->setPlainText(value.toString());
    }
}

} // namespace

TypedValues CaptureTypedValues(const QWidget *window)
{
    TypedValues values;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!takesInput(w))
            continue;
        const QVariant value = valueOf(w);
        if (value.isValid())
            values.append({w->objectName(), value});
    }
    if (const QVariant chosen = window->property(ChosenRecord); chosen.isValid())
        values.append({QString(), chosen});
    return values;
}

void RestoreTypedValues(QWidget *window, const TypedValues &values)
{
    QVariant chosen;
    for (const TypedValue &v : values) {
        if (v.objectName.isEmpty()) {
            chosen = v.value;
            continue;
        }
        // Names should be unique in the window, as findChild returns the first match. The valueOf
        // call below only tests: a control that is read-only now gives an invalid value and is
        // skipped.
        QWidget *w = window->findChild<QWidget *>(v.objectName);
        if (w != nullptr && takesInput(w) && valueOf(w).isValid())
            setValue(w, v.value);
    }
    // Last: a control restored above (a plate) may have loaded another record of the same text.
    if (chosen.isValid())
        window->setProperty(ChosenRecord, chosen);
}

void RestoreTypedValuesWhenLoaded(QWidget *window, const TypedValues &values)
{
    QList<QTimer *> loaders;
    for (QTimer *timer : window->findChildren<QTimer *>())
        if (timer->isSingleShot() && timer->isActive())
            loaders << timer;
    if (loaders.isEmpty()) {
        RestoreTypedValues(window, values);
        return;
    }
    // Connected after the loaders' own handlers, so it runs once the last of them has filled the
    // window.
    auto waiting = std::make_shared<qsizetype>(loaders.size());
    QPointer<QWidget> target = window;
    for (QTimer *timer : std::as_const(loaders)) {
        // With three loaders the shared count goes 3, 2, 1, 0, and the third timeout restores. The
        // single-shot connection keeps a restarted timer from being counted twice, and the lambda
        // holds its own copy of the values.
        QObject::connect(
            timer, &QTimer::timeout, window,
            [waiting, target, values] {
                if (--*waiting == 0 && target)
                    RestoreTypedValues(target, values);
            },
            Qt::SingleShotConnection);
    }
}
