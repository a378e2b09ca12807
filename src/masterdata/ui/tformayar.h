#pragma once

#include "generalsettings.h"
#include "settingsbinding.h"
#include "settingswriter.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TFormAyar;
}
class PrinterCatalog;
class QTimer;
struct SettingsWindowContext;

// The general settings window: station kind, weighing system, ticket counters and copies,
// plate-reading devices, report layout, database kind and data hand-overs, shown from the
// settings and saved back key by key; also the month's error log, the server log commands, the
// version check and the MySQL and SAP settings windows.
class TFormAyar final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFormAyar)

public:
    TFormAyar(SettingsWindowContext &context, PrinterCatalog &printers, QWidget *parent = nullptr);
    ~TFormAyar() override;

    Ui::TFormAyar &ui() { return *m_ui; }
    QTimer *Timer1 = nullptr;    // loads the error log once, after creation
    QTimer *TimerNet = nullptr;  // clears the offline message
    QTimer *TimerHata = nullptr; // clears a refusal

    // False when a typed value was refused or the file could not be written.
    bool SaveGeneralSettings();
    void loadLog();
    void deleteLog();
    void exportLog();
    void checkVersionNow();
    void openContactPage();
    // Offline: a notification. Online: the tool, or its download page when it is not installed.
    void startRemoteSupport();
    void shrinkServerLog(bool toMinimum);

    // Replaceable dialogs (tests answer them): a yes/no question, a save-file choice, and the
    // two sub-windows.
    std::function<bool(const QString &text)> confirm;
    std::function<QString(const QString &suggested, const QString &filter)> pickSaveFile;
    std::function<void(const QString &name)> openSubWindow;

private:
    void setCaptions();
    void bindSettings();
    void showSettings();
    void plateModeChanged();
    void weighingSystemChanged();
    void blink(const QString &text, QTimer *clearer);
    // The refused edit turns red, is shown, focused and selected; the label blinks the reason.
    void refuse(const GeneralSettings::Refusal &refusal);
    QString logPath() const;

    std::unique_ptr<Ui::TFormAyar> m_ui;
    SettingsWindowContext &m_context;
    PrinterCatalog &m_printers;
    SettingsWriter m_writer;
    std::unique_ptr<SettingsBinding> m_binding;
};
