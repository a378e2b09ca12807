/*
 * Drives the manual booking panel TM1Dlg and the stock report TMDlg and checks what they show,
 * store and tell the operator. A StockStation holds the database, the session with its language
 * words and a recording notifier, and passes them to a window through ctx(). A typical test adds
 * stock rows, lets the window read them, acts on its widgets or calls its handlers directly, and
 * then compares labels, notices and tables. For right-to-left languages the PaintedTexts style
 * records which texts are painted and in which direction.
 */
#include "apppaths.h"
#include "gridoutput.h"
#include "gridview.h"
#include "languagefile.h"
#include "manualstock.h"
#include "recordingnotifier.h"
#include "savefixture.h"
#include "session.h"
#include "shellopener.h"
#include "sqlgridmodel.h"
#include "stockreport.h"
#include "textisolation.h"
#include "tm1dlg.h"
#include "tmdlg.h"
#include "toastnotifier.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest>

namespace {

// Reports each request as opened without opening anything, so no program of the desktop starts
// during a test.
struct NoOpener final : ShellOpener
{
    bool open(const QUrl &) override { return true; }
};

// The stock windows over a fresh database with the language table of `dil`.
struct StockStation
{
    explicit StockStation(const QString &dil = QStringLiteral("TR"))
    {
        db.settings.language.DilName = dil;
        // Only AR gets its own word table. Another language, such as FA, runs with the Turkish
        // words while DilName still carries its own code.
        const QString lng =
            sourceDir() + QStringLiteral("/lng/") +
            (dil == QLatin1String("AR") ? QStringLiteral("Ar.lng2") : QStringLiteral("Tr.lng2"));
        // Ends the whole run: without the words the text comparisons would fail for a misleading
        // reason.
        if (!LanguageFile::load(lng, session.StrDil))
            qFatal("language file missing");
        paths.FileRegD = db.home.path();
    }
    // The window works on this station's own database and notifier, so the station has to outlive
    // it; the tests declare the station first.
    StockContext ctx()
    {
        return {paths,       *db.db,
                db.settings, session,
                notifier,    DefaultGridOutput(),
                opener,      [] { return QStringLiteral("OPERATÖR"); }};
    }
    void addStock(const QString &product, double kg, double minimum = 0)
    {
        // Writes the stock row without a movement, so StokHData holds only what the window books
        // or a test inserts itself.
        db.db->exec(QStringLiteral("INSERT INTO StokData (UrunAdi, NetKg, MinKg) VALUES (?, ?, ?)"),
                    {product, kg, minimum});
    }

    SaveFixture db;
    AppPaths paths;
    Session session;
    RecordingNotifier notifier;
    NoOpener opener;
};

// Notes each text a widget's style paints and the direction the painter reads it in, so that the
// order a text is shown in is known without looking at glyphs (whatever fonts the machine has).
class PaintedTexts final : public QProxyStyle
{
public:
    // Fusion as the base keeps the painting independent of the desktop's style.
    PaintedTexts() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        // The isolation marks are taken out of the recorded copy only, so tests can compare plain
        // text while the painted text keeps its marks.
        drawn.append({RemoveIsolation(text), painter->layoutDirection()});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
    // Mutable because drawItemText() is const. The list grows with each painted text until a test
    // clears it.
    mutable QList<std::pair<QString, Qt::LayoutDirection>> drawn;
};

// Searches the whole tree below w; the result is null when no widget has both the name and the
// type.
template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

} // namespace

class TestStockWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manualPanel_booksChosenProductAndRefusesBadQuantities()
    {
        StockStation st;
        st.addStock(QStringLiteral("Kum İnce"), 100);
        st.addStock(QStringLiteral("Kum"), 1000);
        TM1Dlg w(st.ctx());
        // Calls the timer's handler by hand so that the list is filled at once, without waiting
        // for the event loop.
        w.Timer1Timer();
        auto *box = child<QComboBox>(&w, "MalCinsiBox");
        QCOMPARE(box->count(), 2);
        box->setCurrentIndex(1);
        w.MalCinsiBoxChange();
        // Name and weight each sit in their own pair of isolation marks, so neither can reorder
        // the other in a right-to-left line. The name takes its direction from its first strong
        // letter (U+2068), the weight is fixed left to right (U+2066).
        QCOMPARE(child<QLabel>(&w, "Panel4")->text(),
                 QStringLiteral("\u2068Kum\u2069 - Toplam Miktar : \u20661.000  KG\u2069"));
        QCOMPARE(RemoveIsolation(child<QLabel>(&w, "Panel4")->text()),
                 QStringLiteral("Kum - Toplam Miktar : 1.000  KG"));

        auto *quantity = child<QLineEdit>(&w, "MiktarEdit");
        // The first press finds the quantity empty, the second finds 0.5. Each gives its own
        // notice, in this order, and neither books a movement.
        w.AdvGlowButton1Click();
        quantity->setText(QStringLiteral("0.5"));
        w.AdvGlowButton6Click();
        QCOMPARE(st.notifier.notices.size(), 2);
        QCOMPARE(st.notifier.notices[0].message, QStringLiteral("LÜTFEN MIKTARI GIRINIZ"));
        QCOMPARE(st.notifier.notices[0].kind, NoticeKind::Prompt);
        QCOMPARE(st.notifier.notices[1].message, QStringLiteral("GIRIŞ MIKTARI YANLIŞ"));
        QCOMPARE(st.db.count(QStringLiteral("StokHData")), 0);

        quantity->setText(QStringLiteral("1500"));
        w.AdvGlowButton6Click(); // more than the stock: it goes below zero
        // 1000 less 1500: the exit is booked in full, and the product with the longer name keeps
        // its 100 kg.
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'Kum'")).toDouble(),
                 -500.0);
        QCOMPARE(
            st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'Kum İnce'")).toDouble(),
            100.0);
        // The stored user is what the function at the end of the context returns.
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT Kulanici FROM StokHData")).toString(),
                 QStringLiteral("OPERATÖR"));
    }

    void manualPanel_booksOncePerPress_closedDuringPromptEndsCleanly()
    {
        StockStation st;
        ToastNotifier toasts; // the program's own notices, on screen while the panel goes
        st.notifier.shows = &toasts;
        st.addStock(QStringLiteral("Kum"), 1000);
        // QPointer turns null once the panel is deleted, which is how the end of this test sees
        // that it is gone. The panel has no parent; the timer below deletes it.
        QPointer<TM1Dlg> w = new TM1Dlg(st.ctx());
        w->Timer1Timer();
        auto *book = child<QPushButton>(w, "AdvGlowButton1");

        // A double click books once: the second press comes before the list shows the first.
        child<QLineEdit>(w, "MiktarEdit")->setText(QStringLiteral("100"));
        QTest::mouseClick(book, Qt::LeftButton);
        QTest::mouseClick(book, Qt::LeftButton);
        // If the second press had booked too, there would be two movements and 1200 kg.
        QCOMPARE(st.db.count(QStringLiteral("StokHData")), 1);
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData")).toDouble(), 1100.0);
        QTRY_VERIFY(book->isEnabled()); // ready for the next booking once the list shows it

        // The program ends (the main window deletes the panel) while the prompt shows.
        child<QLineEdit>(w, "MiktarEdit")->clear();
        // Runs from the event loop shortly after the click, when the notice may still be on
        // screen. Code in the panel that follows a prompt must therefore not count on the panel
        // still existing. The captured QPointer makes the delete harmless if the panel has already
        // gone.
        QTimer::singleShot(50, [w] { delete w.data(); });
        QTest::mouseClick(book, Qt::LeftButton);
        QCOMPARE(st.notifier.notices.last().message, QStringLiteral("LÜTFEN MIKTARI GIRINIZ"));
        QTRY_VERIFY(w.isNull());
        // Still the one movement from the double click; the press with the empty field added none.
        QCOMPARE(st.db.count(QStringLiteral("StokHData")), 1);
    }

    // The stock list has the filter row, the navigator with its record panel and the row
    // indicator; a filter keeps the product box and the summary on the same product.
    void manualPanel_stockListFiltersAndNavigates()
    {
        StockStation st;
        for (const char *name : {"Kum", "Kum İnce", "Çakıl", "Mıcır"})
            st.addStock(QString::fromUtf8(name), 100);
        TM1Dlg w(st.ctx());
        w.resize(900, 600);
        w.show();
        w.Timer1Timer();
        auto *grid = child<QTableView>(&w, "cxgrd1");
        // The cast gives null for a plain header, so the next check proves the filter row is there
        // before it is used.
        auto *header = qobject_cast<GridFilterHeader *>(grid->horizontalHeader());
        QVERIFY(header != nullptr);
        QVERIFY(grid->verticalHeader()->isVisible());
        GridNavigator *nav = child<GridNavigator>(&w, "cxgrd1_Navigator");
        QVERIFY(nav != nullptr);
        // Records are counted from one, and the first row is current after loading.
        QCOMPARE(nav->recordText(), QStringLiteral("1 / 4"));
        nav->go(GridNavigator::Last);
        QCOMPARE(nav->recordText(), QStringLiteral("4 / 4"));
        // Moving the current row takes the product box along: the fourth row is Mıcır.
        QCOMPARE(child<QComboBox>(&w, "MalCinsiBox")->currentText(), QStringLiteral("Mıcır"));

        auto *name = qobject_cast<QLineEdit *>(header->filterBox(ManualStock::Product));
        name->setText(QStringLiteral("Kum"));
        // setText() does not emit editingFinished, so the test sends the signal itself to have the
        // filter applied.
        emit name->editingFinished();
        // A part of the name is enough for the filter: Kum and Kum İnce both stay.
        QCOMPARE(w.model()->matchingRows(), qint64(2));
        QCOMPARE(child<QComboBox>(&w, "MalCinsiBox")->count(), 4); // the booking list stays whole
        auto *box = child<QComboBox>(&w, "MalCinsiBox");
        box->setCurrentIndex(box->findText(QStringLiteral("Kum İnce")));
        w.MalCinsiBoxChange();
        // It also works the other way: the choice in the box moves the current row, here to the
        // second of the two rows left.
        QCOMPARE(nav->recordText(), QStringLiteral("2 / 2"));
        QCOMPARE(box->currentText(), QStringLiteral("Kum İnce"));
        QVERIFY(
            RemoveIsolation(child<QLabel>(&w, "Panel4")->text()).startsWith(QStringLiteral("Kum İnce - ")));
    }

    // After a filter no row is current: neither the summary nor the box keeps the earlier
    // product, and a booking goes only to the product of the row the operator makes current.
    void manualPanel_afterFilter_booksOnlyTheCurrentRowsProduct()
    {
        StockStation st;
        for (const char *name : {"Kum", "Çakıl", "Mıcır"})
            st.addStock(QString::fromUtf8(name), 100);
        TM1Dlg w(st.ctx());
        w.show();
        w.Timer1Timer();
        auto *grid = child<QTableView>(&w, "cxgrd1");
        auto *box = child<QComboBox>(&w, "MalCinsiBox");
        auto *summary = child<QLabel>(&w, "Panel4");
        QCOMPARE(box->currentText(), QStringLiteral("Kum"));
        auto *header = qobject_cast<GridFilterHeader *>(grid->horizontalHeader());
        auto *name = qobject_cast<QLineEdit *>(header->filterBox(ManualStock::Product));
        name->setText(QStringLiteral("Çak"));
        emit name->editingFinished();
        QCOMPARE(w.model()->matchingRows(), qint64(1));
        QCOMPARE(summary->text(), QString());
        QCOMPARE(box->currentText(), QString());

        // A product chosen in the box that the rows do not show does not stay there.
        box->setCurrentIndex(box->findText(QStringLiteral("Mıcır")));
        w.MalCinsiBoxChange();
        QCOMPARE(box->currentText(), QString());

        auto *quantity = child<QLineEdit>(&w, "MiktarEdit");
        quantity->setText(QStringLiteral("25"));
        // 25 is a valid quantity, so it is the missing product that stops this booking.
        w.AdvGlowButton1Click();
        QCOMPARE(st.db.count(QStringLiteral("StokHData")), 0);
        QVERIFY(st.notifier.notices.last().message.contains(QStringLiteral("ÜRÜN SEÇINIZ")));

        // The number of matches is known before the rows themselves are loaded, so the test waits
        // for the row before making it current.
        QTRY_COMPARE(w.model()->rowCount(), 1);
        grid->setCurrentIndex(w.model()->index(0, ManualStock::Product));
        QCOMPARE(box->currentText(), QStringLiteral("Çakıl"));
        // The same press with the 25 still in the field now goes through: Çakıl rises from 100 to
        // 125, and Kum keeps its 100.
        w.AdvGlowButton1Click();
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT UrunName FROM StokHData")).toString(),
                 QStringLiteral("Çakıl"));
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'Kum'")).toDouble(),
                 100.0);
        QCOMPARE(
            st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'Çakıl'")).toDouble(),
            125.0);
    }

    void report_showsCurrentProductWithItsMovements()
    {
        StockStation st;
        st.addStock(QStringLiteral("KUM"), -1500, 10);
        st.addStock(QStringLiteral("ÇAKIL"), 2500);
        // Inserted as plain rows and not booked, so the 7 kg entry leaves the stock of KUM at
        // -1500.
        st.db.db->exec(QStringLiteral("INSERT INTO StokHData (UrunName, FirmaAd, GC, GNetKg) VALUES "
                                      "('ÇAKIL', 'Stok Giris', 1, 2500), ('KUM', 'ACME', 1, 7)"));
        TMDlg w(st.ctx());
        w.Timer1Timer();
        QCOMPARE(w.windowTitle(), QStringLiteral("Stok  : >> KUM <<"));
        QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("- 1.500 Kg. "));
        // -1500 lies below the minimum of 10 set for KUM.
        QCOMPARE(w.stock()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(w.movements()->matchingRows(), 1);
        // Changing the current row is enough: the label, the movements with their footer and the
        // print header all follow without a handler being called.
        child<QTableView>(&w, "cxGrid1")->setCurrentIndex(w.stock()->index(1, 1));
        QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("2.500 Kg. "));
        QCOMPARE(w.movements()->footerText(StockReport::MoveEntryKg), QStringLiteral("2.500 Kg."));
        // An entry with the manual text "Stok Giris" is white; a customer's name in its place
        // would give the other entry colour.
        QCOMPARE(w.movements()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(w.printPage().headerLeft, QStringLiteral("Ürün Adi : ÇAKIL")); // the current product

        QString proposed;
        // Takes the place of the file dialog: it keeps the proposed name and answers with a path
        // that has no ending. The export has to add .xlsx itself, as the next check shows.
        w.setAskName([&](const QString &, const QString &name, const QString &) -> std::optional<QString> {
            proposed = name;
            return st.db.home.file(QStringLiteral("stok"));
        });
        QCOMPARE(w.exportList(false, GridFileFormat::Xlsx), st.db.home.file(QStringLiteral("stok.xlsx")));
        QVERIFY(proposed.startsWith(QStringLiteral("TUM_STOK_")));
    }

    void report_rightToLeftProgram_footersAndColumnsReadLeftToRight_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("AR") << QStringLiteral("AR");
        QTest::newRow("FA") << QStringLiteral("FA");
    }

    void report_rightToLeftProgram_footersAndColumnsReadLeftToRight()
    {
        QFETCH(QString, dil);
        StockStation st(dil);
        st.addStock(QStringLiteral("KUM"), 1500, 10);
        // As the main window does in these languages; the report stays left to right inside it.
        const Qt::LayoutDirection programDirection = QGuiApplication::layoutDirection();
        // The direction belongs to the whole application, so it is put back on leaving the test,
        // also when a failed check returns early.
        const auto restore = qScopeGuard([&] { QGuiApplication::setLayoutDirection(programDirection); });
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        PaintedTexts style; // outlives the widgets painted with it
        QWidget host;
        host.setLayoutDirection(Qt::RightToLeft);
        // The host owns the window and deletes it. The right-to-left direction around the report
        // is what its footers and columns have to withstand.
        auto *w = new TMDlg(st.ctx(), &host);
        w->Timer1Timer();
        host.resize(1024, 600);

        // "Kg." and "0 Kg." in their own order: painted left to right.
        const QList<GridFooterView *> footers = w->findChildren<GridFooterView *>();
        QCOMPARE(footers.size(), 2);
        // setStyle() does not take ownership, so one style object can serve both footers and
        // collect their texts in one list.
        for (GridFooterView *footer : footers)
            footer->setStyle(&style);
        // grab() paints the widgets into an image without a window on screen, and this painting
        // fills style.drawn.
        QVERIFY(!host.grab().isNull());
        QStringList units;
        for (const auto &[text, direction] : std::as_const(style.drawn)) {
            if (!text.contains(QLatin1String("Kg.")))
                continue;
            units.append(text);
            QVERIFY2(direction == Qt::LeftToRight, qPrintable(text));
        }
        // A footer that painted nothing would pass the loop above unchecked, so the expected texts
        // have to be present as well.
        QVERIFY2(units.contains(QStringLiteral("Kg.")), qPrintable(units.join(u'|')));
        QVERIFY2(units.contains(QStringLiteral("0 Kg.")), qPrintable(units.join(u'|')));

        // Name, net and minimum from left to right, their captions aligned as the cells under them.
        QHeaderView *header = child<QTableView>(w, "cxGrid1")->horizontalHeader();
        QCOMPARE(header->layoutDirection(), Qt::LeftToRight);
        // The direction alone does not prove the order of the columns, so their positions in
        // pixels are compared too.
        QVERIFY(header->sectionViewportPosition(StockReport::StockProduct) <
                header->sectionViewportPosition(StockReport::StockNet));
        QVERIFY(header->sectionViewportPosition(StockReport::StockNet) <
                header->sectionViewportPosition(StockReport::StockMinimum));
        // Drops the footers' texts, so that the last loop judges only what the header paints.
        style.drawn.clear();
        header->setStyle(&style);
        QVERIFY(!header->grab().isNull());
        QVERIFY(!style.drawn.isEmpty());
        for (const auto &[text, direction] : std::as_const(style.drawn))
            QVERIFY2(direction == Qt::LeftToRight, qPrintable(text));
    }

    void printPage_marginsAndPaper_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("a4");
        QTest::addColumn<bool>("ownMargins");
        QTest::addColumn<int>("paper");
        QTest::newRow("defaults") << 12230.0 << true << true << int(QPageSize::A4);
        // With the A4 setting off the top margin decides: 12 gives A5 with margins of its own,
        // while 1 in the next row keeps A4 and sets no margins.
        QTest::newRow("A5") << 12.0 << false << true << int(QPageSize::A5);
        QTest::newRow("page kept") << 1.0 << false << false << int(QPageSize::A4);
    }
    void printPage_marginsAndPaper()
    {
        QFETCH(double, top);
        QFETCH(bool, a4);
        QFETCH(bool, ownMargins);
        QFETCH(int, paper);
        StockStation st;
        st.db.settings.reports.Page_T = top;
        st.db.settings.reports.Page_Bool = a4;
        TMDlg w(st.ctx());
        const GridPage page = w.printPage();
        QCOMPARE(int(page.paper), paper);
        QCOMPARE(page.marginsMm.has_value(), ownMargins);
        // The margins are optional and empty when the page keeps its own, so they are read only in
        // the rows that expect them.
        if (ownMargins)
            QCOMPARE(page.marginsMm->top(), StockReport::marginMm(top));
        QCOMPARE(page.footerPointSize, 10);
        QCOMPARE(page.headerCentre, QStringLiteral("Stok Hareket"));
    }

    void manualPanel_layoutFollowsLanguage()
    {
        StockStation st(QStringLiteral("AR"));
        st.addStock(QStringLiteral("KUM"), 1000);
        TM1Dlg w(st.ctx());
        // The AR language alone turns the panel round; unlike the report test, this one leaves the
        // application's direction as it is.
        QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
        w.resize(1000, 400);
        w.show();
        // No handler is called here: the panel has to fill its list by itself once the event loop
        // runs.
        QTRY_COMPARE(w.model()->rowCount(), 1);
        // A picture is written only when this variable names a folder. The result of save() is not
        // checked, so a failed write does not fail the test.
        const QString shots = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
        if (!shots.isEmpty())
            w.grab().save(shots + QStringLiteral("/tm1dlg_AR.png"));
    }
};

TOVRELT_TEST_MAIN(TestStockWindows)
#include "test_stockwindows.moc"
