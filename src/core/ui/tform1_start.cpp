// The main window's start-up sequence: FormCreate, then the two one-shot start timers.
#include "buttonpicture.h"
#include "inifile.h"
#include "languagecodes.h"
#include "settingkeys.h"
#include "stationsettings.h"
#include "tanaekran.h"
#include "textisolation.h"
#include "tform1.h"
#include "tscrolltext.h"
#include "ui_tform1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <tuple>

namespace {

// The name comes first in the parameters but the ground colour fills the first placeholder. The
// three-argument arg call replaces all markers in one pass, so a percent sign within a name is not
// expanded again. The stored text keeps the spelling of boldEnd, which Timer2Timer varies in one
// case.
QString dbPanelHtml(const QString &name, const QString &colour,
                    const QString &boldEnd = QStringLiteral("</b>"))
{
    return QStringLiteral("<p align=\"center\"><B><BODY BGCOLOR=\"%1\">%2</BODY>%3</p>")
        .arg(colour, name, boldEnd);
}

// Language codes with their menu items, in the order the menu's picture is looked up.
const std::pair<const char *, const char *> kLanguageItems[] = {{"AZ", "Dil_AZ"}, {"TR", "Dil_TR"},
                                                                {"EN", "Dil_EN"}, {"FA", "Dil_FA"},
                                                                {"AR", "Dil_AR"}, {"RU", "Dil_RS"}};

} // namespace

// Runs the start steps that need no language table and ends by starting timers, so the rest of the
// start happens from the event loop. The order matters: folders come before settings, and settings
// before the lines that read m_settings. Texts from the language table wait for Timer2Timer.
void TForm1::FormCreate()
{
    // Hooks may be left empty, and calling an empty std::function throws, so each is tested before
    // its call.
    if (m_hooks.prepareFolders)
        m_hooks.prepareFolders();
    // From here on m_settings holds the stored values; the panels, the camera menu and the
    // language direction below depend on it.
    if (m_hooks.readSettings)
        m_hooks.readSettings();

    for (const auto &[image, button] :
         {std::pair{"ImageHelp", "AdvGlowButton1"}, std::pair{"imgAyar", "AdvGlowButton10"},
          std::pair{"img_Tanitim", "ButtonT"}, std::pair{"img_G", "AdvGlowButton7"},
          std::pair{"img_C", "AdvGlowButton6"}, std::pair{"imgKapat", "AdvGlowButtonKapat"},
          std::pair{"img_R", "AdvGlowButton8"}, std::pair{"imgMAraba", "AdvGlowButton4"}})
        SetButtonPicture(ButtonPicture::named(QLatin1String(image)), navButton(QLatin1String(button)));

    setPanelImage(StatusPanel::Printer, m_settings.behaviour.GKayit ? 23 : 17);
    const DeviceSettings &dev = m_settings.devices;
    m_ui->Kamera1->menuAction()->setVisible(dev.RFID_Var || dev.KameraVar || dev.Ip_Kamera);

    // mkpath accepts a folder that already exists. Label has to be there before the templates are
    // moved further down, because QFile::copy does not create folders.
    for (const char *folder : {"Data", "Temp", "Help", "Dat", "Log", "Label"})
        QDir().mkpath(m_paths.file(QLatin1String(folder)));

    Surum = QStringLiteral(TOVRELT_VERSION);
    m_session.SystemLanguageName = m_hooks.systemLanguageName ? m_hooks.systemLanguageName() : QString();

    // Without an openDatabase hook the start goes on as if the database were open. A false result
    // is acted on only at the end, so the panels and the title are filled in either way.
    bool databaseOpen = true;
    if (m_hooks.openDatabase)
        databaseOpen = m_hooks.openDatabase();
    // A first display from the ZLite setting alone; Timer2Timer writes this panel again and then
    // also looks for the udl file.
    setPanelText(StatusPanel::DatabaseKind,
                 m_settings.database.ZLite
                     ? dbPanelHtml(QStringLiteral("SQLite"), QStringLiteral("cl3DLight"))
                     : dbPanelHtml(QStringLiteral("MS SQL"), QStringLiteral("clLime")));

    action(QStringLiteral("CPR2"))->setText(m_settings.scalePort.Commport);
    setWindowTitle(QStringLiteral("    Tovrelt3    Ver: ") + Surum);
    setPanelText(
        StatusPanel::Version,
        QStringLiteral("<p align=\"right\"><B><I><FONT COLOR=\"clwhite\">Tovrelt3 Program    Ver: ") + Surum +
            QStringLiteral(" </FONT></i></b></p>"));
    setPanelText(StatusPanel::ExitTicketNo, QString::number(m_settings.counters.CFisNo));
    setPanelText(StatusPanel::EntryTicketNo, QString::number(m_settings.counters.GFisNo));

    // This is the second call in the same start, so the hook must bear running again over folders
    // it has already prepared.
    if (m_hooks.prepareFolders)
        m_hooks.prepareFolders();

    // Templates of older versions lay beside the program; they now live in Label.
    for (const char *name : {"Tovrelt_G.klp", "Tovrelt_E.klp"}) {
        const QString old = m_paths.file(QLatin1String(name));
        if (QFile::exists(old)) {
            // QFile::copy refuses to overwrite, so the target is removed first and a template
            // beside the program replaces the one in Label. The old file goes only after a
            // successful copy; if the copy fails it stays and is tried again at the next start.
            const QString target = m_paths.file(QStringLiteral("Label/") + QLatin1String(name));
            QFile::remove(target);
            if (QFile::copy(old, target))
                QFile::remove(old);
        }
    }
    // Comes after the move, so that templates brought over from beside the program are already in
    // Label.
    if (m_hooks.ensureTemplates)
        m_hooks.ensureTemplates();

    ApplyLanguageDirection();
    m_ui->Image1->show();

    // Neither start timer is started on this path, so no login appears and no language is loaded.
    // The end goes through the halt timer because QCoreApplication::exit has no effect before the
    // event loop runs.
    if (!databaseOpen) {
        // Without a database nothing can be weighed: end the program after the message.
        m_timerHalt->start();
        return;
    }
    m_timer1->start();
    m_timer2->start();
    if (m_anaEkran)
        m_anaEkran->hide();
}

