#include "tform1.h"

#include "accelerators.h"
#include "buttonpicture.h"
#include "statushtml.h"
#include "tanaekran.h"
#include "tscrolltext.h"
#include "ttrayi.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Status bar panel widths that the layout fixes; the others share the rest.
const QHash<int, int> kPanelWidths = {{0, 100}, {1, 5}, {2, 24}, {3, 100}, {13, 22}, {16, 50}};

// Design captions of the status panels that have one.
const QHash<int, QString> kPanelCaptions = {{4, QStringLiteral("Çıkış Fiş No :")},
                                            {6, QStringLiteral("Giriş Fiş No :")},
                                            {8, QStringLiteral("Veri Tabanı:")}};

// A status bar panel that asks for its design width but gives way down to its contents.
class StatusPanel final : public QFrame
{
public:
    StatusPanel(int designWidth, QWidget *parent) : QFrame(parent), m_designWidth(designWidth) {}

    QSize sizeHint() const override
    {
        QSize size = QFrame::sizeHint();
        size.setWidth(std::max(size.width(), m_designWidth));
        return size;
    }

private:
    int m_designWidth;
};

QTimer *makeTimer(QObject *owner, const char *name, int interval)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

TForm1::TForm1(const AppPaths &paths, StationSettings &settings, IniFile &ini, Session &session,
               ErrorLog &log, TAnaEkran *anaEkran, MainWindowHooks hooks, QWidget *parent)
    : QMainWindow(parent), m_paths(paths), m_settings(settings), m_ini(ini), m_session(session), m_log(log),
      m_anaEkran(anaEkran), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Form1"));
    resize(1198, 575);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    AdvNavBar1 = new QWidget(central);
    AdvNavBar1->setObjectName(QStringLiteral("AdvNavBar1"));
    row->addWidget(AdvNavBar1);

    auto *right = new QVBoxLayout;
    AdvOfficeMDITabSet1 = new QTabWidget(central);
    AdvOfficeMDITabSet1->setObjectName(QStringLiteral("AdvOfficeMDITabSet1"));
    AdvOfficeMDITabSet1->setDocumentMode(true);
    AdvOfficeMDITabSet1->setTabsClosable(true);
    connect(AdvOfficeMDITabSet1, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (QWidget *w = AdvOfficeMDITabSet1->widget(index))
            w->close();
    });
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setText(QStringLiteral("<h1 style='color:#8090a0'>Tovrelt3</h1>"));
    Image1->hide();
    right->addWidget(AdvOfficeMDITabSet1, 1);
    right->addWidget(Image1, 1);
    ScrollText1 = new TScrollText(central);
    ScrollText1->setObjectName(QStringLiteral("ScrollText1"));
    ScrollText1->setFixedHeight(22);
    ScrollText1->setTextStyle(TScrollText::TextStyle::Shadow);
    ScrollText1->setSteps(290);
    ScrollText1->setSpeed(150);
    ScrollText1->setColor(QColor(0, 0, 128));
    QFont marqueeFont(QStringLiteral("Arial"));
    marqueeFont.setBold(true);
    marqueeFont.setPixelSize(13);
    ScrollText1->setTextFont(marqueeFont);
    ScrollText1->setTextColor(Qt::yellow);
    ScrollText1->setText(QStringLiteral("Tovrelt3 Kantar Programı"));
    ScrollText1->scrollStop(); // started once the window has started
    right->addWidget(ScrollText1);
    row->addLayout(right, 1);
    setCentralWidget(central);
    AdvOfficeMDITabSet1->hide();

    TrayI1 = new TTrayI(this);
    TrayI1->setIcon(QApplication::windowIcon());
    TrayI1->setToolTip(QStringLiteral("Tovrelt3 Kantar Programı"));
    TrayI1->setActive(true);

    buildMenus();
    buildNavigationBar();
    buildStatusBar();
    bindStandardCommands();
    applyAccelerators();

    // The entry and exit commands answer the keys their captions name.
    for (const auto &[key, command] : {std::pair{Qt::Key_F2, "AraGiri1"}, std::pair{Qt::Key_F3, "Arak1"}}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setObjectName(QStringLiteral("Shortcut_") + QLatin1String(command));
        connect(shortcut, &QShortcut::activated, this, [this, name = QLatin1String(command)] {
            if (QAction *a = action(name); a && a->isEnabled())
                a->trigger();
        });
    }
    buildWebLinks();

    Timer2 = makeTimer(this, "Timer2", 100);
    Timer1 = makeTimer(this, "Timer1", 300);
    TimerHalt = makeTimer(this, "TimerHalt", 500);
    Timer_TB = makeTimer(this, "Timer_TB", 100);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(TimerHalt, &QTimer::timeout, this, &TForm1::TimerHaltTimer);
    connect(Timer_TB, &QTimer::timeout, this, [this] {
        Timer_TB->stop();
        m_session.Olmasin = false;
    });
}

