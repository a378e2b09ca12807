#pragma once

#include "ticketreprint.h"
#include "windowkit.h"

#include <QDialog>
#include <memory>
#include <optional>

class QTimer;
class TTekrarYazDlg;
struct TicketContext;

namespace Ui {
class TPlakaDlgForm;
}

// The reprint's record picker (`TPlakaDlgForm`): the records of the reprint dialog's plate in a
// grid; "&Aktar" loads the chosen one, by its key, into the reprint dialog.
class TPlakaDlgForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPlakaDlgForm)

public:
    TPlakaDlgForm(TicketContext &ctx, TTekrarYazDlg &reprint, QWidget *parent = nullptr);
    ~TPlakaDlgForm() override;

    Ui::TPlakaDlgForm &ui() { return *m_ui; }

    void Timer1Timer();         // fills the grid, once
    void selectRow(int row);    // a data row's cells into Edit1 to Edit6; none: emptied
    void AdvGlowButton3Click(); // "&Aktar"
    QTimer *Timer1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TicketContext &m_ctx;
    TTekrarYazDlg &m_reprint;
    std::unique_ptr<Ui::TPlakaDlgForm> m_ui;
    std::unique_ptr<SqlGridModel> m_model;
    std::optional<qint64> m_chosen; // the record the boxes show, by its key
    WindowKit m_kit;                // last: goes first
};