// Runs once at the start and again after each Dil_iniYaz, which restarts the timer. Everything
// here must therefore bear repetition: a language switch also reloads the templates and
// reconfigures the scale port.
void TForm1::Timer2Timer()
{
    m_timer2->stop();
    updateLanguageMenuPicture();
    if (m_hooks.loadLanguage)
        m_hooks.loadLanguage();
    // Must follow loadLanguage, since the captions are read from the session's language table.
    applyCaptions();

    // Both lists are refilled with kTemplateLines empty strings before loading, so no line of the
    // previous language's templates remains.
    for (QStringList *lines : {&m_session.PRsatir_C, &m_session.PRsatir_G})
        *lines = QStringList(Session::kTemplateLines);
    if (m_hooks.loadTemplates)
        m_hooks.loadTemplates();

    if (m_hooks.portBak)
        m_hooks.portBak();

    const Session &s = m_session;
    setPanelText(StatusPanel::WeighingMode,
                 m_settings.behaviour.Yukleme ? s.dil({188, 128}) : s.dil({127, 128}));
    setPanelText(StatusPanel::ScalePort,
                 s.dil(91) + QStringLiteral(" : ") + IsolateLeftToRight(m_settings.scalePort.Commport));
    // Comes after applyCaptions, which gives the camera menu its plain language captions; the
    // device's own captions then replace them.
    applyDeviceCaptions();
    // Three outcomes: SQLite on the light ground, MS SQL on lime when the udl file exists, and
    // MSSQL on the light ground when it does not.
    if (m_settings.database.ZLite)
        setPanelText(StatusPanel::DatabaseKind,
                     dbPanelHtml(QStringLiteral("SQLite"), QStringLiteral("cl3DLight")));
    else if (QFile::exists(m_paths.beside(QStringLiteral("udl"))))
        setPanelText(StatusPanel::DatabaseKind,
                     dbPanelHtml(QStringLiteral("MS SQL"), QStringLiteral("clLime")));
    else
        setPanelText(
            StatusPanel::DatabaseKind,
            dbPanelHtml(QStringLiteral("MSSQL"), QStringLiteral("cl3DLight"), QStringLiteral("</B>")));
    FormActivate();
    // Reopening comes last, so the new windows are created with the new language table and
    // templates in place. The flag is false at the first start, and clearing it beforehand gives
    // one reopening per switch.
    if (m_reopenAfterLanguage) {
        m_reopenAfterLanguage = false;
        reopenInLanguage();
    }
}

