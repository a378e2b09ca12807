#pragma once

#include "sabitdata.h"
#include "weighingcontext.h"

#include <QDialog>
#include <optional>

class TSabitDlg;

// The exit window's modal picker of the fixed-tare vehicles: "AKTAR" hands the chosen vehicle and
// its tare to the exit window (`chosen` after it is accepted).
class TSabitDlg_1 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSabitDlg_1)

public:
    explicit TSabitDlg_1(WeighingContext &ctx, QWidget *parent = nullptr);

    TSabitDlg *list() const { return m_list; }
    const std::optional<FixedTareRow> &chosen() const { return m_chosen; }

private:
    TSabitDlg *m_list = nullptr;
    std::optional<FixedTareRow> m_chosen;
};
