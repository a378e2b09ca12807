#pragma once

#include "importrows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QObject>
#include <QStringList>

class IniFile;
class QGridLayout;
class QLineEdit;
struct SettingKey;
struct MasterDataContext;
class QTableView;
class QTimer;
class QWidget;
class TDRLabel;

// Opens or collapses the rows of a master-data window's panel (the click on the panel's arrow).
void TogglePanel(const QList<QWidget *> &widgets);

// The preview of a CSV file: the parsed rows as they are (the first one gives the headers, with
// each column's number) and the marks an import left on them, shown as row colours.
class ImportPreviewModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportPreviewModel)

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows of the file, the header row first; marks are dropped.
    void setRows(QList<QStringList> rows);
    const QList<QStringList> &rows() const { return m_rows; }
    // One mark per file row (the header's included), as an import reports them.
    void setMarks(const QList<RowMark> &marks);
    RowMark mark(int fileRow) const { return m_marks.value(fileRow, RowMark::None); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QStringList> m_rows;
    QList<RowMark> m_marks;
    int m_columns = 0;
};

// The import panel shared by the customer and product windows: the column boxes, the preview of
// the chosen CSV file, the blinking error of a repeated column, progress with cancel, and the row
// marks after an import.
class ImportPanel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportPanel)

public:
    ImportPanel(QWidget *window, QList<QLineEdit *> boxes, QLineEdit *path, QTableView *preview,
                TDRLabel *error);

    // The blinking red error label of the panel, put in the layout where `place` stood.
    static TDRLabel *errorLabel(QWidget *window, QGridLayout *layout, QWidget *place);
    // The column numbers the last complete import remembered, shown in the boxes (before the
    // panel takes them: an empty stored number stays empty).
    static void showStoredColumns(const QList<QLineEdit *> &boxes, const IniFile &ini,
                                  const QList<const SettingKey *> &keys);

    QList<int> numbers() const;
    QStringList boxTexts() const;
    // Loads the file into the preview: header row shown as headers with their column numbers.
    bool load(const QString &path, QString *error);
    // The rows of the preview, the header first.
    const QList<QStringList> &rows() const { return m_model->rows(); }
    // Checks the boxes as the import does before it reads a row: each holds a column of the file
    // or 0, and no two the same number. False after showing the blinking error on the first box
    // at fault (nothing imported, nothing stored).
    bool checkColumns();
    void showMarks(const ImportReport &report);
    void clearPreview();
    // The progress callback of an import: a progress dialog with a cancel button.
    ImportProgress progress();
    void finishProgress();

    // The operator's steps around an import, told through the window's context: loading a file
    // (an error shown), choosing one, and the end of an import (progress closed, rows marked; a
    // complete one remembers its column numbers and empties the preview unless rows were refused).
    bool loadFile(MasterDataContext &ctx, const QString &path);
    void chooseFile(MasterDataContext &ctx);
    void finishImport(MasterDataContext &ctx, const ImportReport &report,
                      const QList<const SettingKey *> &columnKeys);

    QTimer *timerHata() const { return m_timerHata; }

private:
    // Refuses the box at `index`: red, selected and focused, with the blinking `message`.
    void refuseBox(int index, const QString &message);

    QWidget *m_window;
    QList<QLineEdit *> m_boxes;
    QLineEdit *m_path;
    QTableView *m_preview;
    ImportPreviewModel *m_model;
    TDRLabel *m_error;
    QTimer *m_timerHata;
    class QProgressDialog *m_progress = nullptr;
};
