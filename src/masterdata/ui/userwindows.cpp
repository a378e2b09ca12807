/*
 * Runs user administration through three modal dialogs that reach the user table by way of
 * `UserAdmin`. The list dialog loads managers and operators into `m_groups` and a tree, then opens
 * the add or delete dialog from its buttons. The dialogs translate the `Outcome` they get back
 * into a message, a cleared field or a close. The delete dialog reports success through the
 * session's `Pass`, which the list resets before opening it and reads afterwards to decide on a
 * reload.
 */
#include "userwindows.h"

#include "inifile.h"
#include "languagecodes.h"
#include "notifier.h"
#include "secretbox.h"
#include "session.h"
#include "settingswriter.h"
#include "stationsettings.h"
#include "ui_tdeldlg1.h"
#include "ui_tformkul.h"
#include "ui_tn1dlg.h"

#include <QKeyEvent>

namespace {

QueryTag userTag(const MasterDataContext &ctx)
{
    return {QStringLiteral("ZQuery1"), QStringLiteral("Query1"), ctx.stationNo};
}

// A label of slots: " : " after them, or before them in a right-to-left language.
QString LabelText(const MasterDataContext &ctx, std::initializer_list<int> slotNumbers)
{
    const QString text = ctx.session.dil(slotNumbers);
    return IsRightToLeftLanguage(ctx.dilName) ? text + QStringLiteral(" :") : QStringLiteral(" :") + text;
}

// Combo boxes that accept only their own items: Enter moves on, Escape passes, any other key
// opens the list.
class ChoiceOnly final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key, returning false hands it on to the box. The cast to
    // QComboBox holds only because the filter is installed on combo boxes and nothing else.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *combo = static_cast<QComboBox *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is swallowed after the focus moves; otherwise it could travel on to the dialog and
        // press its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            combo->nextInFocusChain()->setFocus();
            return true;
        }
        // Up and Down pass as well, so the box can step through its items without opening the
        // list.
        if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down)
            return false;
        combo->showPopup();
        return true;
    }
};

} // namespace

TFormKul::TFormKul(MasterDataContext &ctx, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TFormKul>()), m_users(ctx.db, userTag(ctx)),
      m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FormKul"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    static const ButtonLook looks[] = {{"AdvGlowButton1", "imgSave", "S"},
                                       {"AdvGlowButton2", "imgKapat", "k", "imgVaz"},
                                       {"AdvGlowButton3", "ImageHelp", "Help"}};
    ApplyButtonLooks(this, looks, ctx.dilName);
    m_kit.applyLanguageDirection(ctx.dilName, DirectionAlign::RightToLeftOnly);
    static const Caption captions[] = {{"AdvGlowButton2", {5}, "Kapat"},
                                       {"AdvGlowButton1", {20}, "Kayıt", CaptionForm::Help},
                                       {"AdvGlowButton3", {4}, "Yardım", CaptionForm::Help}};
    ApplyCaptions(this, ctx.session.StrDil, captions);
    m_ui->Label3->setText(LabelText(ctx, {155, 16}));
    m_ui->Label1->setText(LabelText(ctx, {155, 140}));
    m_ui->Label2->setText(LabelText(ctx, {103}));
    m_ui->ComboBox1->addItems(UserAdmin::rankTexts(ctx.session.StrDil));
    // Box items and ranks are tied by position: item 1 goes through `rankAt(1)` and gives rank 0,
    // so a box left untouched adds an operator.
    m_ui->ComboBox1->setCurrentIndex(UserAdmin::OperatorItem);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TFormKul::SaveClick);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelpButton(ctx, m_ui->AdvGlowButton3, 113);
}

// Defaulted here and not in the header, because the unique_ptr can delete the Ui class only where
// its full definition is included.
TFormKul::~TFormKul() = default;

