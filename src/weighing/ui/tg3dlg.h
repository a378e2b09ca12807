#pragma once

#include "g1indexdata.h"
#include "weighingcontext.h"

#include <QDialog>
#include <optional>

class TG2Dlg;

// The exit window's modal picker of the vehicles inside: hands the chosen vehicle to the exit
// window (`chosen` after it is accepted).
class TG3Dlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TG3Dlg)

public:
    explicit TG3Dlg(WeighingContext &ctx, QWidget *parent = nullptr);

    TG2Dlg *list() const { return m_list; }
    const std::optional<VehicleInsideRow> &chosen() const { return m_chosen; }

private:
    TG2Dlg *m_list = nullptr;
    std::optional<VehicleInsideRow> m_chosen;
};
