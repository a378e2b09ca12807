#pragma once

#include "importrows.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QLineEdit;
class QTableWidget;
class QTimer;
class QWidget;
class TDRLabel;

// The import panel shared by the customer and product windows: the column boxes, the preview of
// the chosen CSV file, the blinking error of a repeated column, progress with cancel, and the row
// marks after an import.
class ImportPanel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportPanel)

public:
    ImportPanel(QWidget *window, QList<QLineEdit *> boxes, QLineEdit *path, QTableWidget *preview,
                TDRLabel *error);

    QList<int> numbers() const;
    QStringList boxTexts() const;
    // Loads the file into the preview: header row shown as headers with their column numbers.
    bool load(const QString &path, QString *error);
    // The rows of the preview, the header first.
    const QList<QStringList> &rows() const { return m_rows; }
    // Checks the boxes as the import does first; false after showing the blinking error.
    bool checkRepeatedColumns();
    void showMarks(const ImportReport &report);
    void clearPreview();
    // The progress callback of an import: a progress dialog with a cancel button.
    ImportProgress progress();
    void finishProgress();

    QTimer *timerHata() const { return m_timerHata; }

private:
    QWidget *m_window;
    QList<QLineEdit *> m_boxes;
    QLineEdit *m_path;
    QTableWidget *m_preview;
    TDRLabel *m_error;
    QTimer *m_timerHata;
    QList<QStringList> m_rows;
    class QProgressDialog *m_progress = nullptr;
};
