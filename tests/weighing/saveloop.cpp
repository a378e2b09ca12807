// Runs entry and exit saves on one database file in a loop until it is killed, printing a line after
// each pair. The reliability test kills it at an unknown point and checks the file afterwards.
// Arguments: <database file> <settings file> <plate prefix>

#include "database.h"
#include "entrysave.h"
#include "errorlog.h"
#include "exitsave.h"
#include "inifile.h"
#include "stationsettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

// Sends a stream of vehicles through entry and exit using the real save classes, with no window
// and no waiting. Both savers share one database, one settings object and one settings file, so
// the number issued by the entry is at hand when the exit is built. A failed save ends the run
// with code 1, wrong arguments with 2; otherwise the loop has no end of its own.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: tovrelt-saveloop <database> <settings file> <plate prefix>\n");
        return 2;
    }
    const QString dbPath = args[1];
    const IniFile ini(args[2]);
    const QString prefix = args[3];

    ErrorLog log(QFileInfo(dbPath).absolutePath(), QStringLiteral("Tovrelt3"));
    Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
    if (DbResult r = db.openSqliteFile(dbPath, 10000); !r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.message));
        return 1;
    }

    StationSettings settings;
    // The counters start from the settings file, so a new run on the same files continues the
    // numbering; a missing key counts as 1.
    settings.counters.GFisNo = ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), 1);
    settings.counters.GIrno = ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GIrno"), 1);
    settings.counters.CFisNo = ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CFisNo"), 1);
    settings.counters.CIrno = ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CIrno"), 1);

    qint64 clock = 0; // every save comes long after the one before
    EntrySave entry(db, settings, ini, nullptr, &log, {[] { return false; }, [] { return true; }},
                    [&clock] { return clock += EntrySave::BlockMs; });
    ExitSave exit(db, settings, ini, nullptr, &log);
    const QStringList products{QStringLiteral("KUM"), QStringLiteral("TAS"), prefix + QStringLiteral("YENI")};

    for (int i = 0;; ++i) {
        const QString plate = prefix + QStringLiteral(" K ") + QString::number(i);
        const QString product = products[i % products.size()];
        settings.behaviour.Yukleme = i % 2 == 0;
        const double first = 10000 + i;
        const double second = 25000 + 3 * i;

        EntryInput in;
        in.plateText = plate;
        in.product = product;
        in.customer = QStringLiteral("ACME");
        // Loading weighs the empty vehicle first, unloading the full one. The net weight is the
        // same either way: for i = 1 it is 25003 - 10001 = 15002.
        in.weight = settings.behaviour.Yukleme ? first : second;
        if (!entry.KayitIslem(in).saved())
            return 1;

        ExitInput out;
        out.plateText = plate;
        out.product = product;
        out.customer = QStringLiteral("ACME");
        out.userName = QStringLiteral("loop");
        // Read after the entry save, which raised the counter to the number it issued.
        out.entryTicket = QStringLiteral("G") + QString::number(settings.counters.GFisNo);
        out.firstWeight = in.weight.value();
        out.secondWeight = settings.behaviour.Yukleme ? second : first;
        out.netWeight = second - first;
        out.storeFixedTare = i % 4 == 1;
        if (!exit.KayitIslem(out).saved())
            return 1;
        std::printf("pair %d\n", i);
        // Without the flush, finished pairs could sit in the buffer and be lost at the kill.
        std::fflush(stdout);
    }
}
