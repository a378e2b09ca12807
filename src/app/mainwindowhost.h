#pragma once

#include "windowhost.h"

class TForm1;

// The main window as the host the modules register their windows with.
class MainWindowHost final : public WindowHost
{
public:
    explicit MainWindowHost(TForm1 &form) : m_form(form) {}

    void registerChildWindow(const QString &name, const QStringList &commands, ChildWindowSpec spec) override;
    QWidget *child(const QString &name) const override;
    QWidget *openChild(const QString &name) override;
    bool closeChild(const QString &name) override;
    QString commandCaption(const QString &command) const override;

private:
    TForm1 &m_form;
};
