/*
 * Checks that Qt's standard button texts change while the program runs: a translations object is
 * given a language code, and a newly built message box then shows what its Yes button reads.
 * Installed texts belong to the whole application, so one case can be affected by what an earlier
 * one left behind.
 */
#include "qttranslations.h"
#include "testhome.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Qt's own dialog texts follow the program's language and switch with it.
class TestQtTranslations : public QObject
{
    Q_OBJECT

    static QString yesText()
    {
        // The box is built for this call, so its button shows the translation installed at that
        // moment.
        QMessageBox box(QMessageBox::Question, "x", "x", QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    }

private Q_SLOTS:
    // Qt Test pairs this with qtLanguage() by name and runs that once for each row.
    void qtLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("qt");
        QTest::newRow("TR") << "TR"
                            << "tr";
        QTest::newRow("AZ reads Turkish") << "AZ"
                                          << "tr";
        QTest::newRow("RU") << "RU"
                            << "ru";
        QTest::newRow("FA") << "fa"
                            << "fa";
    }

    void qtLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, qt);
        QCOMPARE(QtTranslations::qtLanguageFor(code), qt);
    }

    void messageBoxButtons_switchWithTheLanguage()
    {
        QtTranslations translations;
        const QString english = yesText();
        QCOMPARE(english, QString("&Yes"));
        QVERIFY(translations.apply("TR"));
        QCOMPARE(yesText(), QString("&Evet"));
        QVERIFY(translations.apply("AR"));
        QVERIFY(yesText() != english && yesText() != QString("&Evet"));
        QVERIFY(translations.apply("EN"));
        QCOMPARE(yesText(), english);
        QVERIFY(translations.apply("AZ"));
        QCOMPARE(yesText(), QString("&Evet"));
    }

    void missingFiles_leaveQtsEnglish()
    {
        TestHome home;
        QtTranslations translations(home.path());
        QVERIFY(!translations.apply("TR"));
        // English here also requires that the Turkish texts of the previous case are gone.
        QCOMPARE(yesText(), QString("&Yes"));
        QVERIFY(translations.installedLanguage().isEmpty());
    }
};

TOVRELT_TEST_MAIN(TestQtTranslations)
#include "test_qttranslations.moc"
