#include "appcontext.h"
#include "database.h"
#include "inifile.h"
#include "settingkeys.h"
#include "tanaekran.h"
#include "testhome.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

namespace {

// The screens a station has, side by side on the test's display.
struct StationScreen
{
    const char *name;
    QRect geometry;
};
const StationScreen kScreens[] = {{"1366x768", {0, 0, 1366, 768}},
                                  {"1024x768", {1366, 0, 1024, 768}},
                                  {"1280x1024", {2390, 0, 1280, 1024}}};

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// The parts of a composite control (a grid's header and scroll bars, a combo's button, a tab
// bar's close buttons) belong to it and are laid out by it.
bool insideComposite(const QWidget *w, const QWidget *top)
{
    for (const QWidget *p = w->parentWidget(); p != nullptr && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    return false;
}

// What of the widget shows inside the top window: its rectangle cut by every parent's.
QRect shownRect(const QWidget *w, const QWidget *top)
{
    QRect rect(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p != nullptr && p != top; p = p->parentWidget())
        rect &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
    return rect;
}

bool related(const QWidget *a, const QWidget *b)
{
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Commands that another shown widget of the window lies over (or that lie over each other).
QStringList coveredCommands(QWidget *top)
{
    QList<QWidget *> shown;
    for (QWidget *w : top->findChildren<QWidget *>())
        if (w->isVisibleTo(top) && !w->isWindow() && !insideComposite(w, top) && !shownRect(w, top).isEmpty())
            shown << w;
    QStringList faults;
    for (QWidget *command : std::as_const(shown)) {
        if (!qobject_cast<QAbstractButton *>(command))
            continue;
        const QRect area = shownRect(command, top);
        for (QWidget *other : std::as_const(shown)) {
            if (other == command || related(other, command))
                continue;
            const QRect overlap = area & shownRect(other, top);
            if (overlap.width() > 1 && overlap.height() > 1)
                faults << describe(command) + QStringLiteral(" under ") + describe(other) +
                              QStringLiteral(" %1x%2").arg(overlap.width()).arg(overlap.height());
        }
    }
    return faults;
}

// The commands of the window that are cut off or lie outside the screen: each must show whole
// where it is (no scrolling, no parent cutting it) and inside the screen's work area.
QStringList commandsOutOfSight(QWidget *window, QWidget *top, const QRect &screen)
{
    QStringList faults;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(window) || insideComposite(b, top))
            continue;
        const QRect whole(b->mapTo(top, QPoint(0, 0)), b->size());
        const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (shownRect(b, top) != whole || !screen.contains(onScreen))
            faults << describe(b) + QStringLiteral(" at %1,%2 %3x%4")
                                        .arg(onScreen.x())
                                        .arg(onScreen.y())
                                        .arg(onScreen.width())
                                        .arg(onScreen.height());
    }
    return faults;
}

// Push buttons whose text (and picture) does not fit inside them: the label is cut, not moved.
QStringList commandTextsCut(QWidget *window, QWidget *top)
{
    QStringList faults;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(window) || insideComposite(b, top) || b->text().isEmpty())
            continue;
        // What the label needs, as the button measures its size hint, with the style's margins but
        // without the least width the style gives every text button.
        const QSize label = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        int needed = label.width();
        if (!b->icon().isNull())
            needed += b->iconSize().width() + 4;
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        const int wide = 10000;
        needed += b->style()
                      ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(wide, label.height()), b)
                      .width() -
                  wide;
        if (b->width() < needed)
            faults << describe(b) +
                          QStringLiteral(" \"%1\" in %2 of %3 px").arg(b->text()).arg(b->width()).arg(needed);
    }
    return faults;
}