// The first device that is set wins: RFID, then KameraVar, then Ip_Kamera. Only the captions a
// device changes are written, so callers must first restore the language captions, as
// applyCaptions and showDeviceChoice do.
void TForm1::applyDeviceCaptions()
{
    const Session &s = m_session;
    const DeviceSettings &dev = m_settings.devices;
    QAction *show = action(QStringLiteral("IPKameraGster1"));
    if (dev.RFID_Var) {
        setPanelText(StatusPanel::Device, QStringLiteral("RFID : ") + dev.PortRFID);
        m_ui->Kamera1->setTitle(s.dil({173, 174}));
        show->setText(QStringLiteral("RFID Tag"));
    } else if (dev.KameraVar) {
        setPanelText(StatusPanel::Device, s.dil({191, 23}));
        m_ui->Kamera1->setTitle(s.dil({191, 23}));
    } else if (dev.Ip_Kamera) {
        setPanelText(StatusPanel::Device, QStringLiteral("IP ") + s.dil(23) + QStringLiteral(" : ") +
                                              QStringLiteral("%1.%2.%3.%4")
                                                  .arg(dev.Kamera_Ip1)
                                                  .arg(dev.Kamera_Ip2)
                                                  .arg(dev.Kamera_Ip3)
                                                  .arg(dev.Kamera_Ip4));
        m_ui->Kamera1->setTitle(QStringLiteral("IP ") + s.dil(23));
    } else {
        setPanelText(StatusPanel::Device, s.dil({23, 52}));
    }
    // Stands outside the chain and so overrides it: with RFID_Var and both cameras set, the panel
    // and menu title speak of RFID while this item gets the camera caption instead of RFID Tag.
    if (dev.KameraVar && dev.Ip_Kamera)
        show->setText(s.dil({23, 75}));
    // FormCreate sets this too, but the devices can change in the general settings while the
    // program runs.
    m_ui->Kamera1->menuAction()->setVisible(dev.RFID_Var || dev.KameraVar || dev.Ip_Kamera);
    // setText and setTitle replace the whole caption, so the accelerators are applied after the
    // last of them.
    applyAccelerators();
}

void TForm1::applyCaptions()
{
    const Session &s = m_session;
    // The ampersand makes the caption's first character its mnemonic in Qt.
    auto amp = [&](std::initializer_list<int> n) { return QLatin1Char('&') + s.dil(n); };
    // Looks for the name among the actions, then the navigation buttons, then the menus, and stops
    // at the first match. A name found nowhere is passed over silently, so a renamed control
    // simply keeps its old caption.
    auto set = [&](const char *name, const QString &caption) {
        if (QAction *a = action(QLatin1String(name)))
            a->setText(caption);
        else if (QToolButton *b = navButton(QLatin1String(name)))
            b->setText(caption);
        else if (auto *menu = findChild<QMenu *>(QLatin1String(name)))
            menu->setTitle(caption);
    };
    set("Dosya1", amp({1}));
    set("AdvGlowButton2", s.dil(171));
    set("MakerInfo1", amp({2}));
    set("ProgramHaknda2", amp({168, 158}));
    set("antm2", amp({25}));
    set("Update3", amp({168, 169}));
    set("Yardm1", amp({4}));
    set("Kapat1", amp({5}));
    for (const char *name : {"Ayar1", "Setup3", "WindowsAyar1", "AdvGlowButton10"})
        set(name, amp({6}));
    set("ProgramDiliLanguage1", amp({171}));
    set("Dil_TR", amp({26}));
    set("Dil_EN", amp({27}));
    set("Dil_AZ", amp({28}));
    set("Dil_RS", amp({29}));
    set("Dil_AR", amp({30}));
    set("Dil_FA", amp({31}));
    set("artPortu1", amp({91, 133}));
    set("YazcAyar2", amp({181, 6}));
    set("FiAyar2", amp({138, 6}));
    set("WinAygitGoster1", QStringLiteral("&Win ") + s.dil(114));
    set("eridekiAralar1", amp({9}));
    // The key in brackets is only shown text; setting a caption does not bind F2.
    for (const char *name : {"AraGiri1", "AdvGlowButton7"})
        set(name, amp({79, 53}) + QStringLiteral(" [F2]"));
    for (const char *name : {"Arak1", "AdvGlowButton6"})
        set(name, amp({79, 54}) + QStringLiteral(" [F3]"));
    set("Tartim1", amp({12}));
    set("Rapor1", amp({15}));
    set("ManualYazdrma1", amp({58, 10}));
    for (const char *name : {"Ara1", "AdvGlowButton4"})
        set(name, amp({14}));
    set("Stok1", amp({21}));
    set("StokGiri1", amp({21, 53}));
    set("StokRapor1", amp({21, 15}));
    set("Kamera1", amp({23}));
    set("IPKameraGster1", amp({23, 75}));
    for (const char *name : {"anmlar1", "ButtonT"})
        set(name, amp({126}));
    set("GenelTanmlar1", amp({152, 126}));
    set("MteriTanm1", amp({17, 126}));
    set("rnTanm1", amp({167, 126}));
    set("KullancTanm1", amp({155, 126}));
    set("KullancListes1", amp({155, 156}));
    set("KullancnDetr1", amp({155, 157}));
    set("AdvGlowButton8", amp({176, 15}));
    set("AdvGlowButton1", amp({4}));
    set("AdvGlowButtonKapat", amp({5}));
    // Entries 54 and 53 tell exit from entry here, as they do in the F3 and F2 commands above.
    setPanelText(StatusPanel::ExitTicketLabel, s.dil({54, 138, 18}));
    setPanelText(StatusPanel::EntryTicketLabel, s.dil({53, 138, 18}));
    setPanelText(StatusPanel::DatabaseLabel, s.dil(104));
    applyAccelerators();
}

