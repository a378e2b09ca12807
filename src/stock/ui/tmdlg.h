#pragma once

#include "gridoutput.h"
#include "stockcontext.h"
#include "windowkit.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TMDlg;
}
class QAction;
class QMenu;
class QTableView;
class QTimer;
class SqlGridModel;

// The stock report: the stock of every product and the movements of the product under the
// cursor; each list exported (Excel, HTML, PDF) or printed from the four buttons' menus.
class TMDlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMDlg)

public:
    explicit TMDlg(StockContext ctx, QWidget *parent = nullptr);
    ~TMDlg() override;

    void setAskName(GridExport::AskName ask) { m_askName = std::move(ask); }

    void Timer1Timer(); // loader
    // The export of a list (`movements` or the whole stock); the path written, or empty.
    QString exportList(bool movements, GridFileFormat format);
    void printList(bool movements);
    // The page of a printed list.
    GridPage printPage() const;

    SqlGridModel *stock() const { return m_stock.get(); }
    SqlGridModel *movements() const { return m_movements.get(); }

private:
    void DataSource1DataChange();
    QMenu *addMenu(int number, const std::function<void(bool movements)> &run);

    std::unique_ptr<Ui::TMDlg> m_ui;
    StockContext m_ctx;
    std::unique_ptr<SqlGridModel> m_stock;
    std::unique_ptr<SqlGridModel> m_movements;
    QString m_product; // the current product
    GridExport::AskName m_askName;
    QTimer *m_timer = nullptr;
    WindowKit m_kit; // last: goes first
};
