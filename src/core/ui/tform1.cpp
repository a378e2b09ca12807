#include "tform1.h"
#include "ui_tform1.h"

#include "accelerators.h"
#include "buttonpicture.h"
#include "statushtml.h"
#include "tanaekran.h"
#include "tscrolltext.h"
#include "ttrayi.h"
#include "windowkit.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>

#include <QVBoxLayout>
#include <algorithm>

namespace {

// Status bar panel widths that the layout fixes; the others share the rest.
const QHash<StatusPanel, int> kPanelWidths = {{StatusPanel::Blank, 100},         {StatusPanel::Spacer, 5},
                                              {StatusPanel::RankPicture, 24},    {StatusPanel::UserName, 100},
                                              {StatusPanel::ScalePortState, 22}, {StatusPanel::Version, 50}};

// Design captions of the status panels that have one.
const QHash<StatusPanel, QString> kPanelCaptions = {
    {StatusPanel::ExitTicketLabel, QStringLiteral("Çıkış Fiş No :")},
    {StatusPanel::EntryTicketLabel, QStringLiteral("Giriş Fiş No :")},
    {StatusPanel::DatabaseLabel, QStringLiteral("Veri Tabanı:")}};

// A status bar panel that asks for its design width but gives way down to its contents.
class PanelFrame final : public QFrame
{
public:
    PanelFrame(int designWidth, QWidget *parent) : QFrame(parent), m_designWidth(designWidth) {}

    QSize sizeHint() const override
    {
        QSize size = QFrame::sizeHint();
        size.setWidth(std::max(size.width(), m_designWidth));
        return size;
    }

private:
    int m_designWidth;
};

// A panel's text: whole where there is room; where the screen is too narrow for every panel it
// gives way, drawn cut short with "…" in its own colours; the label keeps the whole text, and the
// panel's hint shows it.
class PanelLabel final : public QLabel
{
public:
    explicit PanelLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::RichText); }

    void setPanelText(const QString &richText)
    {
        setText(richText);
        m_whole = QLabel::sizeHint();
        updateGeometry();
        fit();
    }

    QSize sizeHint() const override { return m_whole.isValid() ? m_whole : QLabel::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        QSize size = sizeHint();
        size.setWidth(std::min(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("WW…"))));
        return size;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (m_cut == nullptr) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QRect room = contentsRect();
        painter.translate(room.left(), room.top() + (room.height() - int(m_cut->size().height())) / 2);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
        m_cut->documentLayout()->draw(&painter, context);
    }

private:
    std::unique_ptr<QTextDocument> document() const
    {
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentMargin(0);
        document->setDefaultFont(font());
        document->setHtml(text());
        return document;
    }

    void fit()
    {
        m_cut.reset();
        setProperty("shownText", QString());
        if (text().isEmpty() || width() >= m_whole.width())
            return;
        // Letters come off the end of the text (its formatting stays) until it fits with "…".
        const int room = contentsRect().width() - 2 * margin();
        const int letters = document()->characterCount() - 1;
        for (int keep = letters - 1; keep >= 0; --keep) {
            std::unique_ptr<QTextDocument> cut = document();
            QTextCursor cursor(cut.get());
            cursor.setPosition(keep);
            cursor.setPosition(letters, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("…"));
            if (cut->idealWidth() <= room || keep == 0) {
                setProperty("shownText", cut->toPlainText());
                m_cut = std::move(cut);
                break;
            }
        }
        update();
    }

    QSize m_whole;
    std::unique_ptr<QTextDocument> m_cut; // the text as drawn while it does not fit
};

// The tab page of a hosted window: where the work area is smaller than the window needs, the
// window scrolls inside its page instead of widening the main window.
QScrollArea *newTabPage(QWidget *window)
{
    auto *page = new QScrollArea;
    page->setObjectName(window->objectName() + QStringLiteral("_Page"));
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setWidget(window);
    return page;
}

QWidget *windowOfPage(QWidget *page)
{
    const auto *scroll = qobject_cast<QScrollArea *>(page);
    return scroll ? scroll->widget() : page;
}

} // namespace

