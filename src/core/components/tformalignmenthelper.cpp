/*
 * Aligns the texts of a form's controls to the side its layout direction asks for. The direction
 * is read once in AlignAll, and alignChildren carries it down the widget tree, setting a layout
 * direction, an alignment or both by control type. The new flags come from sideAlignment, and
 * isLeaf ends the descent at controls that manage their own inner widgets.
 */
#include "tformalignmenthelper.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace {

// The horizontal part of `current` replaced by left or right (absolute, so that Qt does not mirror
// it again); centred and justified texts keep their alignment.
Qt::Alignment sideAlignment(Qt::Alignment current, bool rightToLeft)
{
    const Qt::Alignment horizontal = current & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignHCenter | Qt::AlignJustify))
        return current;
    // Left and vertically centred becomes right, vertically centred and absolute. The horizontal
    // mask includes the absolute flag, so a later call can turn the text back to the left.
    return (current & Qt::AlignVertical_Mask) | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
           Qt::AlignAbsolute;
}

void alignDocument(QTextDocument *document, bool rightToLeft)
{
    // This is a copy, so it has no effect until it is set on the document again.
    QTextOption option = document->defaultTextOption();
    option.setAlignment(sideAlignment(option.alignment(), rightToLeft));
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    document->setDefaultTextOption(option);
}

// Controls whose inner widgets belong to them, not to the window's layout.
bool isLeaf(QWidget *w)
{
    return qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
           qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w) ||
           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractButton *>(w) ||
           qobject_cast<QLineEdit *>(w);
}

void alignChildren(QWidget *parent, bool rightToLeft)
{
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    // Direct children only, as the recursion below reaches the deeper levels; a full search would
    // enter the leaf controls and visit widgets repeatedly.
    const QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setLayoutDirection(direction);
            label->setAlignment(sideAlignment(label->alignment(), rightToLeft));
        } else if (qobject_cast<QGroupBox *>(w) || qobject_cast<QRadioButton *>(w) ||
                   qobject_cast<QCheckBox *>(w)) {
            // These place their title or indicator by layout direction, so no alignment is set.
            w->setLayoutDirection(direction);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setAlignment(sideAlignment(edit->alignment(), rightToLeft));
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            spin->setAlignment(sideAlignment(spin->alignment(), rightToLeft));
        } else if (auto *memo = qobject_cast<QTextEdit *>(w)) {
            alignDocument(memo->document(), rightToLeft);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            alignDocument(plain->document(), rightToLeft);
        }
        // A group box is no leaf and its contents are walked. Without this stop the line edit
        // inside a combo box would be aligned like one of the window's own.
        if (!isLeaf(w))
            alignChildren(w, rightToLeft);
    }
}

} // namespace

void TFormAlignmentHelper::AlignAll(QWidget *form)
{
    if (form == nullptr)
        return;
    // The form's direction decides for the whole tree, whatever direction a nested widget had; the
    // form itself is not changed.
    alignChildren(form, form->layoutDirection() == Qt::RightToLeft);
}