void TForm1::FormActivate()
{
    // Keyboard layouts follow the desktop on this platform.
    const QString dil = m_settings.language.DilName;
    // Each row gives the hint's key, its button and the hint's picture. The picture is chosen
    // apart from the button's own: AdvGlowButton10 carries imgAyar but its hint uses ImageAyar.
    for (const auto &[key, button, image] :
         {std::tuple{"ARAC_G", "AdvGlowButton7", "img_G"}, std::tuple{"ARAC_C", "AdvGlowButton6", "img_C"},
          std::tuple{"GA", "AdvGlowButton10", "ImageAyar"}, std::tuple{"Help", "AdvGlowButton1", "ImageHelp"},
          std::tuple{"TANIMLA", "ButtonT", "Image_Ayar"}, std::tuple{"RAPOR", "AdvGlowButton8", "img_R"},
          std::tuple{"Kapat", "AdvGlowButtonKapat", "imgVaz"}})
        SetButtonHint(ButtonPicture::named(QLatin1String(image)), navButton(QLatin1String(button)),
                      QLatin1String(key), true, dil);
    QApplication::restoreOverrideCursor();
}

// Prepares the screen, makes the daily copy and then asks for the login. The copy comes before the
// login, so it is made even when nobody logs in.
void TForm1::Timer1Timer()
{
    // Stopped first, because the login dialog can run its own event loop, in which a repeating
    // timer would start this method again.
    m_timer1->stop();
    if (m_settings.behaviour.EkraniKapla) {
        // Changing a window flag hides a visible window in Qt, so showMaximized has to follow.
        setWindowFlag(Qt::FramelessWindowHint, true);
        move(0, 0);
        showMaximized();
    }
    // The logo shows only while no tab is open.
    m_ui->Image1->setVisible(m_ui->AdvOfficeMDITabSet1->count() == 0);
    m_session.Pass = false;

    if (m_hooks.dayStart)
        m_hooks.dayStart();

    QFile advert(m_paths.file(QStringLiteral("Reklam.Tovrelt")));
    // Only the first line of the file is used. If it cannot be opened, the marquee keeps the text
    // it had.
    if (advert.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&advert);
        m_ui->ScrollText1->setText(QStringLiteral("Tovrelt Tartı Sistemleri  —  ") + in.readLine());
    }
    // Sets the direction even on a Static marquee, which ApplyLanguageDirection leaves alone.
    m_ui->ScrollText1->setDirection(IsRightToLeftLanguage(m_settings.language.DilName)
                                        ? ScrollDirection::LeftToRight
                                        : ScrollDirection::RightToLeft);

    // A missing login hook counts as a failed login, and the program ends.
    const bool loggedIn = m_hooks.login ? m_hooks.login() : false;
    m_session.Pass = loggedIn;
    if (!loggedIn) {
        m_timerHalt->start();
        return;
    }

    updateLanguageMenu();
    // A reference, so the system's default printer goes into the shared settings when the stored
    // name is empty or only spaces. It is not written to the settings file here; the printer setup
    // command does that for a chosen printer.
    QString &printer = m_settings.ticketPrint.SeciliYazici;
    if (printer.trimmed().isEmpty())
        printer = QPrinterInfo::defaultPrinterName();
    showPrinterPanels();
}

