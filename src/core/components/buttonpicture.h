#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <utility>

class QAbstractButton;

// A picture for command buttons and their hint balloons, compiled into the program. Windows ask
// for it by the name of the shared picture ("imgSave", "imgVaz", "ImageHelp", ...); every name
// that stands for one action gives the same picture, so an action looks the same everywhere.
class ButtonPicture
{
public:
    ButtonPicture() = default; // no picture data

    // By the shared picture's name (any letter case); names of non-button pictures give null.
    static ButtonPicture named(const QString &imageName);
    // By action ("save", "close", "help", ...: the file names under icons/).
    static ButtonPicture action(const QString &actionName);

    bool isNull() const { return m_resource.isEmpty(); }
    QString resourcePath() const { return m_resource; }
    QIcon icon() const;

private:
    explicit ButtonPicture(QString resource) : m_resource(std::move(resource)) {}
    QString m_resource;
};

// The button's glyph becomes the picture; a null picture leaves the button as it was.
void SetButtonPicture(const ButtonPicture &image, QAbstractButton *button);

// Gives the button its hint: the picture, the glyph position (above the caption when `glyphOnTop`,
// for tool buttons) and the title and notes of `key` in `language`. A null picture changes nothing.
// A key not in the table clears the title and keeps the notes; a known key in a language without
// texts keeps the title and clears the notes.
void SetButtonHint(const ButtonPicture &image, QAbstractButton *button, const QString &key, bool glyphOnTop,
                   const QString &language);

// The hint as SetButtonHint left it.
QString ButtonHintTitle(const QAbstractButton *button);
QStringList ButtonHintNotes(const QAbstractButton *button);
QString ButtonHintPicture(const QAbstractButton *button);
