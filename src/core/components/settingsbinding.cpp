/*
 * Keeps a list of bindings, each tying a settings key to a control, to a set of radio buttons or
 * to its field alone, and moves values both ways through it. The constructor fills the list from
 * the form's object tree; bind, bindRadios, keep and release adjust it afterwards. On load each
 * value goes to show; save collects the values through changes and valueOf, writes them and only
 * then updates the settings. The methods show and valueOf mirror each other, so a control type
 * handled in one needs its counterpart in the other.
 */
#include "settingsbinding.h"

#include "settingswriter.h"
#include "stationsettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

const char *const kKeyProperty = "settingKey";
const char *const kValueProperty = "settingValue";

// A "settingKey" property wins even when it names no key: the object name is then not tried.
const SettingKey *keyNamedBy(const QObject *object)
{
    const QVariant named = object->property(kKeyProperty);
    return findSettingKey(named.isValid() ? named.toString() : object->objectName());
}

bool isInputControl(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QAbstractSpinBox *>(object) ||
           qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractButton *>(object);
}

QStringList buttonValues(const QList<QAbstractButton *> &buttons)
{
    QStringList values;
    for (const QAbstractButton *b : buttons) {
        const QVariant v = b->property(kValueProperty);
        // The ampersand only marks the shortcut letter in a button's text, so "&Left" gives the
        // value "Left".
        values.append(v.isValid() ? v.toString() : QString(b->text()).remove(QLatin1Char('&')));
    }
    return values;
}

QString numberText(const SettingKey &key, const QVariant &value)
{
    return key.type == SettingType::Float ? IniFile::floatText(value.toDouble()) : value.toString();
}

} // namespace

SettingsBinding::SettingsBinding(QWidget &form)
{
    const QList<QObject *> objects = form.findChildren<QObject *>();
    for (QObject *object : objects) {
        const SettingKey *key = keyNamedBy(object);
        if (!key)
            continue;
        // A QButtonGroup is a QObject but not a widget, so it needs a branch of its own.
        if (auto *group = qobject_cast<QButtonGroup *>(object)) {
            bindRadios(group->buttons(), *key, buttonValues(group->buttons()));
            m_bindings.last().group = group;
        } else if (auto *widget = qobject_cast<QWidget *>(object); widget && isInputControl(widget)) {
            bind(widget, *key);
        } else if (widget) {
            // A named widget that is no input control counts as a container. The search is
            // recursive, so radio buttons in nested widgets belong to the set too; a container
            // without them binds nothing.
            const QList<QRadioButton *> radios = widget->findChildren<QRadioButton *>();
            const QList<QAbstractButton *> buttons(radios.begin(), radios.end());
            if (!buttons.isEmpty()) {
                bindRadios(buttons, *key, buttonValues(buttons));
                m_bindings.last().group = widget;
            }
        }
    }
}

void SettingsBinding::bind(QWidget *control, const SettingKey &key)
{
    // A hash cannot be shown, and a control cannot type one.
    if (!control || key.secret == SettingSecret::Hashed)
        return;
    Binding b;
    b.key = &key;
    b.control = control;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // The longer limit applies, and it can only shorten the edit: limits of 20 and 60 bring an
        // edit that allows 32767 characters down to 60, while one set to 40 in the form stays at
        // 40. Without a positive limit the edit is left alone.
        const int limit = qMax(key.maxChars, key.devicePathMaxChars);
        if (key.type == SettingType::Text && limit > 0 && edit->maxLength() > limit)
            edit->setMaxLength(limit);
    } else if (auto *spin = qobject_cast<QSpinBox *>(control); spin && key.type == SettingType::Byte) {
        // Narrows the form's range to what a byte holds: -10 to 1000 becomes 0 to 255, and 5 to 99
        // stays as it is.
        spin->setRange(qMax(spin->minimum(), 0), qMin(spin->maximum(), 255));
    }
    m_bindings.append(b);
}

void SettingsBinding::bindRadios(const QList<QAbstractButton *> &buttons, const SettingKey &key,
                                 const QStringList &values)
{
    if (buttons.isEmpty() || key.secret == SettingSecret::Hashed)
        return;
    Binding b;
    b.key = &key;
    // A button's position gives its meaning, both for a Boolean and as the index into the values,
    // so the order must be kept.
    for (QAbstractButton *button : buttons)
        b.buttons.append(button);
    b.values = values;
    m_bindings.append(b);
}

void SettingsBinding::keep(const SettingKey &key)
{
    Binding b;
    b.key = &key;
    b.kept = true;
    m_bindings.append(b);
}

