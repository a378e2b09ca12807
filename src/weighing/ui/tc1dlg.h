#pragma once

#include "exitform.h"
#include "liveweight.h"
#include "manualweightdlg.h"
#include "ticketresult.h"
#include "weighingcontext.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class MirrorTable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;
class QToolButton;
class TicketPrinter;
class TTov_Dialog;
struct ScaleLinkError;
struct ScalePacketRoute;

// The exit weighing window: finds the leaving vehicle by its plate, shows the second weight from
// the scale (or typed by hand where allowed) with the net weight of the station's loading rule,
// and saves the dispatch record, printing the exit ticket after a save that succeeded.
class TC1Dlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TC1Dlg)

public:
    explicit TC1Dlg(WeighingContext &ctx, QWidget *parent = nullptr);
    ~TC1Dlg() override;

    // Services the composition root may hand over; without them the window makes its own.
    // `mirror`: the MySQL copy connected by the exit command. `printer`: the program's ticket
    // printer, so the reprint keeps the printer and copies last chosen.
    void setMirrorTable(MirrorTable *mirror) { m_mirror = mirror; }
    void setTicketPrinter(TicketPrinter *printer) { m_printer = printer; }
    // The manual weight dialog; replaced in tests.
    using ManualWeightAsk = std::function<std::optional<TTartiDlg::Result>(const QString &shownWeight)>;
    void setManualWeightAsk(ManualWeightAsk ask) { m_askWeight = std::move(ask); }
    // Red notification of a failed save or print (ShowToast by default).
    using ErrorNotifier = std::function<void(const QString &title, const QString &message)>;
    void setErrorNotifier(ErrorNotifier notify) { m_notifyError = std::move(notify); }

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
    void TimerHataTimer();

    // Shows a vehicle a picker handed over (ExitForm::handOver) as if found by its plate.
    void takeVehicle(const ExitVehicle &vehicle);

    // The weights as the net rule gives them for what the window holds now.
    NetWeight::Result weights() const;
    // The result of the last save and of the last ticket print (for the window's callers).
    const std::optional<ExitResult> &lastSave() const { return m_lastSave; }
    const std::optional<TicketResult> &lastPrint() const { return m_lastPrint; }
    bool PlateTypedByHand() const { return m_plateTypedByHand; }
    bool VehicleRowDeleted() const { return m_vehicleRowDeleted; }

    // Controls (object names as the window's design names them).
    QComboBox *ComboBox_Plaka = nullptr;
    QLabel *FisLabel = nullptr;
    QLabel *GFisLabel = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QLineEdit *G_S_Edit = nullptr;
    QLineEdit *K_Edit = nullptr;
    QLabel *GelYer = nullptr;
    QComboBox *Edit_MAd = nullptr;
    QComboBox *Edit_MKod = nullptr;
    QLineEdit *Edit_VD = nullptr;
    QLineEdit *Edit_VNo = nullptr;
    QLineEdit *Edit_Adres = nullptr;
    QLineEdit *Edit_yetkili = nullptr;
    QComboBox *MalCinsiBox = nullptr;
    QComboBox *SoferBox = nullptr;
    QLineEdit *SiraNoBox = nullptr;
    QComboBox *SevkAdresBox = nullptr;
    QComboBox *SubeComboBox = nullptr;
    QComboBox *MemurBox = nullptr;
    QLabel *IlkTart = nullptr;
    QLabel *SonTart = nullptr;
    QLabel *NetTart = nullptr;
    QLineEdit *Edit_Tart = nullptr;
    QCheckBox *MABox3 = nullptr;
    QWidget *Panel_Kamera = nullptr;
    QLabel *Image_Araba = nullptr;
    QLabel *Image_Plaka = nullptr;
    QWidget *Panel53 = nullptr;
    QPushButton *AdvGlowButton9 = nullptr;
    QPlainTextEdit *Memo_Temp = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Image_Kayit = nullptr;
    QLabel *Panel50 = nullptr;
    QWidget *Panel5 = nullptr;
    QWidget *Panel6 = nullptr;
    QLabel *Panel4 = nullptr;
    QToolButton *Image7 = nullptr;
    QLabel *myLabelBekle = nullptr;

    QLabel *Label_SonTartim = nullptr;
    QLabel *Label20 = nullptr; // "Kg."
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label22 = nullptr;

    QPushButton *AdvGlowButton1 = nullptr;  // save and print
    QPushButton *AdvGlowButton2 = nullptr;  // save
    QPushButton *AdvGlowButton3 = nullptr;  // vehicles inside (picker)
    QPushButton *AdvGlowButton4 = nullptr;  // find (hidden)
    QPushButton *AdvGlowButton5 = nullptr;  // ticket again
    QPushButton *AdvGlowButton7 = nullptr;  // customer lookup
    QPushButton *AdvGlowButton8 = nullptr;  // fixed-tare vehicles (picker)
    QPushButton *AdvGlowButton10 = nullptr; // help
    QPushButton *AdvGlowButton12 = nullptr; // close
    QPushButton *AdvGlowButton_Cek = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *TimerHata = nullptr;
    TTov_Dialog *Tov_Dialog1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void ApplyLanguageDirection();
    void setCaptions();
    void ComboBox_PlakaChange();
    void plateEdited(const QString &text);
    void showWeights();
    void showVehicle(const ExitVehicle &v, const QString &plateText);
    void clearVehicle();
    void clearCustomerDetails();
    void onScalePacket(const ScalePacketRoute &route);
    void onScaleError(const ScaleLinkError &error);
    bool passesChecks();
    void showTimedMessage(const QString &caption, const QString &text);
    void afterSave();
    ExitScreen readScreen() const;
    void printExitTicket(const ExitScreen &screen, const NetWeight::Result &weights, const ExitResult &saved,
                         const QString &productCode);
    TicketPrinter &ticketPrinter();
    MirrorTable *mirrorTable();
    QString colon(std::initializer_list<int> slotNumbers) const;

    WeighingContext &m_ctx;
    ExitForm m_form;
    ExitWeights m_weights;
    LiveWeight m_live;
    QString m_loadedPlate; // the normalised plate the vehicle's fields were loaded for
    bool m_plateTypedByHand = false;
    bool m_vehicleRowDeleted = false;
    std::optional<ExitResult> m_lastSave;
    std::optional<TicketResult> m_lastPrint;
    // What the last save stored, for its ticket.
    ExitScreen m_savedScreen;
    NetWeight::Result m_savedWeights;

    MirrorTable *m_mirror = nullptr;
    std::unique_ptr<MirrorTable> m_ownMirror;
    TicketPrinter *m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownQPrinter;
    std::unique_ptr<TicketPrinter> m_ownPrinter;
    ManualWeightAsk m_askWeight;
    ErrorNotifier m_notifyError;
};
