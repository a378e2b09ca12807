#pragma once

#include "saplayoutstore.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TForm_SAP;
}
class QSpinBox;
class QTimer;
struct SettingsWindowContext;

// The SAP hand-over layout window: the hand-over file, its separator and the position of each
// record field, checked into the header line and saved to the settings.
class TForm_SAP final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm_SAP)

public:
    explicit TForm_SAP(SettingsWindowContext &context, QWidget *parent = nullptr);
    ~TForm_SAP() override;

    Ui::TForm_SAP &ui() { return *m_ui; }
    QTimer *TimerHata = nullptr;
    // The field name placed at each position by the last check (not stored).
    QStringList SAPDeger;

    void ValidateSapLayout(); // AdvGlowButton3
    void save();              // AdvGlowButton1
    void TimerHataTimer();

    // Asks for a file name: (save = a new file, folder, filter). Tests replace it.
    std::function<QString(bool save, const QString &folder, const QString &filter)> pickFile;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setCaptions();
    QList<int> positions() const;
    QSpinBox *editor(int field) const;
    void showError(const SapLayout::Check &check);
    void pickNewFile();
    void pickExistingFile();

    std::unique_ptr<Ui::TForm_SAP> m_ui;
    SettingsWindowContext &m_context;
    SapLayoutStore m_store;
};
