#pragma once

#include "g1indexdata.h"
#include "gridoutput.h"
#include "vehiclesinside.h"
#include "weighingcontext.h"
#include "windowkit.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TG2Dlg;
}
class GridFooterView;
class ShellOpener;
class SqlGridModel;

// The vehicles weighed in and not yet out: the list window of the main window's tabs, which shows,
// exports, prints and removes them, and (as `Picker`) the body of the exit window's picker, which
// hands the chosen vehicle over instead of printing.
class TG2Dlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TG2Dlg)

public:
    enum class Mode
    {
        List,
        Picker,
    };

    TG2Dlg(WeighingContext &ctx, Mode mode = Mode::List, QWidget *parent = nullptr);
    ~TG2Dlg() override;

    // Replaceable services (tests): the grid's files and prints, the desktop's opener, the save
    // dialog and the removal question.
    void setGridOutput(GridOutput *output) { m_output = output; }
    void setShellOpener(ShellOpener *opener) { m_opener = opener; }
    void setAskName(GridExport::AskName ask) { m_askName = std::move(ask); }
    void setConfirm(std::function<bool(const QString &question)> confirm) { m_confirm = std::move(confirm); }

    // Commands, as the buttons and the timer run them.
    void Timer1Timer();                        // loader
    void AdvGlowButton1Click();                // Excel
    void ButtonRClick();                       // HTML
    void AdvGlowButton5Click();                // PDF
    void AdvGlowButton2Click();                // print (list window only)
    void AdvGlowButton6Click();                // remove the current entry weighing
    void AdvGlowButton3Click();                // hand over (picker only)
    void cxGrid1DblClick();                    // hand over when a vehicle is chosen and "Aktar" is shown
    QString exportFile(GridFileFormat format); // the path written, or empty

    SqlGridModel *model() const { return m_model.get(); }

Q_SIGNALS:
    // The picker's hand-over: the chosen row as it is stored now.
    void handedOver(const VehicleInsideRow &row);
    void closeRequested();

private:
    void applyTexts();
    void currentRowChanged();
    QString cell(int row, VehiclesInside::Column column) const;
    GridPage page(bool portrait) const;

    std::unique_ptr<Ui::TG2Dlg> m_ui;
    WeighingContext &m_ctx;
    Mode m_mode;
    VehiclesInside m_list;
    std::unique_ptr<SqlGridModel> m_model;
    GridFooterView *m_footer = nullptr;
    GridOutput *m_output = nullptr;
    ShellOpener *m_opener = nullptr;
    GridExport::AskName m_askName;
    std::function<bool(const QString &)> m_confirm;
    QTimer *m_timer = nullptr;
    WindowKit m_kit; // last: goes first
};
