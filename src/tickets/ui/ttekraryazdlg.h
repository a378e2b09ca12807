#pragma once

#include "ownticketprinter.h"
#include "ticketreprint.h"
#include "windowkit.h"

#include <QDialog>
#include <memory>

class QTimer;
class TicketPrinter;
struct TicketContext;

namespace Ui {
class TTekrarYazDlg;
}

// The reprint dialog (`TTekrarYazDlg`): shows a stored dispatch record with its customer, lets the
// operator switch to another record by ticket, by waybill or by plate through the record picker,
// and prints its exit ticket again. The rules live in `TicketReprint`.
class TTekrarYazDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTekrarYazDlg)

public:
    TTekrarYazDlg(TicketContext &ctx, QString idStr, QWidget *parent = nullptr);
    ~TTekrarYazDlg() override;

    Ui::TTekrarYazDlg &ui() { return *m_ui; }
    const QString IdStr;

    void Timer1Timer();         // the load, once
    void AdvGlowButton4Click(); // find by ticket
    void AdvGlowButton5Click(); // find by waybill
    void AdvGlowButton2Click(); // the record picker
    void AdvGlowButton3Click(); // "Fiş Yaz"

    // What the controls show, and showing a record.
    ReprintScreen screen() const;
    void showRecord(const ReprintScreen &screen);
    // One exit-ticket line filled from the controls.
    QString YazdirmaList(const QString &Yazi) const;

    const TicketReprint &reprint() const { return m_reprint; }
    // The picker: tests answer it; left empty, the record picker is shown modally.
    std::function<void(TTekrarYazDlg &)> runPicker;
    QTimer *Timer1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCaptions();
    void ApplyLanguageDirection();
    void message(const QString &caption, const QString &text);
    TicketPrinter &ticketPrinter();

    TicketContext &m_ctx;
    std::unique_ptr<Ui::TTekrarYazDlg> m_ui;
    TicketReprint m_reprint;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    bool m_directionApplied = false;
    OwnTicketPrinter m_ownPrinter;
    WindowKit m_kit; // last: goes first
};

// Creates the reprint dialog for the dispatch record `idStr`, captioned `caption`, shows it
// modally and frees it: what the dispatch report's reprint button runs.
void OpenReprintDialog(TicketContext &ctx, const QString &idStr, const QString &caption, QWidget *parent);
