/*
 * Drives a main window through its menu actions, tool buttons, resizing and timer handler, and
 * checks what comes out: addresses opened, manual pages asked for, keyboard layouts set, icons and
 * positions. Each test builds a Fixture, which puts its own recorders into the window's hooks; a
 * test that needs further hooks fills a MainWindowHooks first and passes it in. Triggering an
 * action makes the window call back into the Fixture, and the test then compares the recorded
 * lists. Tests that call FormCreate() stop Timer1 and Timer2 afterwards, so that no tick changes
 * the window during the checks.
 */
#include "inifile.h"
#include "stationsettings.h"
#include "testhome.h"
#include "tform1.h"
#include "tscrolltext.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The main window's timers and tab area, reached by their object names.
template <typename Form> QTimer *timer(const Form &form, const char *name)
{
    // The form's type depends on the template parameter, so the word template is needed for
    // findChild<...> to be parsed as a template call. The tests pass the unique_ptr itself, which
    // works because only -> is used on it.
    return form->template findChild<QTimer *>(name);
}

// A main window whose browser, network state and keyboard are recorders.
struct Fixture
{
    // Must stay ahead of paths and ini: members are initialised in the order they are declared,
    // and both take their location from home.
    TestHome home;
    AppPaths paths{home.path(), QStringLiteral("Tovrelt3"), home.path()};
    IniFile ini{home.file("Tovrelt3.ini")};
    StationSettings settings;
    Session session;
    bool online = true;
    QList<QUrl> opened;
    QStringList layouts;
    // Declared last so that it is destroyed first, while the settings, the ini file, the session
    // and the lists its hooks write to still exist.
    std::unique_ptr<TForm1> form;

    // Replaces isOnline, openUrl and setKeyboardLayout even if the caller had set them; other
    // hooks pass through unchanged. The lambdas hold this, so a Fixture has to stay at the address
    // where it was built.
    explicit Fixture(MainWindowHooks hooks = {})
    {
        hooks.isOnline = [this] { return online; };
        hooks.openUrl = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        hooks.setKeyboardLayout = [this](const QString &code) { layouts << code; };
        form = std::make_unique<TForm1>(paths, settings, ini, session, nullptr, std::move(hooks));
    }
};

} // namespace

class TestMainWindowLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void makerPages_openOnlyOnline()
    {
        MainWindowHooks hooks;
        hooks.makerLinks.site = QUrl("https://site.example/");
        hooks.makerLinks.productPage = QUrl("https://site.example/kantar");
        hooks.makerLinks.locationPage = QUrl("https://maps.example/tovrelt");
        Fixture f(hooks);
        auto *www = f.form->findChild<QToolButton *>("Image_www");
        QVERIFY(www);
        // The isOnline hook reads this member at each call, so changing it takes effect without
        // building a new window.
        f.online = false;
        f.form->action("MakerInfo1")->trigger();
        f.form->action("antm2")->trigger();
        www->click();
        QVERIFY(f.opened.isEmpty());
        f.online = true;
        f.form->action("MakerInfo1")->trigger();
        f.form->action("antm2")->trigger();
        www->click();
        // The list follows the order of the three triggers: MakerInfo1 opens the location page,
        // antm2 the product page and the picture button the site.
        QCOMPARE(f.opened, (QList<QUrl>{QUrl("https://maps.example/tovrelt"),
                                        QUrl("https://site.example/kantar"), QUrl("https://site.example/")}));
    }

    // The manual menu: the maker's copy at page 6 while online, else the one beside the program.
    void manualMenu_onlineAtPageSixElseLocal()
    {
        MainWindowHooks hooks;
        hooks.makerLinks.manual = QUrl("https://maker.example/pdf/tovrelt3.pdf");
        // Declared before the Fixture because the hook keeps a reference to it and the window must
        // not outlive it.
        QList<int> localPages;
        hooks.openManualPage = [&](int page) {
            localPages << page;
            return true;
        };
        Fixture f(hooks);
        QAction *menu = f.form->action("Yardm1");
        QVERIFY(menu->isEnabled());
        menu->trigger();
        // The configured address has no page in it; the window adds #page=6 before it calls
        // openUrl.
        QCOMPARE(f.opened, QList<QUrl>{QUrl("https://maker.example/pdf/tovrelt3.pdf#page=6")});
        QVERIFY(localPages.isEmpty());
        f.online = false;
        menu->trigger();
        QCOMPARE(localPages, QList<int>{0});
        // Still the one address from the online trigger: the offline trigger went to the local
        // manual and did not open the browser as well.
        QCOMPARE(f.opened.size(), 1);
    }

    // The link picture stays above the marquee at the far end from the navigation bar.
    void formResize_keepsLinkPictureAboveMarquee_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("bar on the left") << false;
        QTest::newRow("bar on the right") << true;
    }
    void formResize_keepsLinkPictureAboveMarquee()
    {
        QFETCH(bool, rightToLeft);
        Fixture f;
        f.form->FormCreate(); // the background picture takes the room above the marquee
        timer(f.form, "Timer1")->stop();
        timer(f.form, "Timer2")->stop();
        f.form->findChild<TScrollText *>("ScrollText1")->setText("Tovrelt");
        f.form->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        f.form->resize(900, 500);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // The second size comes after the window is exposed, so the checks below cover a resize of
        // a visible window and not just its first layout.
        f.form->resize(1000, 600);
        auto *www = f.form->findChild<QToolButton *>("Image_www");
        const QWidget *bar = f.form->findChild<QWidget *>("AdvNavBar1");
        QTRY_VERIFY(www->isVisible());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the row below
        // it. A picture at y 500 and 40 high has bottom() 539, and the marquee must start at 540.
        QTRY_COMPARE(www->geometry().bottom() + 1,
                     f.form->findChild<TScrollText *>("ScrollText1")->pos().y());
        // Right to left, the bar is on the right and the picture ends 10 pixels before it.
        // Otherwise it ends 10 pixels before the edge: in a central widget 1000 wide, right() is
        // 989.
        if (rightToLeft)
            QCOMPARE(www->geometry().right() + 1, bar->geometry().left() - 10);
        else
            QCOMPARE(www->geometry().right() + 1, f.form->centralWidget()->width() - 10);
    }

    // The pop-up items are the main menu's commands under the "Tanımlar" button.
    void buttonT_popsUpTheDefinitionCommands()
    {
        Fixture f;
        int customerWindows = 0;
        f.form->bindCommand("MteriTanm1", [&] { ++customerWindows; });
        f.form->action("MteriTanm1")->setText("&Müşteri Tanımı");
        auto *popup = f.form->findChild<QMenu *>("PopupMenu1");
        QVERIFY(popup);
        QAction *n19 = f.form->action("N19");
        // The text was set on MteriTanm1 alone, so finding it on N19 shows that the pop-up item
        // follows its main menu command.
        QCOMPARE(n19->text(), QString("&Müşteri Tanımı"));
        QVERIFY(n19->isEnabled());
        QVERIFY(!f.form->action("GenelTanim1")->isEnabled()); // its window is not part of this build
        n19->trigger();
        QCOMPARE(customerWindows, 1);
        f.form->show();
        QToolButton *button = f.form->navButton("ButtonT");
        QVERIFY(button->isEnabled());
        button->click();
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
    }

    void languageMenu_takesThePictureOfTheMarkedLanguage()
    {
        Fixture f;
        f.settings.language.DilName = "EN";
        f.home.write("Lng/En.lng2", "1,File\n");
        auto *menu = f.form->findChild<QMenu *>("ProgramDiliLanguage1");
        f.form->action("Dil_EN")->setChecked(true);
        f.form->Timer2Timer();
        // Checked first because two null icons would also have equal cache keys, and the
        // comparison below would then prove nothing.
        QVERIFY(!menu->icon().isNull());
        QCOMPARE(menu->icon().cacheKey(), f.form->action("Dil_EN")->icon().cacheKey());
        f.form->action("Dil_AR")->setChecked(true);
        // The handler is called directly instead of waiting for the timer; this second call must
        // replace the picture the first one set.
        f.form->Timer2Timer();
        QCOMPARE(menu->icon().cacheKey(), f.form->action("Dil_AR")->icon().cacheKey());
    }

    // A Turkish system gets its Turkish keyboard back when the program ends.
    void systemLanguage_turkishKeyboardAtTheEnd_data()
    {
        QTest::addColumn<QString>("systemLanguage");
        QTest::addColumn<QStringList>("layouts");
        QTest::newRow("Türkçe") << "Türkçe" << QStringList{"TR"};
        // The empty list means that the keyboard hook is not called at all for a system in another
        // language.
        QTest::newRow("English") << "English" << QStringList{};
    }
    void systemLanguage_turkishKeyboardAtTheEnd()
    {
        QFETCH(QString, systemLanguage);
        QFETCH(QStringList, layouts);
        MainWindowHooks hooks;
        // Captured by value, so the hook owns its text for as long as the window keeps it.
        hooks.systemLanguageName = [systemLanguage] { return systemLanguage; };
        Fixture f(hooks);
        f.form->FormCreate();
        QCOMPARE(f.session.SystemLanguageName, systemLanguage);
        timer(f.form, "Timer1")->stop();
        timer(f.form, "Timer2")->stop();
        f.form->close();
        QCOMPARE(f.layouts, layouts);
    }
};

QTEST_MAIN(TestMainWindowLinks)
#include "test_mainwindowlinks.moc"
