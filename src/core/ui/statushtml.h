#pragma once

#include <QColor>
#include <QString>

// The status bar's panel texts are small HTML snippets written with the colour names of the
// old interface ("clLime", "clInfoBk"). This turns one into rich text a label can show, and
// picks out the panel's background colour.
struct StatusHtml
{
    QString richText;
    QColor background; // invalid when the snippet sets none
};

StatusHtml convertStatusHtml(const QString &panelText);
// The colour of a name such as "clLime", "cl3DLight" or "clwhite" (letter case ignored).
QColor namedUiColour(const QString &name);
