/*
 * Gives a combo box a shared model and carries its edit text over the switch and over each later
 * reset of that model.
 */
#include "sharedcombomodel.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <memory>

void ShareComboModel(QComboBox *combo, QAbstractItemModel *model)
{
    combo->setInsertPolicy(QComboBox::NoInsert);
    {
        // Listeners should not take the model switch for an edit.
        const QSignalBlocker block(combo);
        const QString text = combo->currentText();
        combo->setModel(model);
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    // The combo box empties its text when its model resets; the text is put back after it.
    auto kept = std::make_shared<QString>();
    // The combo is the context object, so both connections end with it; the shared string links
    // them.
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, combo, [combo, kept] {
        if (combo->model() == nullptr)
            return;
        *kept = combo->currentText();
    });
    QObject::connect(model, &QAbstractItemModel::modelReset, combo, [combo, model, kept] {
        // Skips a combo that has moved to another model.
        if (combo->model() != model)
            return;
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(*kept);
    });
}
