/*
 * Drives the SAP layout window, where a spin box per field gives that field's position in a header
 * line and a combo box gives the separator. The check button builds the header or shows an error;
 * the save button stores the layout after the same kind of check, into the running settings and
 * the file. The file pickers are replaced by a lambda, so no dialog opens. Fields are addressed by
 * number through the object names SpinEdit1 upwards.
 */
#include "settingsstation.h"
#include "tform_sap.h"
#include "ui_tform_sap.h"

#include <QApplication>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

class TestTFormSap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsStoredLayout();
    void checkShowsHeaderOrMarksTheError_data();
    void checkShowsHeaderOrMarksTheError();
    void saveStoresCheckedLayoutOnly();
    void filePickers();
};

namespace {
// Clears the spin boxes of all fields first and then sets the pairs of field and position, so the
// result does not depend on what the window loaded. With {{2, 1}, {10, 2}} SpinEdit2 shows 1,
// SpinEdit10 shows 2 and the rest show 0. The lookups are not checked for null, so a field number
// has to lie between 1 and kFields.
void place(TForm_SAP &w, std::initializer_list<std::pair<int, int>> placed)
{
    for (int i = 1; i <= SapLayout::kFields; ++i)
        w.findChild<QSpinBox *>(QStringLiteral("SpinEdit%1").arg(i))->setValue(0);
    for (const auto &[field, position] : placed)
        w.findChild<QSpinBox *>(QStringLiteral("SpinEdit%1").arg(field))->setValue(position);
}
} // namespace

void TestTFormSap::showsStoredLayout()
{
    SettingsStation station;
    station.ini.write({{"SAP", "SAP_2", "1"},
                       {"SAP", "SAP_14", "2"},
                       {"SAP", "SAPStr", "Plaka#GTarih"},
                       {"SAP", "Ara", "#"},
                       {"SAP", "Dosya", "/srv/sap.txt"}});
    // The station loaded its settings before the keys above were written, so they are loaded
    // again, and before the window is built, which takes its first values from them.
    station.settings = loadStationSettings(station.ini, station.secrets);
    TForm_SAP window(station.context);
    auto &ui = window.ui();
    QCOMPARE(ui.Panel4->text(), QStringLiteral("Plaka#GTarih"));
    QCOMPARE(ui.Edit1->text(), QStringLiteral("/srv/sap.txt"));
    QCOMPARE(ui.ComboBox_Bas->currentText(), QStringLiteral("#"));
    QCOMPARE(ui.SpinEdit2->value(), 1);
    QCOMPARE(ui.SpinEdit14->value(), 2);
    QCOMPARE(ui.SpinEdit1->value(), 0);
    QCOMPARE(ui.SpinEdit1->maximum(), 9);
    QCOMPARE(ui.ComboBox_Bas->count(), SapLayout::separatorChoices().size());
    window.show();
    QCOMPARE(window.pos(), QPoint(10, 30));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestTFormSap::checkShowsHeaderOrMarksTheError_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<int>>("fieldPosition"); // field, position, field, position...
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("markedField");
    // Fields 2, 5 and 3 stand at positions 1, 2 and 3, and the header follows the positions: field
    // 5 (NetKg) comes before field 3 (Fisno).
    QTest::newRow("three fields") << ";" << QList<int>{2, 1, 5, 2, 3, 3} << "Plaka;NetKg;Fisno"
                                  << "" << 0;
    // Positions 1 and 3 are taken and 2 is free. No single field is to blame, so none is marked.
    QTest::newRow("gap") << ";" << QList<int>{2, 1, 5, 3} << "old"
                         << "HATALI SEÇIM" << 0;
    // Fields 2 and 5 both claim position 1; the mark goes to the higher field number.
    QTest::newRow("duplicate") << ";" << QList<int>{2, 1, 5, 1} << "old"
                               << "HATALI SEÇIM" << 5;
    QTest::newRow("blank separator") << "  " << QList<int>{2, 1} << "old"
                                     << "HATALI ARALIK" << 0;
    // No field placed is a valid layout with an empty header, so even the old text is replaced.
    QTest::newRow("nothing placed") << "$" << QList<int>{} << ""
                                    << "" << 0;
}

