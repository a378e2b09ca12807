#pragma once

#include "languagedirection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class LanguageTable;
class QTimer;
class QObject;
class QWidget;

// How a caption is made from its language slots.
enum class CaptionForm
{
    Plain, // the slots joined by blanks
    Colon, // ... followed by " : " (field labels)
    Help,  // "&" in front (help buttons)
};

// One caption of a window: the control's object name (the window's own name sets its title), the
// language slots, and the design caption shown as it is when a slot is empty.
struct Caption
{
    const char *objectName;
    QList<int> slotNumbers;
    const char *design; // UTF-8
    CaptionForm form = CaptionForm::Plain;
};

// One command button's look: its picture, and when `hintKey` is given, its hint balloon with
// `hintPicture` (the button's picture when null) and the hint texts of `hintKey`.
struct ButtonLook
{
    const char *objectName;
    const char *picture;
    const char *hintKey = nullptr;
    const char *hintPicture = nullptr;
};

// The text a caption shows with the language table as it is.
QString CaptionText(const Caption &caption, const LanguageTable &table);
// Sets the caption of each named control (label, button, check box, group box, line edit, or the
// window's title). Returns the object names that name no control of the window, so that a test
// can hold a window's table against its form.
QStringList ApplyCaptions(QWidget *window, const LanguageTable &table, std::span<const Caption> captions);
// Gives each named button its picture and hint in the language `dilName`; returns the names of
// buttons the window does not have.
QStringList ApplyButtonLooks(QWidget *window, std::span<const ButtonLook> looks, const QString &dilName);

// Gives the window's buttons accelerators that no two of them share (assignUniqueAccelerators),
// in the order of the form: earlier buttons keep their letters first. Call it after the captions.
void ApplyUniqueAccelerators(QWidget *window);

// A single-shot timer of `owner` named `objectName` (tests find it by that name) that calls
// `handler` `intervalMs` after it is started.
QTimer *AddOneShotTimer(QObject *owner, const char *objectName, int intervalMs,
                        std::function<void()> handler);

// What every hosted window repeats, kept as a member of the window (declare it last, so that it
// goes first): the layout direction of the language, loading deferred until the window is shown,
// and, when the window is destroyed, the children's signals cut from it before the base class
// destroys the children, so that no signal reaches a handler of a half-destroyed window.
class WindowKit
{
public:
    explicit WindowKit(QWidget *window);
    ~WindowKit();
    WindowKit(const WindowKit &) = delete;
    WindowKit &operator=(const WindowKit &) = delete;

    QWidget *window() const { return m_window; }
    // Right to left for Arabic and Persian, then the text controls aligned (ApplyLanguageDirection).
    void applyLanguageDirection(const QString &dilName, DirectionAlign align = DirectionAlign::Always);
    // The window's loader on a started one-shot timer (`Timer1` of most windows): the window is
    // shown first and fills its lists after `intervalMs`.
    QTimer *deferLoading(int intervalMs, std::function<void()> loader, const char *timerName = "Timer1");
    // Cuts the children's signals from the window now (the destructor does it too).
    void disconnectChildren();

private:
    QWidget *m_window;
};
