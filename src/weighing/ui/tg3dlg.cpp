/*
 * Wraps the vehicles-inside list in a dialog: the handed-over row is copied before accept() ends
 * it, so chosen() is filled by the time the caller looks; a close request rejects instead.
 */
#include "tg3dlg.h"

#include "session.h"
#include "tg2dlg.h"

#include <QVBoxLayout>

TG3Dlg::TG3Dlg(WeighingContext &ctx, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TG3Dlg"));
    setWindowTitle(ctx.session.dil(9));
    setLayoutDirection(Qt::LeftToRight);
    resize(1000, 560);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_list = new TG2Dlg(ctx, TG2Dlg::Mode::Picker, this);
    box->addWidget(m_list);
    connect(m_list, &TG2Dlg::handedOver, this, [this](const VehicleInsideRow &row) {
        m_chosen = row;
        accept();
    });
    connect(m_list, &TG2Dlg::closeRequested, this, &QDialog::reject);
}