// Grids that need the sideways scroll bar to show a column, and column captions cut short.
QStringList gridsCut(QWidget *window, QWidget *top)
{
    QStringList faults;
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisibleTo(window) || insideComposite(grid, top) || grid->model() == nullptr)
            continue;
        const QHeaderView *header = grid->horizontalHeader();
        if (grid->horizontalScrollBar()->maximum() > 0)
            faults << describe(grid) + QStringLiteral(" needs the sideways scroll bar (up to %1)")
                                           .arg(grid->horizontalScrollBar()->maximum());
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c) && header->sectionSize(c) < header->sectionSizeHint(c))
                faults << describe(grid) + QStringLiteral(" caption \"%1\" in %2 of %3 px")
                                               .arg(grid->model()->headerData(c, Qt::Horizontal).toString())
                                               .arg(header->sectionSize(c))
                                               .arg(header->sectionSizeHint(c));
    }
    return faults;
}

// Labels that read a unit after a weight ("Kg.") backwards: the point before the letters. A plain
// label lays its text out in the direction of the text's first letter.
QStringList unitsReversed(QWidget *window)
{
    QStringList faults;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        const QString text = l->text();
        const qsizetype unit = text.indexOf(QLatin1String("Kg."));
        if (!l->isVisibleTo(window) || unit < 0 || l->textFormat() == Qt::RichText)
            continue;
        QTextLayout layout(text, l->font());
        QTextOption option;
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
        // In reading order the unit starts left of where it ends.
        if (line.cursorToX(int(unit)) > line.cursorToX(int(unit) + 3))
            faults << describe(l) + QStringLiteral(" reads \"%1\" backwards").arg(text);
    }
    return faults;
}

