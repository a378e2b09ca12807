#pragma once

#include "customerbook.h"
#include "masterdatacontext.h"
#include "windowkit.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class TYorumTanim_Form;
}
class ImportPanel;
class QTimer;
class SqlGridModel;
class TDRLabel;

// The customer window: the customer list, add, update and delete one customer, and the CSV
// import with its column boxes.
class TYorumTanim_Form final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TYorumTanim_Form)

public:
    explicit TYorumTanim_Form(MasterDataContext &ctx, QWidget *parent = nullptr);
    ~TYorumTanim_Form() override;

    // `Timer1`: reloads the list.
    void Timer1Timer();
    void AddClick();
    void UpdateClick();
    void DeleteClick();
    void ChooseFileClick();
    // `ImportCustomersCsv`: the import of the preview; true when it ran to the end.
    bool ImportCustomersCsv();
    // Copies grid row `row` into the edits and the delete panel's boxes.
    void pickRow(int row);
    // Loads a CSV file into the preview as the file button does after the dialog.
    bool loadFile(const QString &path);
    const ImportReport &lastReport() const { return m_report; }

private:
    Customer edited() const;
    void clearEdits();

    MasterDataContext &m_ctx;
    std::unique_ptr<Ui::TYorumTanim_Form> m_ui;
    CustomerBook m_book;
    SqlGridModel *m_model = nullptr;
    TDRLabel *m_label = nullptr;
    ImportPanel *m_import = nullptr;
    QTimer *m_timer1 = nullptr;
    ImportReport m_report;
    std::optional<Customer> m_picked; // the row last picked in the grid, with its key
    WindowKit m_kit;
};
