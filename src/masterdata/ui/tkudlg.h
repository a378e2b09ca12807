#pragma once

#include "masterdatacontext.h"
#include "picklisteditor.h"
#include "windowkit.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TKuDlg;
}
class QTimer;

// The pick-list editor: choose a list by name, edit it as text, save it, or delete the line the
// operator picked after a confirmation.
class TKuDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKuDlg)

public:
    explicit TKuDlg(MasterDataContext &ctx, QWidget *parent = nullptr);
    ~TKuDlg() override;

    // Loads the list named in `ComboBox1` into the editor of the language's direction.
    void loadList();
    // `AdvGlowButton1`: saves the editor's lines; false when the file could not be written.
    bool SaveClick();
    // A mouse press in the editor: the caret's line becomes the line to delete.
    void pickCaretLine();
    void DeleteClick();
    // The editor's lines as they are now.
    QStringList lines() const;
    bool rightToLeft() const { return m_rtl; }

private:
    MasterDataContext &m_ctx;
    std::unique_ptr<Ui::TKuDlg> m_ui;
    bool m_rtl = false;
    PickListEditor::PickedLine m_picked;
    WindowKit m_kit;
};
