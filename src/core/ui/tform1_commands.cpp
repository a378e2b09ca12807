// The main window's commands and the rules by which it hosts the other windows.
#include "stationsettings.h"
#include "tabnavigation.h"
#include "tform1.h"
#include "typedvalues.h"
#include "ui_tform1.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The windows whose commands fold the navigation bar first while `MenuKapat` is on: every time
// they are opened, or only when they are created (customers, products). The entry window, the
// windows without a tab and the dialogs leave the bar as it is.
enum class Collapse
{
    Always,
    OnCreation,
};
const QHash<QString, Collapse> kCollapsingWindows = {
    {QStringLiteral("C1Dlg"), Collapse::Always},
    {QStringLiteral("SabitDlg"), Collapse::Always},
    {QStringLiteral("RDlg_New"), Collapse::Always},
    {QStringLiteral("G2Dlg"), Collapse::Always},
    {QStringLiteral("M1Dlg"), Collapse::Always},
    {QStringLiteral("MDlg"), Collapse::Always},
    {QStringLiteral("YorumTanim_Form"), Collapse::OnCreation},
    {QStringLiteral("CinsForm"), Collapse::OnCreation}};

// Width of the folded bar: its pictures and the bar's margins.
constexpr int CollapsedNavBarWidth = 52;

} // namespace

void TForm1::bindCommand(const QString &command, std::function<void()> handler)
{
    if (QAction *a = action(command)) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [handler] { handler(); });
    } else if (QToolButton *b = navButton(command)) {
        b->setEnabled(true);
        connect(b, &QToolButton::clicked, this, [handler] { handler(); });
    }
}

void TForm1::registerChildWindow(const QString &name, const QStringList &commands, ChildWindowSpec spec)
{
    m_childSpecs.insert(name, std::move(spec));
    for (const QString &command : commands)
        bindCommand(command, [this, name] { openChild(name); });
}

QString TForm1::commandText(const QString &command) const
{
    if (const QAction *a = action(command))
        return a->text();
    if (const QToolButton *b = navButton(command))
        return b->text();
    return {};
}

bool TForm1::managerGate()
{
    if (m_session.StaffKul == 3)
        return true;
    if (m_hooks.refusalToast)
        m_hooks.refusalToast(panelText(StatusPanel::UserName) + QStringLiteral(" HATALI GIRIŞ"));
    return false;
}

QWidget *TForm1::openChild(const QString &name)
{
    const auto spec = m_childSpecs.constFind(name);
    if (spec == m_childSpecs.cend())
        return nullptr;
    if (spec->managerOnly && !managerGate())
        return nullptr;
    if (m_session.MenuKapat) {
        const auto rule = kCollapsingWindows.constFind(name);
        if (rule != kCollapsingWindows.cend() && (*rule == Collapse::Always || !m_children.value(name)))
            setNavBarCollapsed(true);
    }
    if (spec->prepare)
        spec->prepare();
    if (QWidget *existing = m_children.value(name)) {
        existing->showNormal();
        if (spec->asTab)
            m_ui->AdvOfficeMDITabSet1->setCurrentIndex(tabIndexOf(existing));
        else
            existing->raise();
        return existing;
    }
    QWidget *window = spec->create();
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    LetTabReachEveryControl(window);
    m_children.insert(name, window);
    m_openOrder.removeAll(name);
    m_openOrder.append(name);
    hostWindow(window, spec->asTab);
    if (spec->created)
        spec->created(window);
    return window;
}

void TForm1::reopenInLanguage()
{
    // One rule for every window: after a language switch an open window is opened again, so that
    // all of it (captions, grids, direction) speaks the new language; what the operator typed or
    // chose goes back into it once it has loaded.
    struct Reopen
    {
        QString name;
        TypedValues typed;
    };
    QList<Reopen> reopen;
    const QWidget *shown = currentChild();
    QString shownName;
    for (const QString &name : std::as_const(m_openOrder)) {
        QPointer<QWidget> window = m_children.value(name);
        if (!window)
            continue;
        const TypedValues typed = CaptureTypedValues(window);
        if (window == shown)
            shownName = name;
        if (!window->close())
            continue; // a window that refuses to close keeps its language
        delete window.data();
        reopen.append({name, typed});
    }
    for (const Reopen &r : std::as_const(reopen)) {
        if (QWidget *window = openChild(r.name))
            RestoreTypedValuesWhenLoaded(window, r.typed);
    }
    if (QWidget *window = m_children.value(shownName); window && tabIndexOf(window) >= 0)
        m_ui->AdvOfficeMDITabSet1->setCurrentIndex(tabIndexOf(window));
}

