/*
 * Runs the CSV import part of a master data window: it loads a file into a preview, checks the
 * column boxes, shows progress and marks the rows afterwards. The preview model holds the raw file
 * rows with the header at 0, while the view sees data rows only, so marks and cells are found one
 * row further down. A window loads a file, calls checkColumns(), passes progress() to its import
 * and hands the report to finishImport(). Box texts, column numbers and setting keys share one
 * order, so an index found in one names the same box in the others.
 */
#include "importpanel.h"

#include "csvreader.h"
#include "inifile.h"
#include "masterdatacontext.h"
#include "notifier.h"
#include "secretbox.h"
#include "settingkeys.h"
#include "settingswriter.h"
#include "tdrlabel.h"

#include <QColor>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QWidget>

void TogglePanel(const QList<QWidget *> &widgets)
{
    // The first widget decides for the whole group, so the widgets end up in one state even if
    // they differed. isHidden() looks at the widget's own flag and so also works while its window
    // is not shown.
    const bool open = widgets.isEmpty() || widgets.first()->isHidden();
    for (QWidget *w : widgets)
        w->setVisible(open);
}

void ImportPreviewModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The old marks belong to the old rows and would colour the new file wrongly. The column count
    // is that of the widest row, so no cell is cut off when rows differ in length.
    m_marks.clear();
    m_columns = 0;
    for (const QStringList &row : std::as_const(m_rows))
        m_columns = std::max(m_columns, int(row.size()));
    endResetModel();
}

void ImportPreviewModel::setMarks(const QList<RowMark> &marks)
{
    m_marks = marks;
    // An empty model has no valid corner indexes to report. Only the background is announced, as
    // the texts did not change.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int ImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    // The header row is not counted; the lower bound keeps an empty file from giving -1.
    return parent.isValid() ? 0 : std::max(0, int(m_rows.size()) - 1);
}

int ImportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int fileRow = index.row() + 1; // the header is file row 0
    // A row shorter than the widest one yields an empty text here instead of an index out of
    // range.
    if (role == Qt::DisplayRole)
        return m_rows[fileRow].value(index.column());
    if (role == Qt::BackgroundRole) {
        switch (mark(fileRow)) {
        case RowMark::Existing:
        case RowMark::Refused:
            return QColor(Qt::red);
        case RowMark::Inserted:
            return QColor(0, 255, 0);
        case RowMark::None:
            break;
        }
    }
    return {};
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The column's number beside its caption, for the column boxes.
    return m_rows.value(0).value(section) + QStringLiteral(" (%1)").arg(section + 1);
}

