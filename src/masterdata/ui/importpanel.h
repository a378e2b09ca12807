#pragma once

#include "importrows.h"

#include <QList>
#include <QObject>
#include <QStringList>

class IniFile;
class QGridLayout;
class QLineEdit;
struct SettingKey;
struct MasterDataContext;
class QTableWidget;
class QTimer;
class QWidget;
class TDRLabel;

// Opens or collapses the rows of a master-data window's panel (the click on the panel's arrow).
void TogglePanel(const QList<QWidget *> &widgets);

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
    const QList<QStringList> &rows() const { return m_rows; }
    // Checks the boxes as the import does first; false after showing the blinking error.
    bool checkRepeatedColumns();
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
    QWidget *m_window;
    QList<QLineEdit *> m_boxes;
    QLineEdit *m_path;
    QTableWidget *m_preview;
    TDRLabel *m_error;
    QTimer *m_timerHata;
    QList<QStringList> m_rows;
    class QProgressDialog *m_progress = nullptr;
};