TForm1::TForm1(const AppPaths &paths, StationSettings &settings, IniFile &ini, Session &session,
               TAnaEkran *anaEkran, MainWindowHooks hooks, QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TForm1>()), m_paths(paths), m_settings(settings),
      m_ini(ini), m_session(session), m_anaEkran(anaEkran), m_hooks(std::move(hooks))
{
    m_ui->setupUi(this);
    connect(m_ui->AdvOfficeMDITabSet1, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (QWidget *w = windowOfPage(m_ui->AdvOfficeMDITabSet1->widget(index)))
            w->close();
    });
    // The marquee: shadowed yellow text on dark blue, started once the window has started.
    TScrollText *marquee = m_ui->ScrollText1;
    marquee->setFixedHeight(22);
    marquee->setTextStyle(TScrollText::TextStyle::Shadow);
    marquee->setSteps(290);
    marquee->setSpeed(150);
    marquee->setColor(QColor(0, 0, 128));
    QFont marqueeFont(QStringLiteral("Arial"));
    marqueeFont.setBold(true);
    marqueeFont.setPixelSize(13);
    marquee->setTextFont(marqueeFont);
    marquee->setTextColor(Qt::yellow);
    marquee->setText(QStringLiteral("Tovrelt3 Kantar Programı"));
    marquee->scrollStop();

    TrayI1 = new TTrayI(this);
    TrayI1->setIcon(QApplication::windowIcon());
    TrayI1->setToolTip(QStringLiteral("Tovrelt3 Kantar Programı"));
    TrayI1->setActive(true);

    setUpMenus();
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
    buildNavBarToggle();

    m_timer2 = AddOneShotTimer(this, "Timer2", 100, [this] { Timer2Timer(); });
    m_timer1 = AddOneShotTimer(this, "Timer1", 300, [this] { Timer1Timer(); });
    m_timerHalt = AddOneShotTimer(this, "TimerHalt", 500, [this] { TimerHaltTimer(); });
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

QAction *TForm1::action(const QString &objectName) const
{
    // The form's commands, then the pop-up's: never an action of a hosted window.
    QAction *found = findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
    if (found == nullptr && PopupMenu1 != nullptr)
        found = PopupMenu1->findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
    return found;
}

QToolButton *TForm1::navButton(const QString &objectName) const
{
    return m_ui->AdvNavBar1->findChild<QToolButton *>(objectName);
}

void TForm1::setUpMenus()
{
    auto *languages = new QActionGroup(this);
    for (QAction *a : m_ui->ProgramDiliLanguage1->actions())
        languages->addAction(a);
    // Commands whose windows are not part of this build stay disabled until they are bound.
    for (QAction *a : findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        const QString name = a->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("Dil_")) && name != QLatin1String("Kapat1"))
            a->setEnabled(false);
    }
    connect(m_ui->Kapat1, &QAction::triggered, this, &QWidget::close);
    connect(m_ui->AdvGlowButtonKapat, &QToolButton::clicked, this, &QWidget::close);
}

void TForm1::buildStatusBar()
{
    QStatusBar *bar = m_ui->StatusBar1;
    // Seventeen panels share one line: a point smaller than the window's text, as the old
    // interface had, lets them show their texts whole on a common screen.
    QFont small = bar->font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
    bar->setFont(small);
    for (int i = 0; i < StatusPanelCount; ++i) {
        const auto id = static_cast<StatusPanel>(i);
        // A panel is a sunken frame holding its picture (shown once one is set) and its text,
        // so that a panel with both keeps both.
        auto *frame = new PanelFrame(kPanelWidths.value(id), bar);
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
        auto *label = new PanelLabel(frame);
        label->setObjectName(QStringLiteral("Text"));
        row->addWidget(picture);
        row->addWidget(label, 1);
        // Picture panels and the spacer keep their design width; a text panel gives way down to
        // its text when the screen is too narrow for every design width.
        if (id == StatusPanel::Spacer || id == StatusPanel::RankPicture || id == StatusPanel::ScalePortState)
            frame->setMinimumWidth(kPanelWidths.value(id));
        bar->addWidget(frame, id == StatusPanel::Device ? 1 : 0); // the device panel takes the spare room
        m_panels.insert(i, label);
        setPanelText(id, kPanelCaptions.value(id));
    }
    // The version panel is written white: it sits on a dark ground of its own.
    m_panelGrounds.insert(statusPanelIndex(StatusPanel::Version), QColor(40, 60, 90));
    setPanelText(StatusPanel::Version, QString());
}

QString TForm1::panelText(StatusPanel panel) const
{
    return m_panelTexts.value(statusPanelIndex(panel));
}