// Hands the typed texts to `UserAdmin::add`, which trims and checks them, and acts on the outcome.
// Only `Done` closes the dialog; after the other outcomes it stays open for another try.
bool TFormKul::SaveClick()
{
    const int rank = UserAdmin::rankAt(m_ui->ComboBox1->currentIndex());
    const SettingsWriter writer(m_ctx.ini, m_ctx.secrets);
    // The address of the live setting is passed, so the first successful add clears the flag in
    // memory as well as in the settings file.
    const UserAdmin::Result r = m_users.add(m_ui->Edit1->text(), m_ui->Password->text(), rank,
                                            &m_ctx.settings.behaviour.YeniAc, &writer);
    switch (r.outcome) {
    case UserAdmin::Outcome::EmptyName:
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Kulanıcı BOŞ Bırakmayın"));
        return false;
    case UserAdmin::Outcome::EmptyPassword:
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Şifre BOŞ"));
        return false;
    // Both cases empty the password and put the cursor there, but only a name taken with another
    // password shows a message.
    case UserAdmin::Outcome::SameUser:
    case UserAdmin::Outcome::NameTaken:
        if (r.outcome == UserAdmin::Outcome::NameTaken)
            m_ctx.notifier.error(QStringLiteral("HATA"),
                                 QStringLiteral("Bu kullanıcı adı kullanılmaktadır."));
        m_ui->Password->clear();
        m_ui->Password->setFocus();
        return false;
    case UserAdmin::Outcome::Done:
        // `Done` can still carry a text: the user is in the table but the settings file could not
        // be written. The message is shown and the dialog closes as a success, since a second try
        // would meet the user just added.
        if (!r.error.isEmpty())
            m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        Yapildi = true;
        accept();
        return true;
    // `WriteFailed` brings a text to show; `LookupFailed` comes without one, so nothing is shown
    // here.
    default:
        if (!r.error.isEmpty())
            m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return false;
    }
}

// The groups are copied into `m_groups`, so the names offered stay those of the moment of opening,
// even if the list reloads its own groups meanwhile.
TDelDlg1::TDelDlg1(MasterDataContext &ctx, const UserAdmin::Groups &groups, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TDelDlg1>()), m_users(ctx.db, userTag(ctx)),
      m_groups(groups), m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("DelDlg1"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    static const ButtonLook looks[] = {{"AdvGlowButton4", "imgKapat", "K", "imgVaz"},
                                       {"AdvToolButton1", "ImageSil_k", "sil"}};
    ApplyButtonLooks(this, looks, ctx.dilName);
    const bool rtl = IsRightToLeftLanguage(ctx.dilName);
    m_ui->Label1->setText(rtl ? QStringLiteral(": ") + ctx.session.dil({155, 140})
                              : ctx.session.dil({155, 140}) + QStringLiteral(" :"));
    m_ui->Label1->setAlignment(rtl ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    m_ui->CBox1->addItems(UserAdmin::rankTexts(ctx.session.StrDil));
    m_ui->CBox1->setCurrentIndex(-1);
    // Operators are listed while no rank is chosen. This agrees with `DeleteClick`, where index -1
    // also yields rank 0.
    m_ui->xpComboBox1->addItems(m_groups.operators);
    m_ui->xpComboBox1->setCurrentIndex(-1);
    // One filter serves both boxes; the dialog is its parent and deletes it.
    auto *filter = new ChoiceOnly(this);
    m_ui->CBox1->installEventFilter(filter);
    m_ui->xpComboBox1->installEventFilter(filter);
    // Refills the names whenever the rank changes, so that name and rank sent to the delete belong
    // together. Without a rank the name box stays empty.
    connect(m_ui->CBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_ui->xpComboBox1->clear();
        if (index < 0)
            return;
        m_ui->xpComboBox1->addItems(UserAdmin::rankAt(index) == UserAdmin::ManagerRank ? m_groups.managers
                                                                                       : m_groups.operators);
    });
    connect(m_ui->AdvToolButton1, &QPushButton::clicked, this, &TDelDlg1::DeleteClick);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QDialog::reject);
}

TDelDlg1::~TDelDlg1() = default;

// Deletes by the name shown and the rank taken from the item's position, then closes or stays open
// according to the outcome.
void TDelDlg1::DeleteClick()
{
    const int rank = UserAdmin::rankAt(m_ui->CBox1->currentIndex());
    const UserAdmin::Result r = m_users.remove(m_ui->xpComboBox1->currentText(), rank);
    switch (r.outcome) {
    case UserAdmin::Outcome::NotFound:
        // The user has gone since the list was read, so the list is refreshed before this dialog
        // closes. The callback is optional, and calling an empty std::function would throw.
        if (reloadList)
            reloadList();
        reject();
        return;
    case UserAdmin::Outcome::Done:
        // Tells the list dialog to reload once this one has returned.
        m_ctx.session.Pass = true;
        accept();
        return;
    case UserAdmin::Outcome::WriteFailed:
        m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return;
    default:
        return; // the read failed (logged): the dialog stays open
    }
}

