/*
 * Checks the way a setting travels between a window's controls, the StationSettings struct and the
 * ini file. A binding built on a page matches controls to keys; load fills the controls from the
 * struct or, for a key without a field, from the file. Save goes the other way, and the struct may
 * change only when the write succeeds. Before load, a window can bind loose radio buttons, keep
 * keys that have no control, or release a control it handles itself. The form must be complete
 * before the binding is built on it, because names and properties are what tie a control to its
 * key.
 */
#include "inifile.h"
#include "secretbox.h"
#include "settingsbinding.h"
#include "settingswriter.h"
#include "stationsettings.h"
#include "testhome.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// A small settings page: controls named after their keys, two named in the window's own way, and
// one control that belongs to no key.
struct Form
{
    // Must stay the first member: the initializers below run in declaration order and pass &page
    // as parent. The page also owns the controls, so the raw pointers need no delete and are valid
    // as long as the Form lives.
    QWidget page;
    QLineEdit *kantarNo = add<QLineEdit>("KantarNo");
    QLineEdit *gIrno = add<QLineEdit>("GIrno");
    QLineEdit *edit6 = add<QLineEdit>("Edit6"); // property settingKey = CFisNo
    QSpinBox *copies = add<QSpinBox>("Yazici_G");
    QDoubleSpinBox *margin = add<QDoubleSpinBox>("Page_H");
    QCheckBox *manual = add<QCheckBox>("ElGir");
    QCheckBox *mysql = add<QCheckBox>("MySql_Gonder");
    QComboBox *printer = add<QComboBox>("SeciliYaziciR");
    QComboBox *axles = add<QComboBox>("DingSay");
    QLineEdit *importColumn = add<QLineEdit>("Musteri_N1");
    QLineEdit *other = add<QLineEdit>("Other");
    QGroupBox *kind = add<QGroupBox>("Yukleme");
    // Children of the group box, not of the page, so this pair excludes each other without a
    // QButtonGroup. The order matters to a reader of the tests: Yukleme = false belongs to the
    // second button.
    QRadioButton *loading = new QRadioButton("YÜKLEME", kind);
    QRadioButton *unloading = new QRadioButton("BOŞALTMA", kind);
    QButtonGroup *ports = new QButtonGroup(&page);
    QList<QRadioButton *> portButtons;
    QRadioButton *radioButton8 = add<QRadioButton>("RadioButton8"); // bound by the window
    QRadioButton *radioButton7 = add<QRadioButton>("RadioButton7");

    Form()
    {
        edit6->setProperty("settingKey", "CFisNo");
        // The lower bound also moves the spin box from its initial 0 to 1. The values used by the
        // tests, 3 and 4, lie inside the range; a value outside it would be clamped and the
        // comparison would fail.
        copies->setRange(1, 9);
        margin->setRange(0, 15);
        margin->setSingleStep(0.1);
        printer->addItems({"Yazici A", "Yazici B"});
        axles->addItems({"0", "1", "2", "3", "4"});
        // A button group is not a widget but still has an object name, and that name ties the five
        // buttons to one key.
        ports->setObjectName("PortRFID");
        for (int i = 1; i <= 5; ++i) {
            auto *b = add<QRadioButton>(QStringLiteral("RadioButton_R%1").arg(i));
            b->setText(QStringLiteral("COM%1").arg(i));
            // The stored value differs from the caption in case: the button reads COM2, the file
            // and the field get Com2. The property is what makes the two independent.
            b->setProperty("settingValue", QStringLiteral("Com%1").arg(i));
            ports->addButton(b);
            portButtons.append(b);
        }
        // Same parent, so a group of their own keeps them apart from the port buttons.
        auto *system = new QButtonGroup(&page);
        system->addButton(radioButton8);
        system->addButton(radioButton7);
    }

    template <typename T> T *add(const QString &name)
    {
        auto *w = new T(&page);
        w->setObjectName(name);
        return w;
    }
};

} // namespace

