/*
 * Gives the fixed-tare list a dialog frame in picker mode: its handedOver signal stores the row
 * and then accepts, its closeRequested signal rejects, which leaves chosen() without a value.
 */
#include "tsabitdlg_1.h"

#include "session.h"
#include "tsabitdlg.h"

#include <QVBoxLayout>

TSabitDlg_1::TSabitDlg_1(WeighingContext &ctx, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSabitDlg_1"));
    setWindowTitle(ctx.session.dil({14, 79}));
    resize(1000, 560);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_list = new TSabitDlg(ctx, TSabitDlg::Mode::Picker, this);
    box->addWidget(m_list);
    connect(m_list, &TSabitDlg::handedOver, this, [this](const FixedTareRow &row) {
        m_chosen = row;
        accept();
    });
    connect(m_list, &TSabitDlg::closeRequested, this, &QDialog::reject);
}