TForm1::~TForm1()
{
    // The hosted windows go first, while the main window is still whole (their close handlers
    // and the tab area's bookkeeping use it).
    for (const QPointer<QWidget> &window : std::as_const(m_children))
        delete window.data();
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

QAction *TForm1::addAction(QMenu *menu, const QString &name, const QString &caption)
{
    auto *action = menu->addAction(caption);
    action->setObjectName(name);
    m_actions.insert(name, action);
    return action;
}

void TForm1::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("AdvMainMenu1"));

    QMenu *dosya = bar->addMenu(QStringLiteral("&Dosya"));
    dosya->setObjectName(QStringLiteral("Dosya1"));
    addAction(dosya, QStringLiteral("MakerInfo1"), QStringLiteral("&Program"));
    addAction(dosya, QStringLiteral("ProgramHaknda2"), QStringLiteral("&Program Hakkinda"));
    addAction(dosya, QStringLiteral("antm2"), QStringLiteral("&Tanitim"));
    addAction(dosya, QStringLiteral("Update3"), QStringLiteral("&Program Güncelle (Update)"));
    addAction(dosya, QStringLiteral("Yardm1"), QStringLiteral("&Yardim"));
    dosya->addSeparator();
    connect(addAction(dosya, QStringLiteral("Kapat1"), QStringLiteral("&Kapat")), &QAction::triggered, this,
            &QWidget::close);

    QMenu *ayar = bar->addMenu(QStringLiteral("&Ayar"));
    ayar->setObjectName(QStringLiteral("Ayar1"));
    ProgramDiliLanguage1 = ayar->addMenu(QStringLiteral("&Program Dili (Language)"));
    ProgramDiliLanguage1->setObjectName(QStringLiteral("ProgramDiliLanguage1"));
    auto *languages = new QActionGroup(this);
    for (const auto &[name, caption] :
         {std::pair{"Dil_TR", "Türkçe"}, std::pair{"Dil_EN", "English"}, std::pair{"Dil_AZ", "Azərbaycan"},
          std::pair{"Dil_RS", "Русский"}, std::pair{"Dil_AR", "العربية"}, std::pair{"Dil_FA", "فارسی"}}) {
        QAction *a = addAction(ProgramDiliLanguage1, QLatin1String(name), QString::fromUtf8(caption));
        a->setCheckable(true);
        languages->addAction(a);
    }
    QMenu *port = ayar->addMenu(QStringLiteral("&Tartı Portu"));
    port->setObjectName(QStringLiteral("artPortu1"));
    addAction(port, QStringLiteral("CPR2"), QStringLiteral("CPR"));
    addAction(port, QStringLiteral("Setup3"), QStringLiteral("Setup"));
    addAction(ayar, QStringLiteral("YazcAyar2"), QStringLiteral("Yazici Ayari"));
    addAction(ayar, QStringLiteral("FiAyar2"), QStringLiteral("Fis Ayari"));
    addAction(ayar, QStringLiteral("WindowsAyar1"), QStringLiteral("Genel &Ayar"));
    addAction(ayar, QStringLiteral("WinAygitGoster1"), QStringLiteral("Win Aygit Goster"));
    ayar->addSeparator();
    addAction(ayar, QStringLiteral("A1"), QStringLiteral("A"));
    addAction(ayar, QStringLiteral("B1"), QStringLiteral("B"));
    addAction(ayar, QStringLiteral("C1"), QStringLiteral("C"));

    QMenu *tarti = bar->addMenu(QStringLiteral("&Tartım"));
    tarti->setObjectName(QStringLiteral("Tartim1"));
    addAction(tarti, QStringLiteral("AraGiri1"), QStringLiteral("Araç &Giriş [F2]"));
    addAction(tarti, QStringLiteral("Arak1"), QStringLiteral("Araç &Çıkış [F3]"));
    addAction(tarti, QStringLiteral("eridekiAralar1"), QStringLiteral("&Içerideki Araçlar"));
    addAction(tarti, QStringLiteral("Ara1"), QStringLiteral("&Sabit Daralı"));
    addAction(tarti, QStringLiteral("ManualYazdrma1"), QStringLiteral("&Manual Yazdirma"));
    addAction(tarti, QStringLiteral("Rapor1"), QStringLiteral("Sevk &Rapor"));

    QMenu *stok = bar->addMenu(QStringLiteral("&Stok"));
    stok->setObjectName(QStringLiteral("Stok1"));
    addAction(stok, QStringLiteral("StokGiri1"), QStringLiteral("Stok Giris"));
    addAction(stok, QStringLiteral("StokRapor1"), QStringLiteral("Stok Rapor"));

    Kamera1 = bar->addMenu(QStringLiteral("&Kamera"));
    Kamera1->setObjectName(QStringLiteral("Kamera1"));
    addAction(Kamera1, QStringLiteral("IPKameraGster1"), QStringLiteral("Kamera Göster"));

    QMenu *tanim = bar->addMenu(QStringLiteral("&Tanımlar"));
    tanim->setObjectName(QStringLiteral("anmlar1"));
    addAction(tanim, QStringLiteral("GenelTanmlar1"), QStringLiteral("&Genel Tanimlar"));
    addAction(tanim, QStringLiteral("MteriTanm1"), QStringLiteral("&Müsteri Tanimi"));
    addAction(tanim, QStringLiteral("rnTanm1"), QStringLiteral("Ürün Tanimi"));
    tanim->addSeparator();
    addAction(tanim, QStringLiteral("KullancTanm1"), QStringLiteral("&Kullanici Tanimi"));
    addAction(tanim, QStringLiteral("KullancListes1"), QStringLiteral("Kullanici Listesi"));
    addAction(tanim, QStringLiteral("KullancnDetr1"), QStringLiteral("Kullanicini Degistir"));

    // Commands whose windows are not part of this build stay disabled.
    for (QAction *a : std::as_const(m_actions))
        if (!a->objectName().startsWith(QLatin1String("Dil_")) && a->objectName() != QLatin1String("Kapat1"))
            a->setEnabled(false);
}

