#pragma once

#include "commandgate.h"
#include "exitform.h"
#include "liveweight.h"
#include "manualweightdlg.h"
#include "ticketresult.h"
#include "windowkit.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ErrorPanel;
class TTov_Dialog;
class WeighingCamera;
struct ScalePacketRoute;
struct WeighingContext;

namespace Ui {
class TC1Dlg;
}

// The exit weighing window: finds the leaving vehicle by its plate, shows the second weight from
// the scale (or typed by hand where allowed) with the net weight of the station's loading rule,
// and saves the dispatch record, printing the exit ticket after a save that succeeded.
class TC1Dlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TC1Dlg)
    // The key of the record on screen (an entry or a fixed tare): a window opened again (a
    // language switch) takes that record back, not the plate's first one.
    Q_PROPERTY(QVariant chosenRecord READ chosenRecord WRITE setChosenRecord)

public:
    explicit TC1Dlg(WeighingContext &ctx, QWidget *parent = nullptr);
    ~TC1Dlg() override;

    // The manual weight dialog; replaced in tests.
    // It is given the number of the second weight shown, if one is shown.
    using ManualWeightAsk =
        std::function<std::optional<TTartiDlg::Result>(std::optional<double> shownWeight)>;
    void setManualWeightAsk(ManualWeightAsk ask) { m_askWeight = std::move(ask); }

    // `PlakaYukle`: reloads the plate list.
    void PlakaYukle();
    // `PlakaYukleVarMi`: the plate is in the list, inside, or a fixed-tare vehicle.
    bool PlakaYukleVarMi(const QString &plate) const;
    // `KayitIslem`: saves the exit weighing shown; true when the dispatch record was written.
    bool KayitIslem();

    // Commands, as the buttons and timers run them.
    void Timer1Timer();         // loader
    void AdvGlowButton3Click(); // vehicles inside: the picker hands one over
    void AdvGlowButton8Click(); // fixed-tare vehicles: the picker hands one over
    void AdvGlowButton4Click(); // find the vehicle by plate
    void AdvGlowButton7Click(); // customer lookup
    void AdvGlowButton2Click(); // save
    void AdvGlowButton1Click(); // save and print
    void SonTartDblClick();     // second weight by hand
    void Image7Click();         // detail panel
    void TimerHataTimer();      // the error panel's time is up
    // Plate recognition over the snapshot (the camera windows call it), the camera and photo buttons.
    void Button1Click();
    void AdvGlowButton_CekClick();
    void AdvGlowButton9Click();
    WeighingCamera &camera() const { return *m_camera; }

    // Shows a vehicle a picker handed over (ExitForm::handOver) as if found by its plate.
    void takeVehicle(const ExitVehicle &vehicle);
    QVariant chosenRecord() const;
    // A record that has gone meanwhile, or of another plate than the one on screen, changes nothing.
    void setChosenRecord(const QVariant &key);

    // The weights as the net rule gives them for what the window holds now.
    NetWeight::Result weights() const;
    // The result of the last save and of the last ticket print (for the window's callers).
    const std::optional<ExitResult> &lastSave() const { return m_lastSave; }
    const std::optional<TicketResult> &lastPrint() const { return m_lastPrint; }
    bool PlateTypedByHand() const { return m_plateTypedByHand; }
    bool VehicleRowDeleted() const { return m_vehicleRowDeleted; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void styleIndicator();
    void applyCaptions();
    void connectControls();
    void showDetail(bool expanded);
    void ComboBox_PlakaChange();
    void showWeights();
    void showVehicle(const ExitVehicle &v, const QString &plateText);
    void clearVehicle();
    void clearCustomerDetails();
    void onScalePacket(const ScalePacketRoute &route);
    bool passesChecks();
    void showTimedMessage(const QString &caption, const QString &text);
    void afterSave();
    ExitScreen readScreen() const;
    void printExitTicket(const ExitScreen &screen, const NetWeight::Result &weights, const ExitResult &saved,
                         const QString &productCode);

    std::unique_ptr<Ui::TC1Dlg> m_ui;
    WeighingContext &m_ctx;
    ExitForm m_form;
    ExitWeights m_weights;
    LiveWeight m_live;
    QString m_loadedPlate;            // the normalised plate the vehicle's fields were loaded for
    std::optional<int> m_loadedEntry; // the vehicle inside they came from: its exit removes only it
    QString m_loadedRecord;           // the record they came from (ExitForm::recordKey)
    bool m_plateTypedByHand = false;
    bool m_vehicleRowDeleted = false;
    std::optional<ExitResult> m_lastSave;
    std::optional<TicketResult> m_lastPrint;
    // What the last save stored, for its ticket.
    ExitScreen m_savedScreen;
    NetWeight::Result m_savedWeights;

    ErrorPanel *m_errors = nullptr;
    TTov_Dialog *m_dialog = nullptr; // `Tov_Dialog1`
    ManualWeightAsk m_askWeight;
    WeighingCamera *m_camera = nullptr;
    std::unique_ptr<CommandGate> m_gate; // saves and the commands that wait on a dialog
    WindowKit m_kit;                     // last: goes first
};
