/*
 * Checks the two functions that deal with the & marks in captions: one finds the marked letter,
 * the other removes clashes within a list of captions. Both tests are table-driven, with each
 * _data slot supplying the rows for the slot of the same name.
 */
#include "accelerators.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestAccelerators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceleratorOf_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("first letter") << "&Dosya"
                                      << "D";
        QTest::newRow("inside a word") << "Araç &Giriş [F2]"
                                       << "G";
        QTest::newRow("lower case compares upper") << "Sevk &rapor"
                                                   << "R";
        // The pair && has to be skipped as a unit; only the single & before T is a mark.
        QTest::newRow("escaped ampersand is text") << "Kantar && &Tartı"
                                                   << "T";
        QTest::newRow("none") << "Yardım"
                              << "";
        // Taking the second & of the pair for a mark would give the space as the key.
        QTest::newRow("only an escaped one") << "A && B"
                                             << "";
    }

    void acceleratorOf()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        // The leading :: is needed because the test slot of the same name hides the free function.
        const QChar c = ::acceleratorOf(caption);
        // A QString built from a null QChar has length 1 and would not equal the empty key.
        QCOMPARE(c.isNull() ? QString() : QString(c), key);
    }

    void unique_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("distinct marks stay") << QStringList{"&Dosya", "&Ayar", "Araç &Giriş [F2]"}
                                             << QStringList{"&Dosya", "&Ayar", "Araç &Giriş [F2]"};
        // Earlier captions win: A is taken by the first, so the second moves to Ç.
        QTest::newRow("second takes the initial of its next word")
            << QStringList{"&Araç Giriş [F2]", "&Araç Çıkış [F3]"}
            << QStringList{"&Araç Giriş [F2]", "Araç &Çıkış [F3]"};
        // T is taken and there is no next word, so Tanımlar gets a; with T and A gone, Tanım gets
        // n.
        QTest::newRow("then any free letter")
            << QStringList{"&Tartım", "&Tanımlar", "&Tanım"} << QStringList{"&Tartım", "T&anımlar", "Ta&nım"};
        QTest::newRow("unmarked captions untouched")
            << QStringList{"&Yardım", "Yardım"} << QStringList{"&Yardım", "Yardım"};
        // A and B are both taken, so the third caption has no letter left.
        QTest::newRow("nothing free loses the mark")
            << QStringList{"&A", "&B", "&AB"} << QStringList{"&A", "&B", "AB"};
        QTest::newRow("dotless and dotted i clash as I")
            << QStringList{"&ızgara", "&iş"} << QStringList{"&ızgara", "i&ş"};
        QTest::newRow("escaped ampersand kept")
            << QStringList{"&Kantar", "&K && L"} << QStringList{"&Kantar", "K && &L"};
    }

    void unique()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        const QStringList out = assignUniqueAccelerators(captions);
        QCOMPARE(out, expected);
    }
};

TOVRELT_TEST_MAIN_CORE(TestAccelerators)
#include "test_accelerators.moc"