QToolButton *TForm1::addNavButton(QVBoxLayout *layout, const QString &name, const QString &caption)
{
    auto *button = new QToolButton(AdvNavBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(64);
    button->setIconSize(QSize(32, 32));
    button->setEnabled(false);
    layout->addWidget(button);
    m_navButtons.insert(name, button);
    return button;
}

void TForm1::buildNavigationBar()
{
    auto *layout = new QVBoxLayout(AdvNavBar1);
    layout->setContentsMargins(4, 4, 4, 4);
    AdvNavBar1->setFixedWidth(150);
    addNavButton(layout, QStringLiteral("AdvGlowButton7"), QStringLiteral("Araç &Giriş [F2]"));
    addNavButton(layout, QStringLiteral("AdvGlowButton6"), QStringLiteral("Araç &Çıkış [F3]"));
    addNavButton(layout, QStringLiteral("AdvGlowButton4"), QStringLiteral("&Sabit Daralı"));
    addNavButton(layout, QStringLiteral("AdvGlowButton8"), QStringLiteral("  Sevk &Rapor  "));
    addNavButton(layout, QStringLiteral("ButtonT"), QStringLiteral("&Tanımlar"));
    addNavButton(layout, QStringLiteral("AdvGlowButton10"), QStringLiteral("  Genel &Ayar  "));
    addNavButton(layout, QStringLiteral("AdvGlowButton2"), QStringLiteral(" &Dil"));
    layout->addStretch(1);
    addNavButton(layout, QStringLiteral("AdvGlowButton1"), QStringLiteral("Yardım"));
    QToolButton *close =
        addNavButton(layout, QStringLiteral("AdvGlowButtonKapat"), QStringLiteral(" &Kapat"));
    close->setEnabled(true);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
}

void TForm1::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Seventeen panels share one line: a point smaller than the window's text, as the old
    // interface had, lets them show their texts whole on a common screen.
    QFont small = bar->font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
    bar->setFont(small);
    for (int i = 0; i < 17; ++i) {
        // A panel is a sunken frame holding its picture (shown once one is set) and its text,
        // so that a panel with both keeps both.
        auto *frame = new StatusPanel(kPanelWidths.value(i), bar);
        frame->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i));
        frame->setAutoFillBackground(true);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Sunken);
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(1, 0, 1, 0);
        row->setSpacing(3);
        auto *picture = new QLabel(frame);
        picture->setObjectName(QStringLiteral("Picture"));
        picture->hide();
        auto *label = new QLabel(frame);
        label->setObjectName(QStringLiteral("Text"));
        label->setTextFormat(Qt::RichText);
        row->addWidget(picture);
        row->addWidget(label, 1);
        // Picture panels and the spacer keep their design width; a text panel gives way down to
        // its text when the screen is too narrow for every design width.
        if (i == 1 || i == 2 || i == 13)
            frame->setMinimumWidth(kPanelWidths.value(i));
        bar->addWidget(frame, i == 11 ? 1 : 0); // the device panel takes the spare room
        m_panels.insert(i, label);
        setPanelText(i, kPanelCaptions.value(i));
    }
    // The version panel is written white: it sits on a dark ground of its own.
    m_panelGrounds.insert(16, QColor(40, 60, 90));
    setPanelText(16, QString());
}

QString TForm1::panelText(int index) const
{
    return m_panelTexts.value(index);
}

