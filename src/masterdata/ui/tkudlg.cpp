/*
 * Edits stored pick lists as plain text, one entry per line, in RMemo1 for right-to-left languages
 * and in Memo1 for the others. loadList turns the name in ComboBox1 into a list and fills the
 * editor; SaveClick turns the editor's lines back into entries. For a delete, pickCaretLine runs
 * when the mouse is released in the editor and keeps the line in m_picked and its text in the
 * hidden Edit1. DeleteClick then takes that line out after a question and stores the result
 * through SaveClick.
 */
#include "tkudlg.h"

#include "languagecodes.h"
#include "listhelpers.h"
#include "notifier.h"
#include "session.h"
#include "ttov_dialog.h"
#include "ui_tkudlg.h"

#include <QEvent>
#include <QTimer>

namespace {

// Passes a mouse press in an editor on after the editor has moved its caret.
class PressWatcher final : public QObject
{
public:
    PressWatcher(QObject *parent, std::function<void()> onPress)
        : QObject(parent), m_onPress(std::move(onPress))
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter sees an event before the editor does, so on the press the caret would still be
        // at its old place. By the release the press has been handled and the caret is on the
        // clicked line.
        if (event->type() == QEvent::MouseButtonRelease)
            m_onPress();
        // False lets the event go on to the editor, which still needs it for its own selection
        // handling.
        return false;
    }

private:
    std::function<void()> m_onPress;
};

} // namespace

TKuDlg::TKuDlg(MasterDataContext &ctx, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TKuDlg>()),
      m_rtl(IsRightToLeftLanguage(ctx.dilName)), m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("KuDlg"));
    static const ButtonLook looks[] = {{"AdvGlowButton1", "imgSave"},
                                       {"AdvGlowButton4", "imgKapat", "K"},
                                       {"AdvGlowButton3", "ImageSil", "sil", "ImageSil_k"},
                                       {"AdvGlowButton2", "ImageHelp", "Help"}};
    ApplyButtonLooks(this, looks, ctx.dilName);
    m_kit.applyLanguageDirection(ctx.dilName);
    m_ui->Memo1->setVisible(!m_rtl);
    m_ui->RMemo1->setVisible(m_rtl);
    m_ui->RMemo1->setAcceptRichText(false);
    m_ui->Edit1->hide();
    m_ui->AdvGlowButton3->hide();
    // Filled before currentTextChanged is connected, so choosing the first item here loads
    // nothing; the first loadList comes from the deferred callback below.
    m_ui->ComboBox1->addItems(PickListEditor::listNames(ctx.session.StrDil));
    m_ui->ComboBox1->setCurrentIndex(0);
    m_ui->AdvGlowButton2->setText(QStringLiteral("&") + ctx.session.dil(4));

    connect(m_ui->ComboBox1, &QComboBox::currentTextChanged, this, &TKuDlg::loadList);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TKuDlg::SaveClick);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TKuDlg::DeleteClick);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelpButton(ctx, m_ui->AdvGlowButton2, 125);
    auto *watcher = new PressWatcher(this, [this] { pickCaretLine(); });
    // Mouse events in a scroll area go to its viewport, so a filter on the editor itself would
    // miss them.
    m_ui->Memo1->viewport()->installEventFilter(watcher);
    m_ui->RMemo1->viewport()->installEventFilter(watcher);
    // Any change enables saving again.
    connect(m_ui->Memo1, &QPlainTextEdit::textChanged, m_ui->AdvGlowButton1,
            [this] { m_ui->AdvGlowButton1->setEnabled(true); });
    connect(m_ui->RMemo1, &QTextEdit::textChanged, m_ui->AdvGlowButton1,
            [this] { m_ui->AdvGlowButton1->setEnabled(true); });

    m_kit.deferLoading(200, [this] {
        static const Caption captions[] = {{"KuDlg", {152, 126}, "Kutular"},
                                           {"Label1", {101}, "Liste"},
                                           {"AdvGlowButton4", {5}, "&Kapat"},
                                           {"AdvGlowButton1", {20}, "K&AYIT"},
                                           {"AdvGlowButton3", {11}, "&SIL"}};
        ApplyCaptions(this, m_ctx.session.StrDil, captions);
        loadList();
    });
}

