// The main window's links to the maker's pages, the "Tanımlar" pop-up menu, the language menu's
// picture and the keyboard layout at the end.
#include "buttonpicture.h"
#include "tform1.h"
#include "tscrolltext.h"
#include "ui_tform1.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A language item's picture: its code on a coloured badge (the desktop has no flag pictures).
QIcon languageIcon(const QString &code)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("TR"), QColor(200, 16, 46)}, {QStringLiteral("EN"), QColor(1, 33, 105)},
        {QStringLiteral("AZ"), QColor(0, 151, 201)}, {QStringLiteral("RU"), QColor(0, 57, 166)},
        {QStringLiteral("AR"), QColor(0, 122, 61)},  {QStringLiteral("FA"), QColor(35, 159, 64)}};
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours.value(code, Qt::darkGray));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 5, 30, 22), 4, 4);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(1, 5, 30, 22), Qt::AlignCenter, code);
    painter.end();
    return QIcon(pixmap);
}

// Language codes with their menu items, in the order the menu's picture is looked up.
const std::pair<const char *, const char *> kPictureOrder[] = {{"AZ", "Dil_AZ"}, {"TR", "Dil_TR"},
                                                               {"EN", "Dil_EN"}, {"FA", "Dil_FA"},
                                                               {"AR", "Dil_AR"}, {"RU", "Dil_RS"}};

} // namespace

void TForm1::buildWebLinks()
{
    for (const auto &[code, name] : kPictureOrder)
        if (QAction *item = action(QLatin1String(name)))
            item->setIcon(languageIcon(QLatin1String(code)));

    Image_www = new QToolButton(centralWidget());
    Image_www->setObjectName(QStringLiteral("Image_www"));
    Image_www->setAutoRaise(true);
    Image_www->setIcon(ButtonPicture::action(QStringLiteral("web")).icon());
    Image_www->setIconSize(QSize(32, 32));
    Image_www->setCursor(Qt::PointingHandCursor);
    Image_www->setToolTip(m_hooks.makerLinks.site.toString());
    Image_www->adjustSize();
    Image_www->hide();
    connect(Image_www, &QToolButton::clicked, this, [this] { openWhenOnline(m_hooks.makerLinks.site); });
    bindCommand(QStringLiteral("MakerInfo1"), [this] { openWhenOnline(m_hooks.makerLinks.locationPage); });
    bindCommand(QStringLiteral("antm2"), [this] { openWhenOnline(m_hooks.makerLinks.productPage); });
    // The manual: the maker's copy at its sixth page while online, else the one beside the program.
    bindCommand(QStringLiteral("Yardm1"), [this] {
        const QUrl &manual = m_hooks.makerLinks.manual;
        if (IsWebLink(manual) && m_hooks.openUrl && m_hooks.isOnline && m_hooks.isOnline())
            m_hooks.openUrl(ManualPageUrl(manual, 6));
        else if (m_hooks.openManualPage)
            m_hooks.openManualPage(0);
    });

    // The pop-up of the "Tanımlar" button: its items are the main menu's own commands, so they
    // take their captions, their state and their handlers from there.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const auto &[name, twin] : {std::pair{"GenelTanim1", "GenelTanmlar1"},
                                     std::pair{"N19", "MteriTanm1"}, std::pair{"SoferTanimi2", "rnTanm1"}}) {
        QAction *main = action(QLatin1String(twin));
        QAction *item = PopupMenu1->addAction(main->text());
        item->setObjectName(QLatin1String(name));
        item->setEnabled(main->isEnabled());
        connect(main, &QAction::changed, item, [item, main] {
            item->setText(main->text());
            item->setEnabled(main->isEnabled());
        });
        connect(item, &QAction::triggered, main, &QAction::trigger);
    }
    bindCommand(QStringLiteral("ButtonT"), [this] {
        const QToolButton *button = navButton(QStringLiteral("ButtonT"));
        const QPoint corner = isRightToLeft() ? button->rect().bottomRight() : button->rect().bottomLeft();
        PopupMenu1->popup(button->mapToGlobal(corner));
    });
}

void TForm1::openWhenOnline(const QUrl &url)
{
    // Online-only commands do nothing offline; only web addresses reach the browser.
    if (!IsWebLink(url) || !m_hooks.openUrl || (m_hooks.isOnline && !m_hooks.isOnline()))
        return;
    m_hooks.openUrl(url);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize()
{
    if (Image_www == nullptr)
        return;
    // The link picture sits just above the marquee, at the far end from the navigation bar, on
    // the background picture: while a window is hosted in the work area the picture stays hidden,
    // so that it never lies over one of the window's controls.
    const QWidget *area = centralWidget();
    const int top = m_ui->ScrollText1->geometry().top() - Image_www->height();
    const QRect bar = m_ui->AdvNavBar1->geometry();
    const int left =
        bar.left() > 9 ? bar.left() - Image_www->width() - 10 : area->width() - Image_www->width() - 10;
    Image_www->move(left, std::max(0, top));
    Image_www->setVisible(m_ui->AdvOfficeMDITabSet1->count() == 0);
    Image_www->raise();
}

void TForm1::updateLanguageMenuPicture()
{
    for (const auto &[code, name] : kPictureOrder) {
        const QAction *item = action(QLatin1String(name));
        if (item != nullptr && item->isChecked()) {
            m_ui->ProgramDiliLanguage1->setIcon(item->icon());
            return;
        }
    }
}

void TForm1::keyboardBackToTurkish()
{
    if (m_hooks.setKeyboardLayout && m_session.SystemLanguageName.contains(QStringLiteral("Türk")))
        m_hooks.setKeyboardLayout(QStringLiteral("TR"));
}