void TForm1::setPanelText(int index, const QString &text)
{
    QLabel *label = m_panels.value(index);
    if (!label)
        return;
    m_panelTexts.insert(index, text);
    const StatusHtml html = convertStatusHtml(text);
    label->setText(html.richText);
    // A panel is never squeezed narrower than its text; where the screen is too narrow for all of
    // them, the text is still there as the panel's hint.
    label->setMinimumWidth(text.isEmpty() ? 0 : label->sizeHint().width());
    label->setVisible(!text.isEmpty()); // a picture panel gives its picture the room
    label->setToolTip(text.isEmpty() ? QString()
                                     : QTextDocumentFragment::fromHtml(html.richText).toPlainText());
    QWidget *frame = label->parentWidget();
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, html.background.isValid()
                                       ? html.background
                                       : m_panelGrounds.value(index, palette().color(QPalette::Window)));
    frame->setPalette(pal);
}

void TForm1::setPanelImage(int index, int imageIndex)
{
    // Pictures of the status bar's image list: the rank (0 manager, 3 operator), the scale port
    // (33), saving with the ticket on (23) or off (17).
    static const QHash<int, const char *> pictures = {
        {0, "settings"}, {3, "scale"}, {33, "connect"}, {23, "save"}, {17, "print"}};
    m_panelImages.insert(index, imageIndex);
    QLabel *label = m_panels.value(index);
    if (!label)
        return;
    label->setProperty("imageIndex", imageIndex);
    auto *picture = label->parentWidget()->findChild<QLabel *>(QStringLiteral("Picture"));
    const char *name = pictures.value(imageIndex);
    picture->setPixmap(name ? ButtonPicture::action(QLatin1String(name)).icon().pixmap(16, 16) : QPixmap());
    picture->setVisible(name != nullptr);
}

QLabel *TForm1::panelPicture(int index) const
{
    QLabel *label = m_panels.value(index);
    return label ? label->parentWidget()->findChild<QLabel *>(QStringLiteral("Picture")) : nullptr;
}

int TForm1::panelImage(int index) const
{
    return m_panelImages.value(index, -1);
}

void TForm1::hostWindow(QWidget *window, bool asTab)
{
    // A tab whose window closes goes with it; the tab bar shows the window's title.
    connect(window, &QWidget::windowTitleChanged, this, [this, window](const QString &title) {
        const int i = AdvOfficeMDITabSet1->indexOf(window);
        if (i >= 0)
            AdvOfficeMDITabSet1->setTabText(i, title);
    });
    if (asTab) {
        Image1->hide();
        AdvOfficeMDITabSet1->show();
        int index = AdvOfficeMDITabSet1->indexOf(window);
        if (index < 0)
            index = AdvOfficeMDITabSet1->addTab(window, window->windowTitle());
        AdvOfficeMDITabSet1->setCurrentIndex(index);
        connect(window, &QObject::destroyed, this, [this] {
            if (AdvOfficeMDITabSet1->count() == 0) {
                AdvOfficeMDITabSet1->hide();
                Image1->show();
            }
        });
    } else {
        window->setParent(this, Qt::Window);
        window->show();
        window->raise();
    }
}

void TForm1::applyAccelerators()
{
    // Alt and a letter must reach one command: the navigation buttons and the menu bar share the
    // window, the items of each menu share their menu. The commands of the bar come first.
    QList<std::function<void(const QString &)>> setters;
    QStringList captions;
    for (QToolButton *button : AdvNavBar1->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        captions << button->text();
        setters << [button](const QString &text) { button->setText(text); };
    }
    const QList<QAction *> menus = menuBar()->actions();
    for (QAction *menu : menus) {
        captions << menu->text();
        setters << [menu](const QString &text) { menu->setText(text); };
    }
    auto apply = [](const QStringList &texts, const QList<std::function<void(const QString &)>> &set) {
        const QStringList unique = assignUniqueAccelerators(texts);
        for (qsizetype i = 0; i < unique.size(); ++i)
            if (unique.at(i) != texts.at(i))
                set.at(i)(unique.at(i));
    };
    apply(captions, setters);
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        QStringList items;
        QList<std::function<void(const QString &)>> itemSetters;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            items << a->text();
            itemSetters << [a](const QString &text) { a->setText(text); };
        }
        apply(items, itemSetters);
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program: the weighing windows and the devices are closed
    // first, then the event loop ends normally (nothing is saved here).
    m_ending = true;
    keyboardBackToTurkish();
    if (m_hooks.shutdownDevices)
        m_hooks.shutdownDevices();
    while (AdvOfficeMDITabSet1->count() > 0) {
        QWidget *w = AdvOfficeMDITabSet1->widget(0);
        AdvOfficeMDITabSet1->removeTab(0);
        delete w;
    }
    Q_EMIT programEnding();
    event->accept();
    QCoreApplication::exit(0);
}