bool TForm1::closeChild(const QString &name)
{
    QWidget *window = m_children.value(name);
    if (!window)
        return false;
    window->close();
    return true;
}

void TForm1::bindStandardCommands()
{
    bindCommand(QStringLiteral("KullancnDetr1"), [this] {
        setPanelText(StatusPanel::UserName, QString());
        if (m_hooks.changeUser)
            m_hooks.changeUser();
        setPanelText(StatusPanel::UserName, m_session.LoggedUserName);
    });
    // Printer setup: the chosen printer becomes the ticket printer (SeciliYazici) at once and
    // for the next starts.
    bindCommand(QStringLiteral("YazcAyar2"), [this] {
        const QString name = m_hooks.choosePrinter ? m_hooks.choosePrinter() : QString();
        if (name.isEmpty())
            return;
        m_settings.ticketPrint.SeciliYazici = name;
        if (m_hooks.storePrinter && !m_hooks.storePrinter(name) && m_hooks.errorToast)
            m_hooks.errorToast(QStringLiteral("HATA"),
                               QStringLiteral("Yazıcı seçimi kaydedilemedi: ayar dosyası yazılamadı."), true);
        showPrinterPanels();
    });
}

void TForm1::showBackgroundPicture(const QString &path)
{
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull()) {
        m_ui->Image1->setPixmap(QPixmap());
        m_ui->Image1->setText(QStringLiteral("<h1 style='color:#8090a0'>Tovrelt3</h1>"));
        return;
    }
    m_ui->Image1->setPixmap(picture.scaled(m_ui->Image1->size().expandedTo(QSize(320, 240)),
                                           Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TForm1::setPanelProgress(int value, int maximum)
{
    QLabel *label = panel(StatusPanel::Version);
    if (!label)
        return;
    if (maximum <= 0) {
        delete m_panelProgress;
        label->show();
        return;
    }
    auto *bar = qobject_cast<QProgressBar *>(m_panelProgress.data());
    if (!bar) {
        bar = new QProgressBar(label->parentWidget());
        bar->setObjectName(QStringLiteral("StatusBar1_Progress16"));
        bar->setTextVisible(false);
        bar->setGeometry(label->geometry());
        m_panelProgress = bar;
    }
    label->hide();
    bar->setRange(0, maximum);
    bar->setValue(value);
    bar->show();
}

void TForm1::showDeviceChoice()
{
    // The captions that only some devices change go back to their language captions first, so
    // that none of the previous device's stays.
    m_ui->Kamera1->setTitle(QLatin1Char('&') + m_session.dil(23));
    if (QAction *show = action(QStringLiteral("IPKameraGster1")))
        show->setText(QLatin1Char('&') + m_session.dil({23, 75}));
    applyDeviceCaptions();
}

void TForm1::buildNavBarToggle()
{
    m_navBarToggle = new QToolButton(m_ui->AdvNavBar1);
    m_navBarToggle->setObjectName(QStringLiteral("AdvNavBar1_Toggle"));
    m_navBarToggle->setAutoRaise(true);
    m_navBarToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_navBarToggle->setFocusPolicy(Qt::NoFocus);
    if (auto *column = qobject_cast<QBoxLayout *>(m_ui->AdvNavBar1->layout()))
        column->insertWidget(0, m_navBarToggle);
    connect(m_navBarToggle, &QToolButton::clicked, this, [this] { setNavBarCollapsed(!m_navBarCollapsed); });
    showNavBarToggle();
}

void TForm1::showNavBarToggle()
{
    if (m_navBarToggle == nullptr)
        return;
    // The arrow points the way the bar moves: towards its own edge to fold, away to open.
    const bool towardsLeft = m_navBarCollapsed == isRightToLeft();
    m_navBarToggle->setArrowType(towardsLeft ? Qt::LeftArrow : Qt::RightArrow);
}

void TForm1::setNavBarCollapsed(bool collapsed)
{
    QWidget *bar = m_ui->AdvNavBar1;
    if (m_navBarWidth == 0)
        m_navBarWidth = bar->maximumWidth();
    m_navBarCollapsed = collapsed;
    const int width = collapsed ? CollapsedNavBarWidth : m_navBarWidth;
    bar->setMinimumWidth(width);
    bar->setMaximumWidth(width);
    // Folded, a button shows its picture alone; its hint and its accelerator stay.
    for (QToolButton *button : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (button != m_navBarToggle)
            button->setToolButtonStyle(collapsed ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    }
    showNavBarToggle();
    FormResize();
}
