/*
 * Starts the main window once per language code with the language files of the source tree, then
 * checks captions, accelerators and layout direction. The hook given to the window loads the file
 * into the session, and the expected captions are built from that same session, so one test body
 * serves six languages. A separate test pins two Turkish captions to literal texts, which the
 * comparison with the session alone could not do.
 */
#include "accelerators.h"
#include "inifile.h"
#include "languagefile.h"
#include "stationsettings.h"
#include "testhome.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

// The main window started in each shipped language: captions come from that language's file and
// Arabic and Persian lay the window out right to left.
class TestLanguageStart : public QObject
{
    Q_OBJECT

    static QString withoutMark(QString caption)
    {
        // Literal ampersands are parked on a private-use character first; removing the marks
        // before that would lose them too. "&Save && Close" becomes "Save & Close".
        caption.replace("&&", QString(QChar(0xE000)));
        caption.remove('&');
        return caption.replace(QChar(0xE000), "&");
    }

    // Fails when two captions of one scope share an accelerator, and names both. Captions without
    // an accelerator are skipped, so several of them may stand together. A failed QVERIFY2 returns
    // from this helper, not from the calling test.
    static void verifyDistinct(const QStringList &captions, const QString &scope)
    {
        QHash<QChar, QString> seen;
        for (const QString &caption : captions) {
            const QChar key = acceleratorOf(caption);
            if (key.isNull())
                continue;
            QVERIFY2(!seen.contains(key), qPrintable(scope + ": " + seen.value(key) + " / " + caption));
            seen.insert(key, caption);
        }
    }

private Q_SLOTS:
    void start_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        for (const char *code : {"TR", "EN", "AZ", "RU"})
            QTest::newRow(code) << QString(code) << false;
        for (const char *code : {"AR", "FA"})
            QTest::newRow(code) << QString(code) << true;
    }
    void start()
    {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        TestHome home;
        const QString shipped = sourceDir() + "/lng";
        AppPaths paths{home.path(), "Tovrelt3", sourceDir()};
        IniFile ini(home.file("Tovrelt3.ini"));
        StationSettings settings;
        settings.language.DilName = code;
        Session session;
        MainWindowHooks hooks;
        hooks.loadLanguage = [&] {
            const auto r = LanguageFile::loadLanguage(home.path(), sourceDir(), code, session.StrDil);
            QVERIFY2(r.loaded, qPrintable(code));
            QCOMPARE(r.dilName, code);
        };
        TForm1 form(paths, settings, ini, session, nullptr, hooks);
        form.FormCreate();
        // Called directly instead of waiting for the timer, so the language is loaded and the
        // captions are set before they are read.
        form.Timer2Timer();

        // "&" + slots 79 53 + " [F2]" (the mark may move to keep accelerators apart), and the
        // window direction of the language.
        const QString entry = form.navButton("AdvGlowButton7")->text();
        QCOMPARE(entry, "&" + session.StrDil.join({79, 53}) + " [F2]");
        QVERIFY(!session.StrDil.at(79).isEmpty());
        // The mark is taken out before comparing, since it may sit on any letter; the next check
        // only asks that there is one.
        QCOMPARE(withoutMark(form.action("Kapat1")->text()), session.StrDil.at(5));
        QVERIFY(!acceleratorOf(form.action("Kapat1")->text()).isNull());

        // Alt and a letter reach one command: among the bar's buttons and the menu titles, and
        // among the items of each menu.
        QStringList top;
        for (QToolButton *b : form.findChild<QWidget *>("AdvNavBar1")->findChildren<QToolButton *>())
            top << b->text();
        for (QAction *a : form.menuBar()->actions())
            top << a->text();
        verifyDistinct(top, code + " window");
        // The search is recursive, so submenus are found too. Each menu is its own scope: the same
        // letter may serve in two different menus.
        for (QMenu *menu : form.menuBar()->findChildren<QMenu *>()) {
            QStringList items;
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    items << a->text();
            verifyDistinct(items, code + " " + menu->objectName());
        }
        QCOMPARE(form.layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(shipped.size() > 0);
    }

    void turkishCaptions_areTheKnownTexts()
    {
        TestHome home;
        Session session;
        QVERIFY(LanguageFile::loadLanguage(home.path(), sourceDir(), "TR", session.StrDil).loaded);
        // Slot 79 holds the shared first word and slots 53 and 54 the second, so the joined texts
        // differ only in their last word.
        QCOMPARE(session.StrDil.join({79, 53}), QString("Araç Giriş"));
        QCOMPARE(session.StrDil.join({79, 54}), QString("Araç Çıkış"));
    }
};

TOVRELT_TEST_MAIN(TestLanguageStart)
#include "test_languagestart.moc"
