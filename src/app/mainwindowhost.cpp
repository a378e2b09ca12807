/*
 * Forwards each call of the host interface to the main form, so modules can register, find, open
 * and close windows without knowing TForm1. Only a reference is kept, so the form must outlive
 * this object.
 */
#include "mainwindowhost.h"

#include "texthelpers.h"
#include "tform1.h"

#include <QToolButton>

void MainWindowHost::registerChildWindow(const QString &name, const QStringList &commands,
                                         ChildWindowSpec spec)
{
    m_form.registerChildWindow(name, commands, std::move(spec));
}

QWidget *MainWindowHost::child(const QString &name) const
{
    return m_form.child(name);
}

QWidget *MainWindowHost::openChild(const QString &name)
{
    return m_form.openChild(name);
}

bool MainWindowHost::closeChild(const QString &name)
{
    return m_form.closeChild(name);
}

QString MainWindowHost::commandCaption(const QString &command) const
{
    const QToolButton *button = m_form.navButton(command);
    // A command without a button gives an empty caption.
    return button != nullptr ? RemoveAmpersand(button->text()) : QString();
}
