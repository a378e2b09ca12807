/*
 * Checks the rules behind the entry window by calling them directly with settings and values built
 * in the test. The cases follow a weighing from the typed fields to the save input, then to the
 * texts printed on the ticket, and also cover the axle-by-axle sum and what the settings show or
 * hide. No database or settings file is opened, so each case stands alone.
 */
#include "axlereadings.h"
#include "entryform.h"
#include "entryticket.h"
#include "stationsettings.h"
#include "testhome.h"

#include <QtTest>

// The entry window's rules without a screen.
class TestEntryForm : public QObject
{
    Q_OBJECT

private slots:
    void saveInput_takesTheNumberAndFixedTareOnlyWhenLoading_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("expected");
        QTest::newRow("loading, ticked") << true << true << true;
        // A tick left over from loading mode must not reach the save once the station unloads.
        QTest::newRow("unloading, ticked") << false << true << false;
        QTest::newRow("loading, not ticked") << true << false << false;
    }
    void saveInput_takesTheNumberAndFixedTareOnlyWhenLoading()
    {
        QFETCH(bool, loading);
        QFETCH(bool, ticked);
        QFETCH(bool, expected);
        StationSettings s;
        s.behaviour.Yukleme = loading;
        EntryFields f;
        f.plate = QStringLiteral("34ab1");
        f.fixedTareTicked = ticked;
        // A grouped display text is never read back: the number comes with the weight.
        const EntryWeight w =
            EntryForm::typedWeight(QStringLiteral("12.340"), 12340.0, EntryWeight::Source::Manual);
        const EntryInput in = EntryForm::saveInput(f, w, s);
        QCOMPARE(in.weight, std::optional<double>(12340.0));
        QCOMPARE(in.storeFixedTare, expected);
        QCOMPARE(in.plateText, f.plate);
    }

    void ticketWeight_keepsTheSign()
    {
        EntryWeight w;
        QCOMPARE(EntryTicket::ticketWeight(w), QStringLiteral("0")); // nothing weighed
        // The shown digits are unsigned and the sign is held apart, so a ticket built from the
        // digits alone would print 1234 for a weight of -1234.
        w.shown = QStringLiteral("1234");
        w.negative = true;
        w.value = -1234;
        w.source = EntryWeight::Source::Scale;
        QCOMPARE(EntryTicket::ticketWeight(w), QStringLiteral("-1234"));
        EntryResult saved;
        saved.plate = QStringLiteral("34 AB 1");
        saved.ticketNo = 42;
        saved.waybill = QStringLiteral("7");
        EntryFields f;
        f.plate = QStringLiteral("34ab1");
        const TicketValues v =
            EntryTicket::values(f, w, saved, StationSettings{}, QDateTime::currentDateTime());
        // The ticket keeps the plate as typed next to the form the save stored; the two differ
        // here on purpose, so mixing them up fails the test.
        QCOMPARE(v.plate, QStringLiteral("34ab1"));
        QCOMPARE(v.storedPlate, QStringLiteral("34 AB 1"));
        QCOMPARE(v.ticketNo, QStringLiteral("42"));
        QCOMPARE(v.waybillNo, QStringLiteral("7"));
        QCOMPARE(v.net, QStringLiteral("-1234"));
    }

    void axles_sumUpToTheAxleCount_zeroAxlesTakeNothing()
    {
        AxleReadings two(2);
        QCOMPARE(two.totalText(), QStringLiteral("0"));
        QVERIFY(two.take(6000));
        QVERIFY(!two.take(std::nullopt)); // no live reading yet
        QVERIFY(two.take(8500.4));
        QVERIFY(!two.take(9999)); // a third press with two axles
        QCOMPARE(two.count(), 2);
        // Slots count from 0: 6000 is in slot 0, 8500.4 in slot 1, and the unused slot 2 reads as
        // 0.
        QCOMPARE(two.slotText(1), QStringLiteral("8500.4"));
        QCOMPARE(two.slotText(2), QStringLiteral("0"));
        // The sum is 14500.4; the total is shown without its fraction, while a slot keeps its own.
        QCOMPARE(two.totalText(), QStringLiteral("14500"));

        AxleReadings none(0);
        QVERIFY(!none.validAxleCount());
        QVERIFY(!none.take(100));
        QCOMPARE(none.totalText(), QStringLiteral("0"));

        AxleReadings many(12); // more axles than slots: eight readings at most
        for (int i = 0; i < 12; ++i)
            many.take(1000);
        // Twelve presses of 1000 stop at the slot limit, which gives 8 x 1000 = 8000.
        QCOMPARE(many.count(), AxleReadings::Slots);
        QCOMPARE(many.total(), 8000.0);
    }

    void hintAndVisibility_followSettings()
    {
        StationSettings s;
        s.behaviour.ElGir = true;
        s.reports.G_IrGor = false;
        QVERIFY(EntryForm::manualEntryAllowed(s));
        QCOMPARE(EntryForm::weightHint(s), QStringLiteral("EL ILE GIRIŞ SERBEST"));
        QVERIFY(!EntryForm::waybillVisible(s));
        QCOMPARE(EntryForm::pickListPath(QStringLiteral("/x"), QStringLiteral("TR"), QStringLiteral("003")),
                 QStringLiteral("/x/Dat/TR_003.Tovrelt"));
        // A is already in the list and the blank entry is dropped, so only B is added.
        QCOMPARE(EntryForm::withMissing({QStringLiteral("A")},
                                        {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("B")}),
                 QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }
};

TOVRELT_TEST_MAIN_CORE(TestEntryForm)
#include "test_entryform.moc"