// Defined here because deleting Ui::TKuDlg needs its full type, which the header only declares.
TKuDlg::~TKuDlg() = default;

QStringList TKuDlg::lines() const
{
    const QString text = m_rtl ? m_ui->RMemo1->toPlainText() : m_ui->Memo1->toPlainText();
    // Splitting an empty text would give one empty entry, so it is answered with an empty list. A
    // final line break does count: "a\nb\n" gives "a", "b" and "".
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TKuDlg::loadList()
{
    const QString name = m_ui->ComboBox1->currentText().trimmed();
    if (name.isEmpty()) {
        m_ui->RMemo1->clear();
        return;
    }
    m_ui->Memo1->clear();
    m_ui->RMemo1->clear();
    const std::optional<PickList> list = PickListEditor::listFor(name, m_ctx.session.StrDil);
    if (!list)
        return;
    const QStringList entries = m_ctx.pickLists.entries(*list);
    if (m_rtl) {
        m_ui->RMemo1->setPlainText(entries.join(QLatin1Char('\n')));
        m_ui->RMemo1->setFocus();
    } else {
        m_ui->Memo1->setPlainText(entries.join(QLatin1Char('\n')));
        m_ui->Memo1->setFocus();
    }
    m_ui->AdvGlowButton1->setEnabled(true);
    m_ui->AdvGlowButton3->show();
}

bool TKuDlg::SaveClick()
{
    // Stays disabled until the text changes or loadList enables it again.
    m_ui->AdvGlowButton1->setEnabled(false);
    m_ctx.session.Pass = true;
    const std::optional<PickList> list =
        PickListEditor::listFor(m_ui->ComboBox1->currentText(), m_ctx.session.StrDil);
    if (!list)
        return false;
    QString error;
    if (!m_ctx.pickLists.save(*list, lines(), &error)) {
        m_ctx.message(error, this);
        return false;
    }
    return true;
}

void TKuDlg::pickCaretLine()
{
    const int line = m_rtl ? RichEditCurrentLine(m_ui->RMemo1) : MemoCurrentLine(m_ui->Memo1);
    // value() gives an empty text when the line number is out of range, and DeleteClick then
    // treats it as nothing picked.
    m_picked = {line, lines().value(line)};
    m_ui->Edit1->setText(m_picked.text);
}

void TKuDlg::DeleteClick()
{
    if (m_ui->Edit1->text().trimmed().isEmpty()) {
        TTov_Dialog dialog;
        dialog.DisplayMessage(
            QStringLiteral("Kayit Silme"), QStringLiteral("Lütfen Silinecek Verinin üzerine tiklayin."), 1000,
            MsgDlgType::Information, QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("Arial"), 10);
        return;
    }
    const QString question = QStringLiteral("Satir : ") + QString::number(m_picked.index) +
                             QLatin1Char('\r') + QStringLiteral("Veri  : ") + m_ui->Edit1->text();
    if (!m_ctx.confirm(question, this))
        return;
    // The confirmed line goes, even when the caret moved since.
    const QStringList kept = PickListEditor::removeLine(lines(), m_picked);
    if (m_rtl)
        m_ui->RMemo1->setPlainText(kept.join(QLatin1Char('\n')));
    else
        m_ui->Memo1->setPlainText(kept.join(QLatin1Char('\n')));
    // Comes after setPlainText, whose textChanged enables AdvGlowButton1; SaveClick disables it
    // again. The whole editor is stored, so other unsaved edits are written along with the delete.
    SaveClick();
    m_ui->Edit1->clear();
    m_picked = {};
}
