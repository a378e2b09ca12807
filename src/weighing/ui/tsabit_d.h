#pragma once

#include "fixedtarelist.h"
#include "weighingcontext.h"
#include "windowkit.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TSabit_D;
}

// The editor of one fixed-tare vehicle: its plate stays, the rest is typed; "Kayıt" stores the row
// (again, when it was removed meanwhile) and closes.
class TSabit_D final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSabit_D)

public:
    TSabit_D(WeighingContext &ctx, const FixedTareRow &row, QWidget *parent = nullptr);
    ~TSabit_D() override;

    // "Kayıt": true when the row was stored (the dialog is then accepted).
    bool AdvGlowOkClick();

private:
    std::unique_ptr<Ui::TSabit_D> m_ui;
    WeighingContext &m_ctx;
    FixedTareRow m_row;  // as stored: the plate and, while the operator leaves it, the tare
    QString m_tareShown; // the tare's text as the editor showed it
    FixedTareList m_list;
    WindowKit m_kit; // last: goes first
};
