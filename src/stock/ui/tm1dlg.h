#pragma once

#include "commandgate.h"
#include "gridoutput.h"
#include "stockcontext.h"
#include "windowkit.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class TM1Dlg;
}
class QTimer;
class SqlGridModel;

// The manual stock panel: books a quantity of a product into or out of stock outside any
// weighing, and lists, exports and prints the stock.
class TM1Dlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TM1Dlg)

public:
    explicit TM1Dlg(StockContext ctx, QWidget *parent = nullptr);
    ~TM1Dlg() override;

    void setAskName(GridExport::AskName ask) { m_askName = std::move(ask); }

    void Timer1Timer();         // loader
    void AdvGlowButton1Click(); // entry
    void AdvGlowButton6Click(); // exit
    void MalCinsiBoxChange();
    QString exportFile(GridFileFormat format);
    void AdvGlowButton5Click(); // print

    SqlGridModel *model() const { return m_model.get(); }

private:
    void book(bool entry);
    void currentRowChanged();

    std::unique_ptr<Ui::TM1Dlg> m_ui;
    StockContext m_ctx;
    std::unique_ptr<SqlGridModel> m_model;
    std::optional<QString> m_currentProduct; // `UrunAdi` of the current row, as stored
    GridExport::AskName m_askName;
    QTimer *m_timer = nullptr;
    // Both booking buttons, from a booking until the list shows it.
    std::unique_ptr<CommandGate> m_gate;
    WindowKit m_kit; // last: goes first
};
