#pragma once

#include "settingkeys.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QObject;
class QWidget;
class SettingsWriter;
struct StationSettings;

// Shows settings in the controls of a settings window and stores them back, matching each control
// to its key by name, so that the window's own code holds only the exceptions.
class SettingsBinding
{
public:
    // Binds every control under `form` whose "settingKey" property, or else whose object name, is
    // a key's program name (SettingKey::name): line edits, spin boxes, check boxes, combo boxes (a
    // text key by the item's text, other keys by the index), and radio buttons held by a
    // QButtonGroup or a container widget of that name (see bindRadios; the buttons' values come
    // from their "settingValue" property, else from their text).
    explicit SettingsBinding(QWidget &form);

    // A control the window names in its own way.
    void bind(QWidget *control, const SettingKey &key);
    // Radio buttons that show one key together. A Boolean: the first button means true, the
    // second false. Any other key: one value per button; a value no button stands for selects the
    // last button.
    void bindRadios(const QList<QAbstractButton *> &buttons, const SettingKey &key,
                    const QStringList &values = {});
    // A key with no control that every save writes back from its field unchanged.
    void keep(const SettingKey &key);
    // Leaves a control (or a button group) to the window's own code.
    void release(const QObject *control);

    QList<const SettingKey *> keys() const;

    // Shows the values: a key held in `settings` from its field, any other key from `file`.
    void load(const StationSettings &settings, const IniDocument &file);
    // The controls' values as they would be stored.
    QList<SettingChange> changes(const StationSettings &settings) const;
    // Writes every bound key in one rewrite of the file, then sets the fields that hold them.
    // False when the file could not be written; the fields are then left as they were.
    bool save(const SettingsWriter &writer, StationSettings &settings) const;

private:
    struct Binding
    {
        const SettingKey *key = nullptr;
        QPointer<QWidget> control;
        QList<QPointer<QAbstractButton>> buttons;
        QStringList values; // one per button, for keys other than Boolean
        QPointer<QObject> group;
        bool kept = false;
    };

    static void show(const Binding &b, const QVariant &value);
    static QVariant valueOf(const Binding &b);

    QList<Binding> m_bindings;
};
