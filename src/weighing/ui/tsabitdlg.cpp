/*
 * Loads and filters the fixed-tare records and acts on the chosen one, as a list window or as a
 * picker's body. Timer1Timer() reloads the model; the grid's current row then sets m_chosenId and
 * m_chosenPlate, which the commands work from, and a model reset clears both. Edit and hand-over
 * read the record again first, while removal goes by the key alone. An edit, a removal or a record
 * found missing restarts m_timer, which leads to a fresh load.
 */
#include "tsabitdlg.h"
#include "ui_tsabitdlg.h"

#include "gridview.h"
#include "messagedialogs.h"
#include "session.h"
#include "sqlgridmodel.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "textisolation.h"
#include "tsabit_d.h"
#include "weighingwidgets.h"

#include <QTimer>

namespace {

const Caption ListCaptions[] = {
    {"Label2", {192, 18, 146}, "Plaka no Gir :", CaptionForm::Colon},
    {"AdvGlowButton1", {157}, "&DEĞİŞTİR"},
    {"AdvGlowButton5", {11}, "&SİL"},
    {"AdvGlowButton3", {90}, "&AKTAR"},
    {"AdvGlowButton2", {4}, "YYY", CaptionForm::Help},
    {"AdvGlowButton4", {5}, "&KAPAT"},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton4", "imgKapat", "K", "imgVaz"},       {"AdvGlowButton3", "imgAktar", "Aktar"},
    {"AdvGlowButton5", "ImageSil", "Sil", "ImageSil_k"}, {"AdvGlowButton2", "ImageHelp", "Help"},
    {"AdvGlowButton1", "Image_Update", "DUZENLE"},
};

} // namespace

TSabitDlg::TSabitDlg(WeighingContext &ctx, Mode mode, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TSabitDlg>()), m_ctx(ctx), m_mode(mode),
      m_list(ctx.db, ctx.settings.identity.KantarNo,
             mode == Mode::List ? FixedTareWindow::List : FixedTareWindow::Picker),
      m_kit(this)
{
    m_ui->setupUi(this);
    const QString &dil = m_ctx.settings.language.DilName;
    m_kit.applyLanguageDirection(dil);
    ApplyCaptions(this, m_ctx.session.StrDil, ListCaptions);
    // "Plaka no Gir :" is the three slots followed by " :".
    m_ui->Label2->setText(m_ctx.session.dil({192, 18, 146}) + QStringLiteral(" :"));
    ApplyButtonLooks(this, Looks, dil);
    m_ui->AdvGlowButton2->setEnabled(false); // help has no file in this build
    m_ui->AdvGlowButton1->setVisible(m_mode == Mode::List);
    // Disabled until showChoice() finds a chosen record.
    m_ui->AdvGlowButton1->setEnabled(false);
    m_ui->AdvGlowButton3->setVisible(m_mode == Mode::Picker);

    m_model = std::make_unique<SqlGridModel>(m_ctx.db, FixedTareList::gridQuery(), &m_ctx.session.StrDil);
    // The list window's rows are bold 16-pixel Arial; the picker looks like the vehicles-inside
    // picker beside it (the grid's own font).
    if (m_mode == Mode::List) {
        QFont gridFont(QStringLiteral("Arial"));
        gridFont.setPixelSize(16);
        gridFont.setBold(true);
        m_ui->Grid1->setFont(gridFont);
    }
    GridLook look;
    look.alternateRow = look.row;
    ShowGrid(m_ui->Grid1, m_model.get(), dil, look)->hide();
    SetGridColumnVisible(m_ui->Grid1, FixedTareList::Id, false);
    // Connected after ShowGrid() has been given the model: a Qt view gets a new selection model
    // whenever its model is set, so an earlier connection would stay on the old one.
    connect(m_ui->Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TSabitDlg::rowChosen);
    // After a sort, filter or reload the rows are read again and none is current: nothing is
    // handed over, edited or removed until the operator chooses a row again.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TSabitDlg::forgetChoice);

    connect(m_ui->Edit_Plaka, &QLineEdit::textChanged, this, &TSabitDlg::Edit_PlakaChange);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TSabitDlg::AdvGlowButton1Click);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TSabitDlg::AdvGlowButton5Click);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TSabitDlg::AdvGlowButton3Click);
    connect(m_ui->Grid1, &QAbstractItemView::doubleClicked, this, &TSabitDlg::Grid1DblClick);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, [this] {
        if (m_mode == Mode::Picker)
            emit closeRequested();
        else
            close();
    });

    // Defaults that setConfirm() and setEditRow() can replace; the editor runs modally, so the
    // caller continues after it has closed.
    m_confirm = [this](const QString &question) { return ConfirmEvetVazgec(question, this); };
    m_editRow = [this](const FixedTareRow &row) {
        TSabit_D editor(m_ctx, row, this);
        editor.exec();
    };
    // The timer is kept because later commands start it again to reload the list.
    m_timer = m_kit.deferLoading(100, [this] { Timer1Timer(); });
}

TSabitDlg::~TSabitDlg() = default;

