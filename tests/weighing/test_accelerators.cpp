/*
 * Feeds lists of button captions to Accelerators::unique and compares the result with a table of
 * expected captions. A second check, independent of the table, reads each accelerator back and
 * requires that no letter occurs twice.
 */
#include "accelerators.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestAccelerators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unique_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("distinct letters stay")
            << QStringList{"K&AYIT", "&FİŞ", "&KAPAT"} << QStringList{"K&AYIT", "&FİŞ", "&KAPAT"};
        // F belongs to the first caption, so the second one tries its following letter, İ.
        QTest::newRow("second F moves to its next free letter")
            << QStringList{"&FİŞ YAZ ve KAYDET", "&FİŞ TEKRAR"}
            << QStringList{"&FİŞ YAZ ve KAYDET", "F&İŞ TEKRAR"};
        QTest::newRow("letter case does not matter")
            << QStringList{"&Sabit", "&sil"} << QStringList{"&Sabit", "s&il"};
        QTest::newRow("literal ampersand is no mark")
            << QStringList{"A&&B", "&Al"} << QStringList{"A&&B", "&Al"};
        // A and B are both taken when the third caption comes, so it loses its mark.
        QTest::newRow("no letter left: no accelerator")
            << QStringList{"&AB", "&BA", "&AB"} << QStringList{"&AB", "&BA", "AB"};
        QTest::newRow("unmarked captions untouched")
            << QStringList{"Kamera", "&Kapat"} << QStringList{"Kamera", "&Kapat"};
    }
    void unique()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        const QStringList got = Accelerators::unique(captions);
        QCOMPARE(got, expected);
        QSet<QChar> letters;
        for (const QString &c : got) {
            const QChar a = Accelerators::of(c);
            // A null letter means no accelerator, and several captions may have none.
            QVERIFY2(a.isNull() || !letters.contains(a), qPrintable(c));
            letters.insert(a);
        }
    }
};

TOVRELT_TEST_MAIN_CORE(TestAccelerators)
#include "test_accelerators.moc"
