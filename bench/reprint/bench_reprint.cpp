// The reprint dialog on a file of 1,000,000 dispatches made here:
//   P8  opening the dialog for a record (its load) and then its record picker for that record's
//       plate, both shown, against reading the same rows through sqlite3 directly: the record,
//       its customer, and the picker's count and first screen of the plate's records.
//   P8b a click on the ticket box's arrow (its list read and shown), against stepping through
//       sqlite3 the same statement for the same first page; with the pages the click read.
// Each side keeps its best of a few runs. Runs headless.
#include "apppaths.h"
#include "database.h"
#include "dispatchfile.h"
#include "dispatchrecords.h"
#include "errorlog.h"
#include "inifile.h"
#include "secretbox.h"
#include "session.h"
#include "sqllistmodel.h"
#include "stationsettings.h"
#include "ticketcontext.h"
#include "tplakadlgform.h"
#include "ttekraryazdlg.h"
#include "ui_tplakadlgform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <limits>

namespace {

int Rows = 1000000; // TOVRELT_BENCH_ROWS may make it smaller for a quick look
constexpr int Runs = 5;
constexpr int Page = SqlGridModel::DefaultPageSize;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int rows = qEnvironmentVariableIntValue("TOVRELT_BENCH_ROWS"); rows > 0)
        Rows = rows;
    QTemporaryDir dir;
    QTextStream out(stdout);
    const QString path = dir.filePath(QStringLiteral("Tovrelt3.db"));
    ErrorLog log(dir.path(), QStringLiteral("Tovrelt3"));
    Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
    out << "filling " << Rows << " dispatch rows..." << Qt::endl;
    PrepareDispatchFile(db, log, path, Rows);
    db.exec(QStringLiteral("INSERT INTO MusteriData (Ad, Kod, Adres, Vd, Vn, Tel, Yet) VALUES "
                           "('MUSTERI A.S.', 'M1', 'Adres', 'VD', '1', '', '')"));

    StationSettings settings;
    AppPaths paths;
    paths.FileRegD = dir.path();
    paths.ExeName = QStringLiteral("Tovrelt3");
    IniFile ini(dir.filePath(QStringLiteral("Tovrelt3.ini")));
    SecretBox secrets(SecretBox::keyFileIn(dir.path()));
    Session session;
    TicketContext ctx{paths, db, settings, ini, secrets, session, log};

    // A record from the middle of the file, and its plate.
    const qint64 id = Rows / 2;
    sqlite3 *raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    QByteArray plate;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT Plaka FROM CIndexData WHERE Id = ?", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, id);
        if (sqlite3_step(st) == SQLITE_ROW)
            plate = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }

    int pickerRows = 0;
    int listed = 0;
    const double ours = BestOf(Runs, [&] {
        TTekrarYazDlg dialog(ctx, QString::number(id));
        dialog.Timer1Timer();
        dialog.show();
        TPlakaDlgForm picker(ctx, dialog);
        picker.Timer1Timer();
        picker.show();
        QCoreApplication::processEvents();
        pickerRows = picker.ui().Grid1->model()->rowCount();
        listed = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->count();
    });
    const QByteArray idText = QByteArray::number(id);
    const double direct = BestOf(Runs, [&] {
        ReadAllRows(
            raw,
            "SELECT Id, Plaka, Fisno, Irno, GTarih, GSaat, CTarih, CSaat, GeYer, CYer, KAd, SAd, Cins, Mu, "
            "IlkKg, SonKg, NetKg FROM CIndexData WHERE Id = ?",
            {idText});
        ReadAllRows(raw, "SELECT Id, Ad, Kod, Adres, Vd, Vn, Tel, Yet FROM MusteriData WHERE Ad = ?",
                    {QByteArray("MUSTERI A.S.")});
        ReadAllRows(raw, "SELECT COUNT(*) FROM CIndexData WHERE (Plaka = ?)", {plate});
        ReadAllRows(raw,
                    "SELECT Plaka, Irno, CTarih, GTarih, SonKg, Fisno, Id FROM CIndexData WHERE (Plaka = ?) "
                    "ORDER BY Id ASC LIMIT " +
                        QByteArray::number(Page) + " OFFSET 0",
                    {plate});
    });
    int pagesRead = 0;
    const double arrow = BestOf(Runs, [&] {
        TTekrarYazDlg dialog(ctx, QString::number(id));
        dialog.Timer1Timer();
        dialog.show();
        auto *tickets = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QTest::mouseClick(tickets, Qt::LeftButton, {}, QPoint(tickets->width() - 4, tickets->height() / 2));
        QCoreApplication::processEvents();
        pagesRead = qobject_cast<SqlListModel *>(tickets->model())->pagesRead();
        tickets->hidePopup();
    });
    const QByteArray firstPage = DispatchRecords::keyListSql(DispatchKey::Ticket).toUtf8() + " LIMIT 0, " +
                                 QByteArray::number(SqlListModel::DefaultPageSize);
    const double arrowDirect = BestOf(Runs, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw, firstPage.constData(), -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, std::numeric_limits<qint64>::min());
        while (sqlite3_step(st) == SQLITE_ROW)
            (void)sqlite3_column_text(st, 0);
        sqlite3_finalize(st);
    });
    sqlite3_close(raw);
    out << "P8b ticket_arrow_ms=" << arrow << " sqlite3_first_page_ms=" << arrowDirect
        << " pages_read=" << pagesRead << Qt::endl;
    out << "P8 ours_ms=" << ours << " sqlite3_ms=" << direct << " picker_rows=" << pickerRows
        << " tickets_read_at_open=" << listed << Qt::endl;
    out << "P8 ratio=" << QString::number(ours / direct, 'f', 2) << Qt::endl;
    return 0;
}