// Each test builds its own Form, binding and settings, so no checked button or edited text carries
// over from one to the next.
class TestSettingsBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fields are shown as they stand in memory, keys no field holds as they stand in the file.
    void load_showsFieldsAndFileKeys()
    {
        Form f;
        SettingsBinding binding(f.page);
        binding.bindRadios({f.radioButton8, f.radioButton7}, SettingKeys::TSistem);
        // A control whose name is no key, such as Other, must not leave a null entry behind.
        QVERIFY(!binding.keys().contains(nullptr));
        // Ten single controls (KantarNo to Musteri_N1, with Edit6 counted as CFisNo), the Yukleme
        // box, the PortRFID group and the TSistem pair: 10 + 1 + 1 + 1 = 13.
        QCOMPARE(binding.keys().size(), 13);

        StationSettings s;
        s.identity.KantarNo = "12";
        s.counters.GIrno = 41;
        s.counters.CFisNo = 77;
        s.ticketPrint.Yazici_G = 3;
        s.reports.Page_H = 2.5;
        s.behaviour.ElGir = true;
        s.behaviour.Yukleme = false;
        s.behaviour.TSistem = true;
        s.behaviour.DingSay = 3;
        s.ticketPrint.SeciliYaziciR = "Yazici B";
        s.devices.PortRFID = "Com3";
        // MySql_Gonder has a field, which is false here, so the 1 in the file must lose.
        // Musteri_N1 has no field and can only come from this document.
        IniDocument file = IniDocument::fromBytes("[Kontrol]\nMySql_Gonder=1\n[Ayar]\nMusteri_N1=4\n");
        // Set before load, so a binding that touched an unbound control would wipe it and be
        // noticed.
        f.other->setText("kendi");
        binding.load(s, file);

        QCOMPARE(f.kantarNo->text(), QString("12"));
        // The form sets no maximum length, so the 10 comes from the binding: the limit of the key
        // is put on its edit.
        QCOMPARE(f.kantarNo->maxLength(), 10);
        QCOMPARE(f.gIrno->text(), QString("41"));
        QCOMPARE(f.edit6->text(), QString("77"));
        QCOMPARE(f.copies->value(), 3);
        QCOMPARE(f.margin->value(), 2.5);
        QVERIFY(f.manual->isChecked());
        QVERIFY(!f.mysql->isChecked()); // off for this run, whatever the file says
        QCOMPARE(f.printer->currentText(), QString("Yazici B"));
        QCOMPARE(f.axles->currentIndex(), 3);
        QCOMPARE(f.importColumn->text(), QString("4"));
        QVERIFY(f.unloading->isChecked());
        QVERIFY(f.radioButton8->isChecked());
        // The list counts from 0, so index 2 is the button for Com3.
        QVERIFY(f.portButtons.at(2)->isChecked());
        QCOMPARE(f.other->text(), QString("kendi"));

        s.devices.PortRFID = "Com9"; // no button stands for it: the last one
        s.ticketPrint.SeciliYaziciR = "Gitmis Yazici";
        binding.load(s, file);
        // A button group falls back to its last button, index 4, while the printer box below shows
        // no selection at all rather than a printer the settings do not name.
        QVERIFY(f.portButtons.at(4)->isChecked());
        QCOMPARE(f.printer->currentIndex(), -1);
    }

    // One rewrite stores every bound key with its limits, sets the fields, and keeps the rest.
    void save_writesBoundKeysAndSetsFields()
    {
        TestHome home;
        // Holds a comment, a key with a value that save must replace, and a section no setting
        // knows. The first and last must come through the rewrite untouched.
        home.write("Tovrelt3.ini", "; istasyon\n[Sistem]\nGKayit=0\n[Eklenti]\nOzel=kalsin\n");
        const SettingsWriter writer(IniFile(home.file("Tovrelt3.ini")),
                                    SecretBox(SecretBox::keyFileIn(home.path())));
        Form f;
        SettingsBinding binding(f.page);
        binding.bindRadios({f.radioButton8, f.radioButton7}, SettingKeys::TSistem);
        // These two keys have no control on the form. Keeping them makes save write their current
        // field values along with the bound ones.
        binding.keep(SettingKeys::GKayit);
        binding.keep(SettingKeys::Kamera_Pass);
        // From here on the binding neither writes this key nor sets its field, even though the box
        // is ticked further down.
        binding.release(f.mysql);
        StationSettings s;
        s.devices.Kamera_Pass = "kam123";
        binding.load(s, writer.file().read());

        f.kantarNo->setText("7");
        // The whole text has to be a number: the leading 12 is not salvaged.
        f.gIrno->setText("12a"); // not a number: stored as 0
        f.edit6->setText("900");
        f.copies->setValue(4);
        f.margin->setValue(0.3);
        f.manual->setChecked(true);
        f.mysql->setChecked(true);
        f.printer->setCurrentIndex(0);
        f.axles->setCurrentIndex(4);
        f.importColumn->setText("6");
        f.unloading->setChecked(true);
        f.radioButton7->setChecked(true);
        f.portButtons.at(1)->setChecked(true);
        QVERIFY(binding.save(writer, s));

        const IniFile &ini = writer.file();
        QCOMPARE(ini.readString("Kontrol", "KantarNo", ""), QString("7"));
        QCOMPARE(ini.readString("Tarti", "GIrno", ""), QString("0"));
        QCOMPARE(ini.readString("Tarti", "CFisNo", ""), QString("900"));
        QCOMPARE(ini.readString("Kontrol", "Yazici_G", ""), QString("4"));
        QCOMPARE(ini.readString("Ayar", "Page_H", ""), QString("0.3"));
        QCOMPARE(ini.readString("Sistem", "ElGir", ""), QString("1"));
        QVERIFY(!ini.read().contains("Kontrol", "MySql_Gonder")); // released to the window
        QCOMPARE(ini.readString("Kontrol", "SeciliYaziciR", ""), QString("Yazici A"));
        // The name in the file need not match the field: DingSay is stored as Dingil, and TSistem
        // below as Trati.
        QCOMPARE(ini.readString("Sistem", "Dingil", ""), QString("4"));
        QCOMPARE(ini.readString("Ayar", "Musteri_N1", ""), QString("6"));
        QCOMPARE(ini.readString("Sistem", "Yukleme", ""), QString("0"));
        QCOMPARE(ini.readString("Sistem", "Trati", ""), QString("0"));
        QCOMPARE(ini.readString("Kontrol", "PortRFID", ""), QString("Com2"));
        // The test never sets this field, so the 1 is the struct's own default. It replaces the 0
        // in the file, which shows that load does not copy the file's value into the field.
        QCOMPARE(ini.readString("Sistem", "GKayit", ""), QString("1")); // kept from its field
        // The password is stored with a prefix and in encoded form; the next check makes sure the
        // plain text appears nowhere in the file.
        QVERIFY(home.read("Tovrelt3.ini").contains("Kamera_Pass=sb1:"));
        QVERIFY(!home.read("Tovrelt3.ini").contains("kam123"));
        QVERIFY(home.read("Tovrelt3.ini").startsWith("; istasyon\n[Sistem]\n"));
        QVERIFY(home.read("Tovrelt3.ini").contains("[Eklenti]\nOzel=kalsin\n"));

        QCOMPARE(s.identity.KantarNo, QString("7"));
        QCOMPARE(s.counters.GIrno, 0);
        QCOMPARE(s.counters.CFisNo, 900);
        // The cast is needed because QCOMPARE wants both sides to have the same type.
        QCOMPARE(int(s.ticketPrint.Yazici_G), 4);
        QCOMPARE(s.behaviour.Yukleme, false);
        QCOMPARE(s.behaviour.DingSay, 4);
        QCOMPARE(s.devices.PortRFID, QString("Com2"));
        QCOMPARE(s.database.MySql_Gonder, false);
        // Reads the file back with the same secrets, which proves that the stored password can be
        // turned into its plain text again.
        const StationSettings loaded = loadStationSettings(writer.file(), writer.secrets());
        QCOMPARE(loaded.devices.Kamera_Pass, QString("kam123"));
        QCOMPARE(loaded.reports.Page_H, 0.3);
    }

    // A file that cannot be written leaves the fields as they were.
    void save_failedWrite_leavesFields()
    {
        TestHome home;
        // A directory at the file's path makes the write fail whatever rights the user running the
        // test has, which a read-only flag would not guarantee.
        QDir().mkpath(home.file("Tovrelt3.ini")); // a folder where the file should be
        const SettingsWriter writer(IniFile(home.file("Tovrelt3.ini")),
                                    SecretBox(SecretBox::keyFileIn(home.path())));
        Form f;
        SettingsBinding binding(f.page);
        StationSettings s;
        // With an empty document the controls show the struct's defaults, so the edits below are
        // real changes that save would have to store.
        binding.load(s, IniDocument());
        f.kantarNo->setText("9");
        f.manual->setChecked(true);
        QVERIFY(!binding.save(writer, s));
        // Still the defaults, not the 9 and the tick from the form: otherwise the running program
        // would work with settings the file never received.
        QCOMPARE(s.identity.KantarNo, QString("1"));
        QCOMPARE(s.behaviour.ElGir, false);
    }
};

TOVRELT_TEST_MAIN(TestSettingsBinding)
#include "test_settingsbinding.moc"