// The commands of the window that Tab does not reach from its first control.
QStringList commandsTabMisses(QWidget *window)
{
    QList<QWidget *> commands;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(window) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus) &&
            !insideComposite(b, window))
            commands << b;
    QSet<QWidget *> reached;
    QApplication::setActiveWindow(window->window());
    if (!QTest::qWaitForWindowActive(window->window()))
        return {QStringLiteral("the window does not become active")};
    window->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 400; ++step) {
        QWidget *focus = QApplication::focusWidget();
        if (focus == nullptr)
            break;
        reached.insert(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Tab enters a group of radio buttons at its chosen one; the arrow keys choose within it.
    auto groupReached = [&reached](const QWidget *c) {
        const auto *radio = qobject_cast<const QRadioButton *>(c);
        if (radio == nullptr || !radio->autoExclusive())
            return false;
        for (const QRadioButton *other :
             c->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (reached.contains(const_cast<QRadioButton *>(other)))
                return true;
        return false;
    };
    QStringList missed;
    for (QWidget *c : std::as_const(commands))
        if (!reached.contains(c) && !groupReached(c))
            missed << describe(c);
    return missed;
}

// Whether the window's loaders (its one-shot timers started at creation) have all run.
bool loaded(const QWidget *window)
{
    for (const QTimer *t : window->findChildren<QTimer *>())
        if (t->isSingleShot() && t->isActive() && t->interval() <= 1000)
            return false;
    return true;
}

} // namespace

// Every window the main window hosts, opened in a left-to-right and a right-to-left language on
// the screens stations have: the main window keeps to the screen's work area, no control lies
// over a command, and Tab reaches every command.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostedWindows_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("screen");
        for (const char *dil : {"TR", "AR", "FA"})
            for (const StationScreen &screen : kScreens)
                QTest::addRow("%s %s", dil, screen.name) << dil << screen.name;
    }
    void hostedWindows()
    {
        QFETCH(QString, dil);
        QFETCH(QString, screen);
        QScreen *display = screenNamed(screen);
        QVERIFY2(display, "the test's display has the station screens");
        TestHome home;
        IniFile ini(home.file("Tovrelt3.ini"));
        writeSetting(ini, SettingKeys::DilName, dil);
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        context.start();
        TForm1 *form = context.mainWindow();
        form->findChild<QTimer *>("Timer1")->stop();
        form->findChild<QTimer *>("Timer2")->stop();
        form->Timer2Timer();
        context.session().StaffKul = 3;
        // Rows as stations have them: a long destination, a long plate, weights with decimals.
        Database &db = context.database();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QVERIFY(db.exec(QStringLiteral(
                            "INSERT INTO CIndexData (Plaka, Fisno, Irno, GTarih, CTarih, CSaat, IlkKg, "
                            "SonKg, NetKg, Cins, Mu, CYer) VALUES ('06 ABC 1234', 'C1', '7', ?, ?, "
                            "'10:00:00', 12340, 23369.25, 11029.25, '=SUM(A1)', "
                            "'ÇİMSA ÇİMENTO SANAYİ VE TİCARET A.Ş.', ?)"),
                        {today, today, QStringLiteral("MERSİN LİMANI ").repeated(12)})
                    .ok());
        QVERIFY(db.exec(QStringLiteral(
                            "INSERT INTO G1IndexData (KantarNo, Plaka, Fisno, GTarih, GSaat, KAd, SAd, "
                            "Kg, GeYer) VALUES ('1', '06 ABC 1234', 'G1', ?, '10:00:00', "
                            "'=SUM(A1)', '-2+3', 11029.25, '+90 (532) 000 00 00')"),
                        {today})
                    .ok());
        // A long printer name and station texts: the panels give way instead of widening the window.
        context.settings().ticketPrint.SeciliYazici = QString(60, u'P');
        form->setPanelText(StatusPanel::Device, QString(80, u'D'));
        form->showNormal();
        form->setScreen(display);
        form->move(display->geometry().topLeft());
        form->showMaximized();
        const QRect work = display->availableGeometry();
        QTRY_VERIFY(form->windowState() & Qt::WindowMaximized);
        QTRY_COMPARE(form->geometry().width(), work.width());
        QVERIFY2(form->minimumSizeHint().width() <= work.width(),
                 qPrintable(QString::number(form->minimumSizeHint().width())));

        const QStringList names = form->childWindowNames();
        QVERIFY(names.size() >= 10);
        QStringList faults;
        // The splash's text shows whole in the splash.
        if (TAnaEkran *splash = context.anaEkran()) {
            const QLabel *text = splash->findChild<QLabel *>(QStringLiteral("Label1"));
            QVERIFY(text);
            splash->show();
            QCoreApplication::processEvents();
            // As the label draws it: on one line, or wrapped when it wraps.
            const QRect room = text->contentsRect();
            const QRect needed =
                text->wordWrap()
                    ? text->fontMetrics().boundingRect(room, int(text->alignment()) | Qt::TextWordWrap,
                                                       text->text())
                    : QRect(room.topLeft(), QSize(text->fontMetrics().horizontalAdvance(text->text()), 1));
            if (needed.width() > room.width() || needed.height() > room.height())
                faults << QStringLiteral("splash: \"%1\" is cut in %2x%3")
                              .arg(text->text())
                              .arg(text->width())
                              .arg(text->height());
            splash->hide();
        }
        for (const QString &name : names) {
            QPointer<QWidget> window = form->openChild(name);
            QVERIFY2(window, qPrintable(name));
            QTRY_VERIFY2(loaded(window), qPrintable(name));
            QCoreApplication::processEvents();
            QVERIFY2(form->width() <= work.width() && form->height() <= work.height(),
                     qPrintable(QStringLiteral("%1 widens the main window to %2x%3")
                                    .arg(name)
                                    .arg(form->width())
                                    .arg(form->height())));
            const QString shots = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
            if (!shots.isEmpty())
                QVERIFY((window->isWindow() ? window.data() : form)
                            ->grab()
                            .save(QStringLiteral("%1/layout_%2_%3_%4.png").arg(shots, dil, screen, name)));
            QWidget *top = window->isWindow() ? window.data() : form;
            // Every window is looked at before the test ends, so one run names every fault.
            for (const QString &f : coveredCommands(top))
                faults << name + QStringLiteral(": ") + f;
            for (const QString &f : commandsOutOfSight(window, top, work))
                faults << name + QStringLiteral(": out of sight ") + f;
            for (const QString &f : commandTextsCut(window, top))
                faults << name + QStringLiteral(": text cut ") + f;
            for (const QString &f : gridsCut(window, top))
                faults << name + QStringLiteral(": ") + f;
            for (const QString &f : unitsReversed(window))
                faults << name + QStringLiteral(": ") + f;
            // A date reads as its format writes it, in either direction.
            for (const QDateTimeEdit *date : window->findChildren<QDateTimeEdit *>())
                if (date->isVisibleTo(window) &&
                    date->text() != date->dateTime().toString(date->displayFormat()))
                    faults << name + QStringLiteral(": ") + describe(date) + QStringLiteral(" shows ") +
                                  date->text();
            if (window->isWindow()) {
                // A window of its own opens over the middle of the program's window.
                const QPoint off = window->frameGeometry().center() - form->frameGeometry().center();
                if (off.manhattanLength() > 4)
                    faults << name + QStringLiteral(" is %1,%2 off centre").arg(off.x()).arg(off.y());
            }
            for (const QString &f : commandsTabMisses(window))
                faults << name + QStringLiteral(": Tab misses ") + f;
            window->close();
            QTRY_VERIFY2(!window, qPrintable(name));
        }
        // One line each: a long message is cut short.
        for (const QString &f : std::as_const(faults))
            qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.value(0)));
    }

    // The dialogs the main window's commands open: the same rules, in both directions.
    void commandDialogs_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("TR") << "TR";
        QTest::newRow("AR") << "AR";
    }
    void commandDialogs()
    {
        QFETCH(QString, dil);
        TestHome home;
        IniFile ini(home.file("Tovrelt3.ini"));
        writeSetting(ini, SettingKeys::DilName, dil);
        AppContext context(AppPaths{home.path(), "Tovrelt3", sourceDir()});
        context.start();
        TForm1 *form = context.mainWindow();
        form->findChild<QTimer *>("Timer1")->stop();
        form->findChild<QTimer *>("Timer2")->stop();
        form->Timer2Timer();
        context.session().StaffKul = 3;
        for (const char *command : {"WindowsAyar1", "GenelTanmlar1", "KullancTanm1", "KullancListes1"}) {
            QStringList faults;
            bool seen = false;
            // Polls for the dialog from inside its own event loop, checks it and closes it.
            auto *poll = new QTimer;
            poll->setInterval(20);
            QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
                QWidget *dialog = QApplication::activeModalWidget();
                if (dialog == nullptr || !dialog->isVisible() || !loaded(dialog))
                    return;
                poll->stop();
                poll->deleteLater();
                seen = true;
                faults << coveredCommands(dialog) << commandsTabMisses(dialog);
                dialog->close();
            });
            poll->start();
            form->action(QLatin1String(command))->trigger();
            QVERIFY2(seen, command);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QLatin1String(command) + QStringLiteral(": ") + faults.join(u';')));
        }
    }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    // An offscreen display with the three station screens side by side.
    QTemporaryDir dir;
    QFile config(dir.filePath("screens.json"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    QStringList screens;
    for (const StationScreen &s : kScreens)
        screens << QStringLiteral("{\"name\":\"%1\",\"x\":%2,\"y\":%3,\"width\":%4,\"height\":%5,"
                                  "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}")
                       .arg(QLatin1String(s.name))
                       .arg(s.geometry.x())
                       .arg(s.geometry.y())
                       .arg(s.geometry.width())
                       .arg(s.geometry.height());
    config.write(
        QStringLiteral("{\"windowFrameMargins\":false,\"screens\":[%1]}").arg(screens.join(u',')).toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    TestWindowLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windowlayout.moc"
