#pragma once

#include "entryform.h"
#include "entrysave.h"
#include "liveweight.h"
#include "ticketresult.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class MirrorTable;
class QPrinter;
class TicketPrinter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TFormAx3;
struct ScaleLinkError;
struct ScalePacketRoute;
struct WeighingContext;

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

    // The red notification of a failure (title, text); replaceable so that tests need not wait
    // for the slide.
    using Notify = std::function<void(const QString &title, const QString &text)>;
    void setErrorNotify(Notify notify) { m_notify = std::move(notify); }
    // The program's ticket printer, shared with the exit window so that the printer and copies
    // chosen in this run hold for both; without it the window makes its own.
    void setTicketPrinter(TicketPrinter *printer) { m_printer = printer; }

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

    // The weight shown and the number a save stores.
    const EntryWeight &weight() const { return m_weight; }
    // The outcome of the last save and the last print.
    const EntryResult &lastSave() const { return m_lastSave; }
    const TicketResult &lastPrint() const { return m_lastPrint; }

    QComboBox *ComboBox_Plaka = nullptr;
    QLabel *FisLabel = nullptr;
    QLabel *ilkTart = nullptr;
    QComboBox *Edit_MAd = nullptr;
    QComboBox *MalCinsiBox = nullptr;
    QComboBox *MemurBox = nullptr;
    QComboBox *SoferBox = nullptr;
    QComboBox *GelenComboBox = nullptr;
    QLineEdit *SiraNoBox = nullptr;
    QCheckBox *MABox3 = nullptr;
    QTableWidget *Grid1 = nullptr;
    QLabel *Panel4 = nullptr;
    QLabel *Panel19 = nullptr;
    QWidget *Panel_Kamera = nullptr;
    QLabel *Image_Araba = nullptr;
    QLabel *Image_Plaka = nullptr;
    QLabel *Image_Kayit = nullptr;
    QLabel *Label_IlkTartim = nullptr;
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
    QPushButton *AdvGlowButton1 = nullptr; // save
    QPushButton *AdvGlowButton2 = nullptr; // axle weighing
    QPushButton *AdvGlowButton3 = nullptr; // save and print
    QPushButton *AdvGlowButton4 = nullptr; // help
    QPushButton *AdvGlowButton5 = nullptr; // connection (no command)
    QPushButton *AdvGlowButton6 = nullptr; // camera
    QPushButton *AdvGlowButton8 = nullptr; // close
    QPushButton *AdvGlowButton9 = nullptr; // vehicle photo
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *TimerHata = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setCaptions();
    void ApplyLanguageDirection();
    EntryFields fields() const;
    bool loadVehiclesInside();
    void fillGrid(const QList<InsideVehicle> &vehicles);
    void showWeight(const EntryWeight &weight, const QColor &colour);
    void onPacket(const ScalePacketRoute &route);
    void onScaleError(const ScaleLinkError &error);
    void showReadingCurrent(bool current);
    TicketPrinter &ticketPrinter();
    void startSaveBlock();
    void Timer2Timer();
    bool plateGiven();
    TicketResult printEntryTicket(const EntryFields &fields, const EntryWeight &weight);
    void notify(const QString &title, const QString &text);

    WeighingContext &m_ctx;
    std::unique_ptr<MirrorTable> m_mirror;
    std::unique_ptr<EntrySave> m_save;
    EntryWeight m_weight;
    LiveWeight m_live;
    TicketPrinter *m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownQPrinter;
    std::unique_ptr<TicketPrinter> m_ownPrinter;
    EntryResult m_lastSave;
    TicketResult m_lastPrint;
    QString m_savedPlate; // the normalised plate of the last save
    QPointer<TFormAx3> m_axle;
    Notify m_notify;
    bool m_closed = false;
};
