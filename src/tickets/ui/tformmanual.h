#pragma once

#include "windowkit.h"

#include <QWidget>
#include <memory>

struct TicketContext;

namespace Ui {
class TFormManual;
}

// The manual ticket window (`TFormManual`): a form for typing a ticket's data by hand. It reads,
// stores and prints nothing; each activation puts today's date into both date fields.
class TFormManual final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFormManual)

public:
    explicit TFormManual(TicketContext &ctx, QWidget *parent = nullptr);
    ~TFormManual() override;

    Ui::TFormManual &ui() { return *m_ui; }
    void FormActivate();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TicketContext &m_ctx;
    std::unique_ptr<Ui::TFormManual> m_ui;
    WindowKit m_kit; // last: goes first
};