void TForm1::showPrinterPanels()
{
    setPanelImage(StatusPanel::Printer, m_settings.behaviour.GKayit ? 23 : 17);
    setPanelText(StatusPanel::Printer,
                 QStringLiteral("<BODY BGCOLOR=\"clBlue\"><FONT color=\"clInfoBk\"><B><center>") +
                     m_settings.ticketPrint.SeciliYazici + QStringLiteral("</center></B></FONT></BODY>"));
    // With Yazici_G 2 and Yazici_C 1 the panel reads Giriş Print :2 and Cıkış Print :1.
    setPanelText(
        StatusPanel::Copies,
        QStringLiteral("<BODY BGCOLOR=\"clBlue\"><FONT color=\"clInfoBk\"><B><center>Giriş Print :") +
            QString::number(m_settings.ticketPrint.Yazici_G) + QStringLiteral("     Cıkış Print :") +
            QString::number(m_settings.ticketPrint.Yazici_C) + QStringLiteral("</center></B></FONT></BODY>"));
}

void TForm1::updateLanguageMenu()
{
    // The codes in the table are upper case, so a stored tr still matches TR.
    const QString current = m_settings.language.DilName.toUpper();
    for (const auto &[code, name] : kLanguageItems) {
        QAction *item = action(QLatin1String(name));
        // Without the path hook every language item is hidden.
        const bool present =
            m_hooks.languageFilePath && QFile::exists(m_hooks.languageFilePath(QLatin1String(code)));
        item->setVisible(present);
        // setChecked does not emit triggered, so marking the current language does not start a
        // switch.
        item->setChecked(current == QLatin1String(code));
        // Drops this window's earlier connections to the item, so that a repeated call does not
        // make one click switch the language twice.
        disconnect(item, &QAction::triggered, this, nullptr);
        connect(item, &QAction::triggered, this,
                [this, item, c = QString::fromLatin1(code)] { languageItemClicked(c, item); });
    }
    updateLanguageMenuPicture();
}

void TForm1::languageItemClicked(const QString &code, QAction *item)
{
    // Looked up again at the click, since the file may have gone after the menu was last updated.
    const QString path = m_hooks.languageFilePath ? m_hooks.languageFilePath(code) : QString();
    if (!path.isEmpty() && QFile::exists(path)) {
        Dil_iniYaz(code);
        return;
    }
    // Qt checks a checkable item before triggered arrives, so the mark is taken back when the
    // switch is refused.
    item->setChecked(false);
    // The notification names the file the program looked for, found or not.
    if (m_hooks.errorToast)
        m_hooks.errorToast(
            QStringLiteral("HATA"),
            path.isEmpty() ? m_paths.file(QStringLiteral("Lng/") + LanguageFileName(code)) : path, true);
}

void TForm1::Dil_iniYaz(const QString &code)
{
    // Set before everything else, because ApplyLanguageDirection and the later Timer2Timer run
    // read the language from here.
    m_settings.language.DilName = code;
    // The switch holds for this run either way; a language the settings file did not take would
    // come back as the old one at the next start, so the operator is told now.
    if (!writeSetting(m_ini, SettingKeys::DilName, code) && m_hooks.errorToast)
        m_hooks.errorToast(QStringLiteral("HATA"),
                           QStringLiteral("Dil seçimi kaydedilemedi: ayar dosyası yazılamadı. Program bir "
                                          "sonraki açılışta önceki dilde başlar."),
                           true);
    ApplyLanguageDirection();
    m_reopenAfterLanguage = true;
    // The captions change only when the timer fires. Starting a running timer restarts it, so two
    // quick switches end in one run with the later language.
    m_timer2->start();
}

void TForm1::ApplyLanguageDirection()
{
    const bool rtl = IsRightToLeftLanguage(m_settings.language.DilName);
    // The whole program follows the language's direction; windows opened later inherit it.
    QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Needed besides the application's direction: a widget that has been given its own direction
    // no longer follows the application's.
    setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // The tab bar lays its tabs out again for the direction, close buttons included (it does not
    // on its own, and they would stay on the other tabs' texts).
    QTabBar *tabBar = m_ui->AdvOfficeMDITabSet1->tabBar();
    tabBar->setElideMode(tabBar->elideMode());
    // The arrow depends on the direction just set. With the bar open it points left in a
    // left-to-right language and right after a switch to a right-to-left one.
    showNavBarToggle();
    // The marquee's text enters from the side the language reads from.
    if (m_ui->ScrollText1->direction() != ScrollDirection::Static)
        m_ui->ScrollText1->setDirection(rtl ? ScrollDirection::LeftToRight : ScrollDirection::RightToLeft);
    update();
}

// Both a database that did not open and a refused login end here. programEnding is emitted before
// the exit, so directly connected receivers finish their work first. The exit code is 0 in either
// case.
void TForm1::TimerHaltTimer()
{
    m_timerHalt->stop();
    keyboardBackToTurkish();
    Q_EMIT programEnding();
    QCoreApplication::exit(0);
}
