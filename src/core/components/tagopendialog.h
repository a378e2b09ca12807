#pragma once

#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

// The view the file list opens in. Qt's file dialog has two of them: `ovReport` opens the details
// view, every other the list view.
enum class TAgOpenDialogView
{
    ovLargeIcon,
    ovSmallIcon,
    ovList,
    ovReport,
    ovThumbnails,
    ovTile,
};

// The open dialog of the program's own look (`TAgOpenDialog`): Qt's file dialog, never the
// desktop's, with its places bar (the sidebar of shortcuts) shown or hidden and the view it opens
// in. The view is set once per run; a view the operator picks holds until the dialog closes.
class TAgOpenDialog
{
public:
    explicit TAgOpenDialog(QWidget *owner = nullptr);
    virtual ~TAgOpenDialog();
    TAgOpenDialog(const TAgOpenDialog &) = delete;
    TAgOpenDialog &operator=(const TAgOpenDialog &) = delete;

    bool ShowPlacesBar = true;
    TAgOpenDialogView DefaultView = TAgOpenDialogView::ovLargeIcon;
    QString FileName;
    QString InitialDir;
    // Filters written as "Excel ( XLSX Format )|*.xlsx|internet ( html Format )|*.html".
    QString Filter;
    int FilterIndex = 1; // counted from 1
    QString Title;

    // Shows the dialog; true when a file name was confirmed (it is then in FileName). A cancel
    // leaves FileName as it was.
    bool Execute();
    // The dialog as Execute shows it (for a caller or test that drives it itself).
    std::unique_ptr<QFileDialog> makeDialog() const;

    // Qt's name filters of a filter text ("Desc|*.a;*.b|..." -> "Desc (*.a *.b)").
    static QStringList nameFilters(const QString &filter);

protected:
    explicit TAgOpenDialog(QWidget *owner, bool save);

private:
    QWidget *m_owner;
    bool m_save;
};

// The save dialog of every export and save-as command (`TAgSaveDialog`).
class TAgSaveDialog final : public TAgOpenDialog
{
public:
    explicit TAgSaveDialog(QWidget *owner = nullptr) : TAgOpenDialog(owner, true) {}
};

// One file choice through the program's dialogs, the places bar shown: the chosen name, or a null
// text when cancelled. `filter` is written as for `Filter` ("Desc|*.ext|...").
QString ChooseSaveFile(QWidget *owner, const QString &folder, const QString &filter,
                       const QString &proposed = QString());
QString ChooseOpenFile(QWidget *owner, const QString &folder, const QString &filter);