void TForm1::setPanelText(StatusPanel panel, const QString &text)
{
    const int index = statusPanelIndex(panel);
    QLabel *label = m_panels.value(index);
    if (!label)
        return;
    m_panelTexts.insert(index, text);
    const StatusHtml html = convertStatusHtml(text);
    static_cast<PanelLabel *>(label)->setPanelText(html.richText);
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

void TForm1::setPanelImage(StatusPanel panel, int imageIndex)
{
    const int index = statusPanelIndex(panel);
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

QLabel *TForm1::panelPicture(StatusPanel panel) const
{
    QLabel *label = m_panels.value(statusPanelIndex(panel));
    return label ? label->parentWidget()->findChild<QLabel *>(QStringLiteral("Picture")) : nullptr;
}

int TForm1::panelImage(StatusPanel panel) const
{
    return m_panelImages.value(statusPanelIndex(panel), -1);
}

void TForm1::hostWindow(QWidget *window, bool asTab)
{
    // A tab whose window closes goes with it; the tab bar shows the window's title.
    connect(window, &QWidget::windowTitleChanged, this, [this, window](const QString &title) {
        const int i = tabIndexOf(window);
        if (i >= 0)
            m_ui->AdvOfficeMDITabSet1->setTabText(i, title);
    });
    if (asTab) {
        m_ui->Image1->hide();
        m_ui->AdvOfficeMDITabSet1->show();
        int index = tabIndexOf(window);
        if (index < 0) {
            QPointer<QScrollArea> page = newTabPage(window);
            index = m_ui->AdvOfficeMDITabSet1->addTab(page, window->windowTitle());
            connect(window, &QObject::destroyed, this, [this, page] {
                QTabWidget *tabs = m_ui->AdvOfficeMDITabSet1;
                if (page) {
                    const int i = tabs->indexOf(page);
                    if (i >= 0)
                        tabs->removeTab(i);
                    page->deleteLater();
                }
                if (tabs->count() == 0) {
                    tabs->hide();
                    m_ui->Image1->show();
                }
                FormResize();
            });
        }
        m_ui->AdvOfficeMDITabSet1->setCurrentIndex(index);
        FormResize();
    } else {
        // A window without a tab belongs to the main window as its inner windows did: it stays in
        // front of the main window (a tool window of it), never behind it.
        window->setParent(this, Qt::Tool);
        // Left to the window system it opens at the screen's corner, over the menu bar and the
        // navigation: it opens over the middle of the main window, kept on the main window's screen.
        window->adjustSize();
        QRect place(QPoint(0, 0), window->frameGeometry().size());
        place.moveCenter(frameGeometry().center());
        const QRect work = screen()->availableGeometry();
        place.moveLeft(
            std::clamp(place.left(), work.left(), std::max(work.left(), work.right() - place.width() + 1)));
        place.moveTop(
            std::clamp(place.top(), work.top(), std::max(work.top(), work.bottom() - place.height() + 1)));
        window->move(place.topLeft());
        window->show();
        window->raise();
    }
}

int TForm1::tabIndexOf(const QWidget *window) const
{
    const QTabWidget *tabs = m_ui->AdvOfficeMDITabSet1;
    for (int i = 0; i < tabs->count(); ++i)
        if (windowOfPage(tabs->widget(i)) == window)
            return i;
    return -1;
}

QWidget *TForm1::currentChild() const
{
    return windowOfPage(m_ui->AdvOfficeMDITabSet1->currentWidget());
}

QStringList TForm1::childWindowNames() const
{
    QStringList names = m_childSpecs.keys();
    names.sort();
    return names;
}

void TForm1::applyAccelerators()
{
    // Alt and a letter must reach one command: the navigation buttons and the menu bar share the
    // window, the items of each menu share their menu. The commands of the bar come first.
    QList<std::function<void(const QString &)>> setters;
    QStringList captions;
    for (QToolButton *button : m_ui->AdvNavBar1->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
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
    keyboardBackToTurkish();
    if (m_hooks.shutdownDevices)
        m_hooks.shutdownDevices();
    for (const QPointer<QWidget> &window : std::as_const(m_children))
        delete window.data();
    while (m_ui->AdvOfficeMDITabSet1->count() > 0) {
        QWidget *page = m_ui->AdvOfficeMDITabSet1->widget(0);
        m_ui->AdvOfficeMDITabSet1->removeTab(0);
        delete page;
    }
    Q_EMIT programEnding();
    event->accept();
    QCoreApplication::exit(0);
}
