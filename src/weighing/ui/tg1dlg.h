#pragma once

#include "commandgate.h"
#include "entryform.h"
#include "entrysave.h"
#include "liveweight.h"
#include "ticketresult.h"
#include "windowkit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class ErrorPanel;
class TFormAx3;
class WeighingCamera;
struct ScalePacketRoute;
struct WeighingContext;

namespace Ui {
class TG1Dlg;
}

// The entry weighing window (`TG1Dlg`): the operator records a vehicle's first weighing. It shows
// the scale's weight, gathers the plate and the lists' choices, saves through `EntrySave` and
// prints the entry ticket; the rules live in `EntryForm`, `EntrySave` and `EntryTicket`.
class TG1Dlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TG1Dlg)

public:
    explicit TG1Dlg(WeighingContext &ctx, QWidget *parent = nullptr);
    ~TG1Dlg() override;

    static const QString EmptyPlateMessage; // "Plaka Numarasini Girmelisiniz."

    // The loader (`Timer1`, 200 ms after creation).
    void Timer1Timer();
    // Save (`AdvGlowButton1`), save and print (`AdvGlowButton3`), axle weighing
    // (`AdvGlowButton2`), manual weight (`ilkTart` double-click).
    void AdvGlowButton1Click();
    void AdvGlowButton3Click();
    void AdvGlowButton2Click();
    void ilkTartDblClick();
    // Saves what the window shows; true when the vehicle's row was written.
    bool KayitIslem();
    // Plate recognition over the snapshot (the camera windows call it), the camera and photo buttons.
    void Button1Click();
    void AdvGlowButton6Click();
    void AdvGlowButton9Click();
    WeighingCamera &camera() const { return *m_camera; }

    // The weight shown and the number a save stores.
    const EntryWeight &weight() const { return m_weight; }
    // The outcome of the last save and the last print.
    const EntryResult &lastSave() const { return m_lastSave; }
    const TicketResult &lastPrint() const { return m_lastPrint; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyCaptions();
    EntryFields fields() const;
    bool loadVehiclesInside();
    void fillGrid(const QList<InsideVehicle> &vehicles);
    void showWeight(const EntryWeight &weight, const QColor &colour);
    void onPacket(const ScalePacketRoute &route);
    void showReadingCurrent(bool current);
    // The number of the weight the window shows, if it shows one.
    std::optional<double> shownWeightValue() const;
    void startSaveBlock();
    void Timer2Timer();
    bool plateGiven();
    // Runs a command that saves or waits on a dialog: one at a time, the window kept meanwhile.
    void runCommand(const std::function<void()> &command);
    TicketResult printEntryTicket(const EntryFields &fields, const EntryWeight &weight);

    std::unique_ptr<Ui::TG1Dlg> m_ui;
    WeighingContext &m_ctx;
    ErrorPanel *m_errors = nullptr;
    QTimer *m_saveBlock = nullptr; // `Timer2`
    std::unique_ptr<EntrySave> m_save;
    EntryWeight m_weight;
    LiveWeight m_live;
    EntryResult m_lastSave;
    TicketResult m_lastPrint;
    QPointer<TFormAx3> m_axle;
    WeighingCamera *m_camera = nullptr;
    std::unique_ptr<CommandGate> m_gate; // saves and the commands that wait on a dialog
    bool m_closed = false;
    WindowKit m_kit; // last: goes first
};
