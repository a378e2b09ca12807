#include "apppaths.h"
#include "singleinstance.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondHolder_isRefused_untilFirstEnds()
    {
        TestHome home;
        auto first = std::make_unique<SingleInstance>(home.path(), "tovrelt3");
        QVERIFY(first->acquire());
        SingleInstance second(home.path(), "tovrelt3");
        QVERIFY(!second.acquire());
        QCOMPARE(second.refusalText(), QString("'tovrelt3'  Programı Çalışıyor."));
        first.reset();
        QVERIFY(second.acquire());
    }

    void programName_dropsExeInAnyCase()
    {
        QCOMPARE(GetProgramName("/opt/x/TOVRELT3.EXE"), QString("TOVRELT3"));
        QCOMPARE(GetProgramName("/opt/x/Tovrelt3"), QString("Tovrelt3"));
    }

    void resolve_usesTovreltHome()
    {
        TestHome home;
        QCOMPARE(AppPaths::resolve().FileRegD, home.path());
    }
};

TOVRELT_TEST_MAIN_CORE(TestSingleInstance)
#include "test_singleinstance.moc"