// Naming one radio button removes the binding of its whole set. The recorded group lets the window
// name the QButtonGroup or the container instead.
void SettingsBinding::release(const QObject *control)
{
    m_bindings.removeIf([control](const Binding &b) {
        return b.control == control || b.group == control ||
               std::any_of(b.buttons.begin(), b.buttons.end(),
                           [control](const QPointer<QAbstractButton> &p) { return p == control; });
    });
}

QList<const SettingKey *> SettingsBinding::keys() const
{
    QList<const SettingKey *> keys;
    for (const Binding &b : m_bindings)
        keys.append(b.key);
    return keys;
}

void SettingsBinding::load(const StationSettings &settings, const IniDocument &file)
{
    for (const Binding &b : std::as_const(m_bindings)) {
        if (b.kept)
            continue;
        // An invalid value is the sign that no field holds the key, and only then is the file
        // consulted.
        QVariant value = stationSettingValue(settings, *b.key);
        if (!value.isValid())
            value = readSetting(file, *b.key);
        show(b, value);
    }
}

void SettingsBinding::show(const Binding &b, const QVariant &value)
{
    const SettingKey &key = *b.key;
    if (!b.buttons.isEmpty()) {
        qsizetype chosen = b.buttons.size() - 1;
        if (key.type == SettingType::Boolean) {
            chosen = value.toBool() ? 0 : 1;
        } else {
            const qsizetype found = b.values.indexOf(value.toString());
            // There may be more values than buttons; a match beyond the last button keeps the
            // fallback.
            if (found >= 0 && found < b.buttons.size())
                chosen = found;
        }
        // The range test also covers a Boolean with a single button: false gives index 1, and no
        // button is touched.
        if (chosen < b.buttons.size() && b.buttons.at(chosen))
            b.buttons.at(chosen)->setChecked(true);
        return;
    }
    QWidget *control = b.control;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(key.type == SettingType::Text ? value.toString() : numberText(key, value));
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        spin->setValue(value.toInt());
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(control)) {
        spin->setValue(value.toDouble());
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The index itself is the stored number, so reordering the items in the form changes what
        // existing settings mean.
        if (key.type != SettingType::Text) {
            combo->setCurrentIndex(value.toInt());
        } else if (const int index = combo->findText(value.toString()); index >= 0) {
            combo->setCurrentIndex(index);
        } else if (combo->isEditable()) {
            // A text missing from the list is still shown if the combo can be edited; a fixed list
            // is left without a selection rather than on a wrong item.
            combo->setEditText(value.toString());
        } else {
            combo->setCurrentIndex(-1);
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setChecked(value.toBool());
    }
}

// Reads back what show displays. With no button checked the last one counts, so a Boolean pair
// gives false and another key the last button's value.
QVariant SettingsBinding::valueOf(const Binding &b)
{
    const SettingKey &key = *b.key;
    if (!b.buttons.isEmpty()) {
        qsizetype chosen = b.buttons.size() - 1;
        for (qsizetype i = 0; i < b.buttons.size(); ++i) {
            if (b.buttons.at(i) && b.buttons.at(i)->isChecked()) {
                chosen = i;
                break;
            }
        }
        if (key.type == SettingType::Boolean)
            return chosen == 0;
        return b.values.value(chosen);
    }
    QWidget *control = b.control;
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(control))
        return spin->value();
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (key.type == SettingType::Text)
            return combo->currentText();
        // The first item means false and later ones true; a combo without a selection has index -1
        // and gives false as well.
        return key.type == SettingType::Boolean ? QVariant(combo->currentIndex() > 0)
                                                : QVariant(combo->currentIndex());
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->isChecked();
    // Reached when the control is gone or of another type; the invalid value makes changes leave
    // the key out.
    return {};
}

// Kept keys take their field's present value, the others what their control shows. Each value is
// normalized here, before the file or the settings receive it.
QList<SettingChange> SettingsBinding::changes(const StationSettings &settings) const
{
    QList<SettingChange> changes;
    for (const Binding &b : m_bindings) {
        const QVariant value = b.kept ? stationSettingValue(settings, *b.key) : valueOf(b);
        // A control destroyed meanwhile, or a kept key that no field holds, is not written.
        if (value.isValid())
            changes.append({b.key, b.key->normalized(value)});
    }
    return changes;
}

bool SettingsBinding::save(const SettingsWriter &writer, StationSettings &settings) const
{
    // Collected once, so the file and the fields get the same values.
    const QList<SettingChange> list = changes(settings);
    if (!writer.write(list))
        return false;
    for (const SettingChange &c : list)
        setStationSettingValue(settings, *c.key, c.value);
    return true;
}