void TestTFormSap::checkShowsHeaderOrMarksTheError()
{
    QFETCH(QString, separator);
    QFETCH(QList<int>, fieldPosition);
    QFETCH(QString, panel);
    QFETCH(QString, error);
    QFETCH(int, markedField);
    SettingsStation station;
    TForm_SAP window(station.context);
    window.show();
    auto &ui = window.ui();
    // A text no layout can produce: if it is still there after the click, the refused check did
    // not touch the panel.
    ui.Panel4->setText(QStringLiteral("old"));
    ui.ComboBox_Bas->setEditText(separator);
    place(window, {});
    // Takes the flat list two at a time. For an empty list 0 + 1 < 0 is false at once, so the
    // boxes stay at the zeros just set.
    for (qsizetype i = 0; i + 1 < fieldPosition.size(); i += 2)
        window.findChild<QSpinBox *>(QStringLiteral("SpinEdit%1").arg(fieldPosition[i]))
            ->setValue(fieldPosition[i + 1]);
    ui.AdvGlowButton3->click();

    QCOMPARE(ui.Panel4->text(), panel);
    QCOMPARE(ui.DRLabel1->text(), error);
    QCOMPARE(ui.DRLabel1->blink() == TDRLabel::blBlink, !error.isEmpty());
    QCOMPARE(window.TimerHata->isActive(), !error.isEmpty());
    // An empty style sheet means unmarked. The combo box is marked for a bad separator and not for
    // a bad position.
    QCOMPARE(ui.ComboBox_Bas->styleSheet().isEmpty(), error != QLatin1String("HATALI ARALIK"));
    if (markedField > 0) {
        auto *marked = window.findChild<QSpinBox *>(QStringLiteral("SpinEdit%1").arg(markedField));
        QVERIFY(!marked->styleSheet().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), marked);
    }
    if (!error.isEmpty()) {
        // The error display clears itself.
        QCOMPARE(window.TimerHata->interval(), 3500);
        // Called directly, so the test need not wait the 3.5 seconds.
        window.TimerHataTimer();
        QVERIFY(ui.DRLabel1->text().isEmpty());
        QCOMPARE(ui.DRLabel1->blink(), TDRLabel::blNone);
        QVERIFY(ui.ComboBox_Bas->styleSheet().isEmpty());
        // Field 5 is the one field a row marks, so it is the one whose mark has to be gone.
        QVERIFY(ui.SpinEdit5->styleSheet().isEmpty());
    }
}

void TestTFormSap::saveStoresCheckedLayoutOnly()
{
    SettingsStation station;
    TForm_SAP window(station.context);
    auto &ui = window.ui();
    ui.Edit1->setText(QStringLiteral("/srv/hand-over.txt"));
    ui.ComboBox_Bas->setEditText(QStringLiteral("|#|"));
    place(window, {{2, 1}, {10, 2}});
    ui.AdvGlowButton1->click();

    QCOMPARE(ui.Panel4->text(), QStringLiteral("Plaka|#|Katntarci"));
    const SapSettings &sap = station.settings.sap;
    QCOMPARE(sap.SAPStr, QStringLiteral("Plaka|#|Katntarci"));
    // The running settings keep the first two characters of the separator, while the header above
    // and the file below keep all three. The reload at the end shows that a load shortens |#| to
    // |# in the same way.
    QCOMPARE(sap.SAPStr_ara, QStringLiteral("|#"));
    QCOMPARE(sap.SAPDosya, QStringLiteral("/srv/hand-over.txt"));
    const IniDocument file = station.ini.read();
    QCOMPARE(file.readString("SAP", "SAPStr", {}), QStringLiteral("Plaka|#|Katntarci"));
    QCOMPARE(file.readString("SAP", "Ara", {}), QStringLiteral("|#|"));
    QCOMPARE(file.readString("SAP", "Dosya", {}), QStringLiteral("/srv/hand-over.txt"));
    QCOMPARE(file.readInteger("SAP", "SAP_2", -1), 1);
    QCOMPARE(file.readInteger("SAP", "SAP_10", -1), 2);
    // Unplaced fields are written too. The fallback of -1 tells a stored 0 from a missing key.
    QCOMPARE(file.readInteger("SAP", "SAP_1", -1), 0);
    QCOMPARE(loadStationSettings(station.ini, station.secrets).sap.SAPStr_ara, QStringLiteral("|#"));

    // An inconsistent layout is refused: header and positions stay as stored.
    place(window, {{2, 1}, {10, 3}});
    ui.AdvGlowButton1->click();
    QCOMPARE(ui.DRLabel1->text(), QStringLiteral("HATALI SEÇIM"));
    QCOMPARE(station.ini.read().readInteger("SAP", "SAP_10", -1), 2);
    QCOMPARE(station.settings.sap.SAPStr, QStringLiteral("Plaka|#|Katntarci"));
}

void TestTFormSap::filePickers()
{
    SettingsStation station;
    TForm_SAP window(station.context);
    QString answer;
    QString folderAsked;
    // The variables are captured by reference, so a new value in answer counts from the next
    // click, and folderAsked shows where that dialog would have started.
    window.pickFile = [&](bool, const QString &folder, const QString &) {
        folderAsked = folder;
        return answer;
    };
    // A name without an extension gets .txt added, while the .csv further down is kept as it was
    // chosen.
    answer = QStringLiteral("/data/sap/out");
    window.ui().AdvGlowButton4->click();
    QCOMPARE(window.ui().Edit1->text(), QStringLiteral("/data/sap/out.txt"));
    QCOMPARE(folderAsked, station.paths.file(QStringLiteral("Temp")));
    answer = QStringLiteral("/data/sap/out.csv");
    window.ui().AdvGlowButton4->click();
    QCOMPARE(window.ui().Edit1->text(), QStringLiteral("/data/sap/out.csv"));
    // A null string stands for a cancelled dialog and has to leave the edit as it was. This button
    // starts in another folder than the one above.
    answer = QString(); // cancelled
    window.ui().AdvGlowButton5->click();
    QCOMPARE(window.ui().Edit1->text(), QStringLiteral("/data/sap/out.csv"));
    QCOMPARE(folderAsked, station.paths.FileRegD);
    answer = QStringLiteral("/data/in.txt");
    window.ui().AdvGlowButton5->click();
    QCOMPARE(window.ui().Edit1->text(), QStringLiteral("/data/in.txt"));
}

TOVRELT_TEST_MAIN(TestTFormSap)
#include "test_tform_sap.moc"
