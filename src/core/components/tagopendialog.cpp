/*
 * Runs a file choice with the public fields as input and output. From them makeDialog configures a
 * QFileDialog, and Execute shows it and writes the confirmed name and filter back. An object used
 * again therefore starts from its last choice. ChooseSaveFile and ChooseOpenFile use a fresh
 * object for each call.
 */
#include "tagopendialog.h"

#include <QFileDialog>
#include <QListView>

TAgOpenDialog::TAgOpenDialog(QWidget *owner) : TAgOpenDialog(owner, false) {}

TAgOpenDialog::TAgOpenDialog(QWidget *owner, bool save) : m_owner(owner), m_save(save) {}

TAgOpenDialog::~TAgOpenDialog() = default;

QStringList TAgOpenDialog::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Parts are read in pairs of description and patterns, and a last part without a partner is
    // dropped. An empty text splits into one part and so gives no filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        result << parts[i].trimmed() + QStringLiteral(" (") + patterns + u')';
    }
    return result;
}

std::unique_ptr<QFileDialog> TAgOpenDialog::makeDialog() const
{
    auto dialog = std::make_unique<QFileDialog>(m_owner, Title, InitialDir);
    dialog->setObjectName(m_save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    // The sidebar looked up below is a child widget of Qt's own dialog; with a native one
    // ShowPlacesBar would have no effect.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(m_save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(m_save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // With three filters, a FilterIndex of 2 selects the second, while 0 or 4 is out of range
        // and falls back to the first.
        dialog->selectNameFilter(filters.value(FilterIndex - 1, filters.first()));
    }
    if (!FileName.isEmpty())
        dialog->selectFile(FileName);
    dialog->setViewMode(DefaultView == TAgOpenDialogView::ovReport ? QFileDialog::Detail : QFileDialog::List);
    if (QWidget *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar")))
        sidebar->setVisible(ShowPlacesBar);
    return dialog;
}

bool TAgOpenDialog::Execute()
{
    const std::unique_ptr<QFileDialog> dialog = makeDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    FileName = dialog->selectedFiles().constFirst();
    const int index = int(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
    // Back to counting from 1; a filter not found in the list leaves the former number.
    if (index >= 0)
        FilterIndex = index + 1;
    return true;
}

namespace {

QString choose(TAgOpenDialog &dialog, const QString &folder, const QString &filter, const QString &proposed)
{
    dialog.InitialDir = folder;
    dialog.Filter = filter;
    dialog.FileName = proposed;
    return dialog.Execute() ? dialog.FileName : QString();
}

} // namespace

QString ChooseSaveFile(QWidget *owner, const QString &folder, const QString &filter, const QString &proposed)
{
    TAgSaveDialog dialog(owner);
    return choose(dialog, folder, filter, proposed);
}

QString ChooseOpenFile(QWidget *owner, const QString &folder, const QString &filter)
{
    TAgOpenDialog dialog(owner);
    return choose(dialog, folder, filter, QString());
}
