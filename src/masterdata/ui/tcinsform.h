#pragma once

#include "masterdatacontext.h"
#include "productbook.h"
#include "windowkit.h"

#include <QDialog>
#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class TCinsForm;
class TUrunduzDlg;
} // namespace Ui
class ImportPanel;
class QLabel;
class QTimer;
class SqlGridModel;
class TDRLabel;

// The modal edit dialog of one product; the stock shown is never changed here.
class TUrunduzDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TUrunduzDlg)

public:
    TUrunduzDlg(MasterDataContext &ctx, ProductBook &book, const Product &product, QWidget *parent = nullptr);
    ~TUrunduzDlg() override;

    // "KAYIT": true when the product was stored (the dialog then closes with Accepted).
    bool ButtonRClick();

private:
    MasterDataContext &m_ctx;
    ProductBook &m_book;
    Product m_product;
    std::unique_ptr<Ui::TUrunduzDlg> m_ui;
    WindowKit m_kit;
};

// The product window: the product list, add, edit (in TUrunduzDlg), delete with stock rows and
// movements, and the CSV import.
class TCinsForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCinsForm)

public:
    explicit TCinsForm(MasterDataContext &ctx, QWidget *parent = nullptr);
    ~TCinsForm() override;

    void Timer1Timer();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void ChooseFileClick();
    bool ImportProductsCsv();
    bool loadFile(const QString &path);
    // Makes grid row `row` the current product (status panels 1..13).
    void pickRow(int row);
    QString panel(int index) const;
    const ImportReport &lastReport() const { return m_report; }
    // Shows the edit dialog modally; tests replace it.
    std::function<int(TUrunduzDlg *)> execDialog;

private:
    MasterDataContext &m_ctx;
    std::unique_ptr<Ui::TCinsForm> m_ui;
    ProductBook m_book;
    SqlGridModel *m_model = nullptr;
    TDRLabel *m_label = nullptr;
    ImportPanel *m_import = nullptr;
    QTimer *m_timer1 = nullptr;
    QList<QLabel *> m_panels; // the 15 panels of `AdvOfficeStatusBar1`
    bool m_yapma = false;
    std::optional<Product> m_current; // the product picked in the list, as stored
    ImportReport m_report;
    WindowKit m_kit;
};
