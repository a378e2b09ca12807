#pragma once

#include "ticketsetup.h"
#include "windowkit.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QPrinter;
class QTextEdit;
class QTimer;
class QToolBar;
struct TicketContext;

namespace Ui {
class TFisAyarDlg;
}

// The ticket setup window (`TFisAyarDlg`, manager only): the exit and the entry template of the
// current language with their insert buttons and samples, the ticket printer and output kind,
// the page geometry and logos, and test prints. The rules live in `TemplateEditing` and
// `TicketSetup`.
class TFisAyarDlg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFisAyarDlg)

public:
    static constexpr int HelpContext = 109;
    static const QString SaveAsFilter; // "Fiş File ( KLP Format )|*.klp"
    static const QString UnsavedQuestion;

    explicit TFisAyarDlg(TicketContext &ctx, QWidget *parent = nullptr);
    ~TFisAyarDlg() override;

    Ui::TFisAyarDlg &ui() { return *m_ui; }

    // Empties both editors and loads the language's template files into them (the opening
    // command does this each time it opens or shows the window); edits not saved yet are kept.
    void loadTemplates();
    // One line filled with the sample values of the test print.
    QString YazdirmaList(const QString &Yazi) const;

    void Timer1Timer();                   // indentation of both pages, once
    void insertText(const QString &text); // the 28 insert buttons
    void AdvGlowButton3Click();           // "KAYDET"
    void savePage(TicketKind kind);       // a page's "KAYDET"
    void AdvGlowButton4Click();           // "ÖRNEK FİŞ"
    void saveAs(TicketKind kind);         // tool bar: save as
    void testPrint(TicketKind kind);      // "TEST Print"
    void chooseLogo(TicketKind kind);
    void showLogo(TicketKind kind);
    void removeOverlay(TicketKind kind);
    QLabel *overlay(TicketKind kind) const;
    bool hasUnsavedChanges() const;

    QTextEdit *editor(TicketKind kind) const;
    TicketKind activeKind() const;
    QTimer *Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Page;
    Page &page(TicketKind kind);
    const Page &page(TicketKind kind) const;
    bool rightToLeft() const;
    void setCaptions();
    void showValues();
    void buildToolBar(TicketKind kind);
    bool indentPage(TicketKind kind);
    void setEditorLines(TicketKind kind, const QStringList &fileLines);
    QStringList editorLines(TicketKind kind) const;
    void pageChanged(TicketKind kind);
    void textEdited(TicketKind kind);
    TicketSetupPage pageValues(TicketKind kind) const;
    TicketPage testPage(TicketKind kind) const;
    TicketPrinter &ticketPrinter();
    void message(const QString &text);

    TicketContext &m_ctx;
    std::unique_ptr<Ui::TFisAyarDlg> m_ui;
    TicketSetup m_setup;
    std::unique_ptr<Page> m_exit;
    std::unique_ptr<Page> m_entry;
    bool m_loading = true;
    std::unique_ptr<QPrinter> m_ownQPrinter;
    std::unique_ptr<TicketPrinter> m_ownPrinter;
    WindowKit m_kit; // last: goes first
};