// Reloads with the plate filter as it stands, so a reload after an edit or a removal keeps what
// the operator typed. If the read fails, it returns before the title and buttons are touched.
void TSabitDlg::Timer1Timer()
{
    // Stopped first so that one start gives one load; the commands start it again when they need
    // another.
    m_timer->stop();
    m_model->setFilter(FixedTareList::filter(m_ui->Edit_Plaka->text(), m_ctx.db.dialect()));
    if (!m_model->lastError().isEmpty())
        return;           // logged
    m_model->fetchMore(); // the first page, so that its first row can be chosen
    const qint64 rows = m_model->matchingRows();
    // An empty list hides the panel and the delete button. Otherwise the first row becomes
    // current, which runs rowChosen() and enables editing. The picker gets no such preselection,
    // so nothing can be handed over before the operator picks a row.
    if (m_mode == Mode::List) {
        m_ui->Panel2->setVisible(rows > 0);
        m_ui->AdvGlowButton5->setVisible(rows > 0);
        if (rows > 0)
            m_ui->Grid1->setCurrentIndex(m_model->index(0, 0));
    }
    // The picker is embedded in a dialog, so the caption with the row count goes to that enclosing
    // window; the list window carries its own.
    QWidget *titled = m_mode == Mode::Picker ? window() : this;
    titled->setWindowTitle(FixedTareList::caption(m_ctx.session.dil({79, 121}), rows));
    if (m_mode == Mode::List)
        FitGridColumns(m_ui->Grid1, 3);
    else
        m_ui->Grid1->resizeColumnsToContents(); // the picker's headers show whole
}

// Unlike the loader, this selects no row, so after typing the operator has to choose one before
// any command acts.
void TSabitDlg::Edit_PlakaChange()
{
    m_model->setFilter(FixedTareList::filter(m_ui->Edit_Plaka->text(), m_ctx.db.dialect()));
    m_model->fetchMore();
}

// Reads the value role, not the text the grid displays, so display formatting doesn't end up in
// the plate.
QString TSabitDlg::cell(int row, FixedTareList::Column column) const
{
    return m_model->data(m_model->index(row, column), SqlGridModel::ValueRole).toString();
}

// Puts the choice on the edit button, for example its caption followed by " => 06 FIX 06", or the
// bare caption and a disabled button when nothing is chosen. The picker hides that button, so
// there is nothing to update.
void TSabitDlg::showChoice()
{
    if (m_mode != Mode::List)
        return;
    // Shown right to left, a plate ("06 FIX 06") keeps its own order.
    const QString plate = isRightToLeft() ? IsolateLeftToRight(m_chosenPlate) : m_chosenPlate;
    m_ui->AdvGlowButton1->setText(m_chosenId ? m_ctx.session.dil(157) + QStringLiteral(" => ") + plate
                                             : m_ctx.session.dil(157));
    m_ui->AdvGlowButton1->setEnabled(m_chosenId.has_value());
}

void TSabitDlg::rowChosen()
{
    // An invalid current index gives row -1 and is ignored here; clearing the choice is left to
    // forgetChoice().
    const int row = m_ui->Grid1->selectionModel()->currentIndex().row();
    if (row < 0)
        return;
    // The record's key is kept instead of the row number, since row numbers shift with each sort
    // or filter.
    m_chosenId = m_model->index(row, 0).data(SqlGridModel::KeyRole).toInt();
    m_chosenPlate = cell(row, FixedTareList::Plate);
    showChoice();
}

void TSabitDlg::forgetChoice()
{
    m_chosenId.reset();
    m_chosenPlate.clear();
    showChoice();
}

// Reads the chosen record from the database, so that edit and hand-over use its present values and
// not those loaded into the grid. The result is nested: an empty outer value is a failed read, an
// empty inner one a record that no longer exists, which also triggers a reload.
std::optional<FixedTareRow> TSabitDlg::chosenRecord()
{
    if (!m_chosenId)
        return std::nullopt;
    const auto found = m_list.row(*m_chosenId);
    if (!found)
        return std::nullopt; // logged
    if (!*found) {
        m_timer->start(); // removed meanwhile
        return std::nullopt;
    }
    return *found;
}

void TSabitDlg::AdvGlowButton1Click()
{
    if (m_mode != Mode::List)
        return;
    const std::optional<FixedTareRow> row = chosenRecord();
    if (!row || !m_editRow)
        return;
    m_editRow(*row);
    // Reloads even if the editor was cancelled, because the callback returns nothing to tell the
    // cases apart.
    m_timer->start();
}

void TSabitDlg::AdvGlowButton5Click()
{
    if (!m_chosenId)
        return;
    // Trimmed for the question and the error report only; the delete itself uses the key.
    const QString plate = m_chosenPlate.trimmed();
    if (!m_confirm || !m_confirm(FixedTareList::deleteQuestion(plate)))
        return;
    // A record removed meanwhile is told, not taken as removed by this command.
    if (const DbResult r = m_list.remove(*m_chosenId); !r)
        ReportFailedDelete(m_ctx, QStringLiteral("SabitData"), plate, r);
    // Runs after a failed delete too, so the list shows what the table really holds.
    m_timer->start();
}

void TSabitDlg::AdvGlowButton3Click()
{
    if (m_mode != Mode::Picker)
        return;
    if (const std::optional<FixedTareRow> row = chosenRecord())
        emit handedOver(*row);
}

void TSabitDlg::Grid1DblClick()
{
    // In the list window the hand-over button is hidden, so a double click does nothing there.
    if (m_chosenId && m_ui->AdvGlowButton3->isVisible())
        AdvGlowButton3Click();
}
