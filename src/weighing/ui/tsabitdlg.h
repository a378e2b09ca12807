#pragma once

#include "fixedtarelist.h"
#include "weighingcontext.h"
#include "windowkit.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TSabitDlg;
}
class QTimer;
class SqlGridModel;

// The fixed-tare vehicles: the list window of the main window's tabs, which filters by plate,
// edits a row in `TSabit_D` and removes plates, and (as `Picker`) the body of the exit window's
// picker, which hands the chosen vehicle and its tare over instead of editing.
class TSabitDlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSabitDlg)

public:
    enum class Mode
    {
        List,
        Picker,
    };

    TSabitDlg(WeighingContext &ctx, Mode mode = Mode::List, QWidget *parent = nullptr);
    ~TSabitDlg() override;

    // Replaceable (tests): the removal question and the editor.
    void setConfirm(std::function<bool(const QString &question)> confirm) { m_confirm = std::move(confirm); }
    using EditRow = std::function<void(const FixedTareRow &row)>;
    void setEditRow(EditRow edit) { m_editRow = std::move(edit); }

    void Timer1Timer();         // loader
    void Edit_PlakaChange();    // plate filter
    void AdvGlowButton1Click(); // edit the chosen row (list window)
    void AdvGlowButton5Click(); // remove the chosen plate
    void AdvGlowButton3Click(); // hand over (picker)
    void Grid1DblClick();

    SqlGridModel *model() const { return m_model.get(); }
    // The key (`Id`) of the chosen record; none until a row is chosen, and none again after a
    // sort, filter or reload.
    std::optional<int> chosenId() const { return m_chosenId; }

Q_SIGNALS:
    void handedOver(const FixedTareRow &row);
    void closeRequested();

private:
    void rowChosen();
    void forgetChoice();
    void showChoice();
    QString cell(int row, FixedTareList::Column column) const;
    std::optional<FixedTareRow> chosenRecord();

    std::unique_ptr<Ui::TSabitDlg> m_ui;
    WeighingContext &m_ctx;
    Mode m_mode;
    FixedTareList m_list;
    std::unique_ptr<SqlGridModel> m_model;
    std::function<bool(const QString &)> m_confirm;
    EditRow m_editRow;
    std::optional<int> m_chosenId;
    QString m_chosenPlate; // as stored
    QTimer *m_timer = nullptr;
    WindowKit m_kit; // last: goes first
};
