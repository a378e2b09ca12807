#include "importpanel.h"

#include "csvreader.h"
#include "tdrlabel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTimer>

ImportPanel::ImportPanel(QWidget *window, QList<QLineEdit *> boxes, QLineEdit *path, QTableWidget *preview,
                         TDRLabel *error)
    : QObject(window), m_window(window), m_boxes(std::move(boxes)), m_path(path), m_preview(preview),
      m_error(error), m_timerHata(new QTimer(this))
{
    m_timerHata->setObjectName(QStringLiteral("TimerHata"));
    m_timerHata->setSingleShot(true);
    m_timerHata->setInterval(3500);
    connect(m_timerHata, &QTimer::timeout, this, [this] {
        m_error->setBlink(TDRLabel::blNone);
        m_error->clear();
        for (QLineEdit *box : std::as_const(m_boxes))
            box->setStyleSheet(QString());
    });
    for (QLineEdit *box : std::as_const(m_boxes)) {
        box->setAlignment(Qt::AlignCenter);
        // An emptied box shows 0 (absent) at once.
        connect(box, &QLineEdit::textChanged, box, [box](const QString &t) {
            if (t.isEmpty())
                box->setText(QStringLiteral("0"));
        });
    }
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    if (!CsvReader::readFile(path, &rows, error))
        return false;
    m_rows = rows;
    m_path->setText(path);
    int columns = 0;
    for (const QStringList &row : std::as_const(m_rows))
        columns = std::max(columns, int(row.size()));
    m_preview->clear();
    m_preview->setColumnCount(columns);
    m_preview->setRowCount(std::max(0, int(m_rows.size()) - 1));
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << m_rows.value(0).value(c) + QStringLiteral(" (%1)").arg(c + 1);
    m_preview->setHorizontalHeaderLabels(headers);
    for (int r = 1; r < m_rows.size(); ++r)
        for (int c = 0; c < m_rows[r].size(); ++c)
            m_preview->setItem(r - 1, c, new QTableWidgetItem(m_rows[r][c]));
    m_preview->resizeColumnsToContents();
    return true;
}

bool ImportPanel::checkRepeatedColumns()
{
    const int later = FirstRepeatedColumn(numbers());
    if (later < 0)
        return true;
    QLineEdit *box = m_boxes[later];
    box->setStyleSheet(QStringLiteral("background: red"));
    box->selectAll();
    box->setFocus();
    m_error->setText(QStringLiteral("HATALI SEÇIM"));
    m_error->setBlink(TDRLabel::blBlink);
    m_timerHata->start();
    return false;
}

void ImportPanel::showMarks(const ImportReport &report)
{
    for (int r = 1; r < report.marks.size() && r - 1 < m_preview->rowCount(); ++r) {
        QColor colour;
        switch (report.marks[r]) {
        case RowMark::Existing:
        case RowMark::Refused:
            colour = Qt::red;
            break;
        case RowMark::Inserted:
            colour = QColor(0, 255, 0);
            break;
        case RowMark::None:
            continue;
        }
        for (int c = 0; c < m_preview->columnCount(); ++c) {
            QTableWidgetItem *item = m_preview->item(r - 1, c);
            if (!item)
                m_preview->setItem(r - 1, c, item = new QTableWidgetItem);
            item->setBackground(colour);
        }
    }
}

void ImportPanel::clearPreview()
{
    m_preview->clear();
    m_preview->setRowCount(0);
    m_preview->setColumnCount(0);
    m_rows.clear();
}

ImportProgress ImportPanel::progress()
{
    delete m_progress;
    m_progress =
        new QProgressDialog(QStringLiteral("Aktarılıyor..."), QStringLiteral("Vazgeç"), 0, 100, m_window);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(500);
    return [this](int done, int total) {
        m_progress->setMaximum(std::max(1, total));
        m_progress->setValue(done);
        QCoreApplication::processEvents();
        return !m_progress->wasCanceled();
    };
}

void ImportPanel::finishProgress()
{
    if (m_progress) {
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}
