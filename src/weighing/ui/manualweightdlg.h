#pragma once

#include "windowkit.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class LanguageTable;

namespace Ui {
class TTartiDlg;
}

// The manual weight dialog (`TTartiDlg`): the operator types a weight where manual entry is
// allowed. Both weighing windows open it through `askWeight`.
class TTartiDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTartiDlg)

public:
    TTartiDlg(const LanguageTable &StrDil, const QString &dilName, QWidget *parent = nullptr);
    ~TTartiDlg() override;

    // What the window passes in and gets back. `text` is the typed weight, trimmed and cut to
    // 10 characters; `value` is its number for the save. Nothing comes back when the dialog was
    // cancelled or the text is empty.
    struct Result
    {
        QString text;
        QString shown; // for the weight label: grouped by thousands when `TonliSayi`
        std::optional<double> value;
    };
    // Opens the dialog modally, prefilled with the window's weight when that is greater than 1.
    // `pass` receives the dialog's OK flag (`Form1.Pass`).
    static std::optional<Result> askWeight(std::optional<double> weight, bool TonliSayi,
                                           const LanguageTable &StrDil, const QString &dilName,
                                           QWidget *parent, bool *pass = nullptr);

    bool Pass() const { return m_pass; }

private:
    void AdvGlowButton2Click();

    std::unique_ptr<Ui::TTartiDlg> m_ui;
    bool m_pass = false;
    WindowKit m_kit; // last: goes first
};
