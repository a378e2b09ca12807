/*
 * Applies tables of captions and button looks to a window's controls and holds the routines that
 * windows share. The table functions find controls by object name and hand back the names that did
 * not fit instead of stopping at them. Accelerators are worked out from the button texts, so they
 * come after the captions. WindowKit adds language direction, deferred loading and the cutting of
 * signals for one window, which it points to but does not own.
 */
#include "windowkit.h"

#include "accelerators.h"
#include "buttonpicture.h"
#include "languagetable.h"
#include "tabnavigation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

QString CaptionText(const Caption &caption, const LanguageTable &table)
{
    QStringList parts;
    for (int slot : caption.slotNumbers) {
        // A language file that lacks one of the slots would leave half a caption (" No : ").
        if (table.at(slot).trimmed().isEmpty())
            return QString::fromUtf8(caption.design);
        parts << table.at(slot);
    }
    if (parts.isEmpty())
        return QString::fromUtf8(caption.design);
    // Slots reading "Plate" and "No" give "Plate No", which Colon turns into "Plate No : "; a Help
    // caption reading "Help" becomes "&Help".
    const QString text = parts.join(u' ');
    switch (caption.form) {
    case CaptionForm::Plain:
        break;
    case CaptionForm::Colon:
        return text + QStringLiteral(" : ");
    case CaptionForm::Help:
        return QLatin1Char('&') + text;
    }
    return text;
}

QStringList ApplyCaptions(QWidget *window, const LanguageTable &table, std::span<const Caption> captions)
{
    QStringList missing;
    for (const Caption &c : captions) {
        const QString name = QString::fromUtf8(c.objectName);
        const QString text = CaptionText(c, table);
        // Tested first because findChild searches only below the window and would not find the
        // window itself.
        if (name == window->objectName()) {
            window->setWindowTitle(text);
            continue;
        }
        // A name that finds nothing leaves a null pointer, which fails every cast below and ends
        // in the missing list, just as a control of an unsupported kind does.
        QWidget *control = window->findChild<QWidget *>(name);
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(text);
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            group->setTitle(text);
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(text);
        else
            missing << name;
    }
    return missing;
}

QStringList ApplyButtonLooks(QWidget *window, std::span<const ButtonLook> looks, const QString &dilName)
{
    QStringList missing;
    for (const ButtonLook &look : looks) {
        const QString name = QString::fromUtf8(look.objectName);
        auto *button = window->findChild<QAbstractButton *>(name);
        if (button == nullptr) {
            missing << name;
            continue;
        }
        SetButtonPicture(ButtonPicture::named(QLatin1String(look.picture)), button);
        if (look.hintKey != nullptr) {
            const char *hintPicture = look.hintPicture != nullptr ? look.hintPicture : look.picture;
            SetButtonHint(ButtonPicture::named(QLatin1String(hintPicture)), button,
                          QString::fromUtf8(look.hintKey), false, dilName);
        }
    }
    return missing;
}

void ApplyUniqueAccelerators(QWidget *window)
{
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    QStringList captions;
    for (const QAbstractButton *b : buttons)
        captions << b->text();
    captions = assignUniqueAccelerators(captions);
    // Texts go back by position, so assignUniqueAccelerators has to return one text per caption in
    // the same order.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(captions[i]);
}

QTimer *AddOneShotTimer(QObject *owner, const char *objectName, int intervalMs, std::function<void()> handler)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(objectName));
    timer->setSingleShot(true);
    timer->setInterval(intervalMs);
    // With the owner as context, the handler goes when the owner does, and disconnectChildren can
    // cut it when the owner is the window.
    QObject::connect(timer, &QTimer::timeout, owner, std::move(handler));
    return timer;
}

WindowKit::WindowKit(QWidget *window) : m_window(window) {}

WindowKit::~WindowKit()
{
    disconnectChildren();
}

void WindowKit::applyLanguageDirection(const QString &dilName, DirectionAlign align)
{
    ApplyLanguageDirection(m_window, dilName, align);
    // Every window sets its direction once its form is built: the same moment lets Tab pass
    // through the form's grids and memos (dialogs have no host that would do it).
    LetTabReachEveryControl(m_window);
}

QTimer *WindowKit::deferLoading(int intervalMs, std::function<void()> loader, const char *timerName)
{
    QTimer *timer = AddOneShotTimer(m_window, timerName, intervalMs, std::move(loader));
    // The timeout needs the event loop, so the loader cannot run inside the constructor that calls
    // this. While running, the timer is one of those RestoreTypedValuesWhenLoaded waits for.
    timer->start();
    return timer;
}

void WindowKit::disconnectChildren()
{
    // The search covers all levels, timers included. Only connections received by the window are
    // cut; those between children stay.
    const QList<QObject *> children = m_window->findChildren<QObject *>();
    for (QObject *child : children)
        child->disconnect(m_window);
}
