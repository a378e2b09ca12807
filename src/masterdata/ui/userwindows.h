#pragma once

#include "masterdatacontext.h"
#include "useradmin.h"
#include "windowkit.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TN1Dlg;
class TFormKul;
class TDelDlg1;
} // namespace Ui

// The add-user dialog: name, password and rank; the password is stored as a salted hash.
class TFormKul final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFormKul)

public:
    explicit TFormKul(MasterDataContext &ctx, QWidget *parent = nullptr);
    ~TFormKul() override;

    // "Kayıt": true when the user was added (the dialog then closes).
    bool SaveClick();
    bool Yapildi = false;

private:
    MasterDataContext &m_ctx;
    std::unique_ptr<Ui::TFormKul> m_ui;
    UserAdmin m_users;
    WindowKit m_kit;
};

// The delete-user dialog: a rank and a name of that rank; sets the session's `Pass` when deleted.
class TDelDlg1 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDelDlg1)

public:
    TDelDlg1(MasterDataContext &ctx, const UserAdmin::Groups &groups, QWidget *parent = nullptr);
    ~TDelDlg1() override;

    void DeleteClick();
    // Set by the list: reloads it when the chosen user is not found.
    std::function<void()> reloadList;

private:
    MasterDataContext &m_ctx;
    std::unique_ptr<Ui::TDelDlg1> m_ui;
    UserAdmin m_users;
    UserAdmin::Groups m_groups;
    WindowKit m_kit;
};

// The user list: managers and operators as two branches of a tree, with add and delete.
class TN1Dlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TN1Dlg)

public:
    explicit TN1Dlg(MasterDataContext &ctx, QWidget *parent = nullptr);
    ~TN1Dlg() override;

    // `SpeedButton1Click`: loads the list.
    void SpeedButton1Click();
    // Shows a dialog modally; tests replace it.
    std::function<int(QDialog *)> execDialog;

private:
    MasterDataContext &m_ctx;
    std::unique_ptr<Ui::TN1Dlg> m_ui;
    UserAdmin m_users;
    UserAdmin::Groups m_groups;
    WindowKit m_kit;
};