TN1Dlg::TN1Dlg(MasterDataContext &ctx, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TN1Dlg>()), m_users(ctx.db, userTag(ctx)),
      m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("N1Dlg"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Set as a default that can be replaced after construction: the button handlers look it up at
    // each click.
    execDialog = [](QDialog *d) { return d->exec(); };
    static const ButtonLook looks[] = {{"AdvGlowButton4", "imgKapat", "K", "imgVaz"},
                                       {"AdvGlowButton3", "ImageSil", "Sil", "ImageSil_k"},
                                       {"AdvGlowButton10", "Image_Update", "Ac"},
                                       {"AdvGlowButton1", "ImageHelp", "Help"}};
    ApplyButtonLooks(this, looks, ctx.dilName);
    static const Caption captions[] = {{"N1Dlg", {155, 126}, "Authorized Staff"},
                                       {"AdvGlowButton3", {11}, "&Sil"},
                                       {"AdvGlowButton10", {88}, "&Ekle"},
                                       {"AdvGlowButton4", {5}, "&Kapat"},
                                       {"AdvGlowButton1", {4}, "Yardım", CaptionForm::Help}};
    ApplyCaptions(this, ctx.session.StrDil, captions);
    m_ui->ComboBox1->hide();
    m_ui->ComboBox4->hide();
    m_ui->TreeView1->setHeaderHidden(true);
    m_ui->TreeView1->setIndentation(25);
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &TN1Dlg::SpeedButton1Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelpButton(ctx, m_ui->AdvGlowButton1, 112);
    // The list is reloaded whether or not a user was added. The dialog lives on the stack, so
    // `execDialog` has to block until it is finished.
    connect(m_ui->AdvGlowButton10, &QPushButton::clicked, this, [this] {
        TFormKul add(m_ctx, this);
        add.setWindowTitle(m_ctx.session.dil({189, 155, 126}));
        execDialog(&add);
        SpeedButton1Click();
    });
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, [this] {
        // Cleared first, because a true left from an earlier delete would look like a success of
        // this one.
        m_ctx.session.Pass = false;
        TDelDlg1 del(m_ctx, m_groups, this);
        del.reloadList = [this] { SpeedButton1Click(); };
        execDialog(&del);
        if (m_ctx.session.Pass)
            SpeedButton1Click();
    });
    SpeedButton1Click();
}

TN1Dlg::~TN1Dlg() = default;

// Reads the groups anew and rebuilds the hidden boxes and the tree from them.
void TN1Dlg::SpeedButton1Click()
{
    const std::optional<UserAdmin::Groups> groups = m_users.groups();
    // A failed read returns before anything is cleared, so the previous list stays on screen.
    if (!groups)
        return;
    m_groups = *groups;
    m_ui->ComboBox1->clear();
    m_ui->ComboBox1->addItems(m_groups.managers);
    m_ui->ComboBox4->clear();
    m_ui->ComboBox4->addItems(m_groups.operators);
    QTreeWidget *tree = m_ui->TreeView1;
    tree->clear();
    // Adds one top item with a child for each name. The tree owns the items through their parents,
    // and `clear` above deletes those of the previous load.
    const auto branch = [tree](const QString &title, const QStringList &names, QStyle::StandardPixmap icon) {
        auto *root = new QTreeWidgetItem(tree, {title});
        root->setIcon(0, tree->style()->standardIcon(icon));
        for (const QString &name : names) {
            auto *item = new QTreeWidgetItem(root, {name});
            item->setIcon(0, tree->style()->standardIcon(icon));
        }
    };
    branch(m_ctx.session.dil(83), m_groups.managers, QStyle::SP_DirHomeIcon);
    branch(m_ctx.session.dil(115), m_groups.operators, QStyle::SP_FileIcon);
    // Has to come after both branches are filled, as new items start collapsed.
    tree->expandAll();
}