ImportPanel::ImportPanel(QWidget *window, QList<QLineEdit *> boxes, QLineEdit *path, QTableView *preview,
                         TDRLabel *error)
    : QObject(window), m_window(window), m_boxes(std::move(boxes)), m_path(path), m_preview(preview),
      m_model(new ImportPreviewModel(this)), m_error(error), m_timerHata(new QTimer(this))
{
    m_timerHata->setObjectName(QStringLiteral("TimerHata"));
    m_timerHata->setSingleShot(true);
    m_timerHata->setInterval(3500);
    // Takes back everything refuseBox() sets. All boxes are cleared, because more than one may
    // have turned red before the timer ran out.
    connect(m_timerHata, &QTimer::timeout, this, [this] {
        m_error->setBlink(TDRLabel::blNone);
        m_error->clear();
        for (QLineEdit *box : std::as_const(m_boxes))
            box->setStyleSheet(QString());
    });
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (QLineEdit *box : std::as_const(m_boxes)) {
        box->setAlignment(Qt::AlignCenter);
        // The validator limits typing only; texts set by the program pass it by, so checkColumns()
        // still tests every box.
        box->setValidator(new QRegularExpressionValidator(digits, box));
        // An emptied box shows 0 (absent) at once.
        connect(box, &QLineEdit::textChanged, box, [box](const QString &t) {
            // Setting the text raises the signal once more, but with "0", which ends the
            // recursion.
            if (t.isEmpty())
                box->setText(QStringLiteral("0"));
        });
    }
    m_preview->setModel(m_model);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

TDRLabel *ImportPanel::errorLabel(QWidget *window, QGridLayout *layout, QWidget *place)
{
    auto *label = new TDRLabel(window);
    label->setObjectName(QStringLiteral("DRLabel1"));
    label->setAlignment(Qt::AlignCenter);
    label->setFontColor(Qt::red);
    // The label takes the placeholder's place in the layout. The placeholder is no longer laid out
    // but remains a child of the window, so it has to be hidden.
    layout->replaceWidget(place, label);
    place->hide();
    return label;
}

void ImportPanel::showStoredColumns(const QList<QLineEdit *> &boxes, const IniFile &ini,
                                    const QList<const SettingKey *> &keys)
{
    // The file is read once for all boxes. There must be at least as many keys as boxes, in the
    // same order.
    const IniDocument stored = ini.read();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(readSetting(stored, *keys[i]).toString());
}

QList<int> ImportPanel::numbers() const
{
    QList<int> n;
    for (const QLineEdit *box : m_boxes)
        n << ColumnNumber(box->text());
    return n;
}

QStringList ImportPanel::boxTexts() const
{
    QStringList t;
    for (const QLineEdit *box : m_boxes)
        t << box->text().trimmed();
    return t;
}

bool ImportPanel::load(const QString &path, QString *error)
{
    QList<QStringList> rows;
    // The rows go into a local list first, so a file that cannot be read leaves the preview and
    // the shown path as they were.
    if (!CsvReader::readFile(path, &rows, error))
        return false;
    m_model->setRows(std::move(rows));
    m_path->setText(path);
    m_preview->resizeColumnsToContents();
    return true;
}

void ImportPanel::refuseBox(int index, const QString &message)
{
    QLineEdit *box = m_boxes[index];
    box->setStyleSheet(QStringLiteral("background: red"));
    box->selectAll();
    box->setFocus();
    m_error->setText(message);
    m_error->setBlink(TDRLabel::blBlink);
    // Starting a running timer begins it anew, so a second refusal is shown for its full 3.5
    // seconds.
    m_timerHata->start();
}

bool ImportPanel::checkColumns()
{
    // This check must come first: text that is no number would become 0 in numbers() and slip
    // through the repeat check as an absent column. With a file of 6 columns a 7 is refused; with
    // no file loaded every number but 0 is.
    const int bad = FirstBadColumn(boxTexts(), m_model->columnCount());
    if (bad >= 0) {
        refuseBox(bad,
                  QStringLiteral("HATALI SÜTUN NO: 0 ile %1 arasında olmalı").arg(m_model->columnCount()));
        return false;
    }
    // Columns 1, 2, 2, 0, 0 refuse the third box; the zeros do not count as repeated.
    const int later = FirstRepeatedColumn(numbers());
    if (later >= 0) {
        refuseBox(later, QStringLiteral("HATALI SEÇIM"));
        return false;
    }
    return true;
}

void ImportPanel::showMarks(const ImportReport &report)
{
    m_model->setMarks(report.marks);
}

void ImportPanel::clearPreview()
{
    m_model->setRows({});
}

ImportProgress ImportPanel::progress()
{
    // Removes a dialog left from an earlier import. The returned function uses the new one through
    // the member, so it must not be called after finishProgress().
    delete m_progress;
    m_progress =
        new QProgressDialog(QStringLiteral("Aktarılıyor..."), QStringLiteral("Vazgeç"), 0, 100, m_window);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(500);
    return [this](int done, int total) {
        // A maximum of 0 would turn the bar into a busy display, as with a file that has only a
        // header.
        m_progress->setMaximum(std::max(1, total));
        m_progress->setValue(done);
        // The import runs in the window's own thread, so a click on the cancel button is only
        // delivered when events are processed here.
        QCoreApplication::processEvents();
        return !m_progress->wasCanceled();
    };
}

void ImportPanel::finishProgress()
{
    if (m_progress) {
        // Deleted from the event loop, so events still under way for the dialog can finish. The
        // member is cleared at once, which makes a second call harmless.
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}

bool ImportPanel::loadFile(MasterDataContext &ctx, const QString &path)
{
    QString error;
    if (!load(path, &error)) {
        ctx.notifier.error(QStringLiteral("HATA"), error);
        return false;
    }
    return true;
}

void ImportPanel::chooseFile(MasterDataContext &ctx)
{
    const QString path = ctx.chooseCsv(m_window);
    // A null path ends quietly, while a blank but non-null one is answered with a message.
    if (path.isNull())
        return;
    if (path.trimmed().isEmpty()) {
        ctx.message(QStringLiteral("Dosya İsmini Verilmedi\r"), m_window);
        return;
    }
    loadFile(ctx, path);
}

void ImportPanel::finishImport(MasterDataContext &ctx, const ImportReport &report,
                               const QList<const SettingKey *> &columnKeys)
{
    // The progress dialog goes first, so that it does not stand over the marks and the notice.
    finishProgress();
    showMarks(report);
    if (report.complete) {
        // The boxes are read now, after the import, and their texts become the stored column
        // numbers.
        RememberImportColumns(report, columnKeys, boxTexts(), SettingsWriter(ctx.ini, ctx.secrets));
        if (report.refused == 0)
            clearPreview(); // refused rows stay marked in the preview
        ctx.notifier.success(QStringLiteral("Aktar"), report.summary(), 30);
    } else {
        // A stop or cancel leaves the marks in the preview, so that the operator sees how far it got.
        ctx.notifier.error(QStringLiteral("HATA"), report.summary(), 50);
    }
}
