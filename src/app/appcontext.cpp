#include "appcontext.h"

#include "clockchangewatcher.h"
#include "dailybackup.h"
#include "databasestartup.h"
#include "externaltool.h"
#include "filehelpers.h"
#include "keyboardcontrol.h"
#include "languagefile.h"
#include "loginservice.h"
#include "messagedialogs.h"
#include "mirrortable.h"
#include "porterrortexts.h"
#include "processrunner.h"
#include "qttranslations.h"
#include "reportcontext.h"
#include "scalelink.h"
#include "serialportchannel.h"
#include "servermaintenance.h"
#include "settingswriter.h"
#include "shellopener.h"
#include "systeminfo.h"
#include "tbasdlg.h"
#include "tc1dlg.h"
#include "texthelpers.h"
#include "tg1dlg.h"
#include "ticketprinter.h"
#include "tickettemplates.h"
#include "timeservice.h"
#include "toast.h"
#include "toastnotifier.h"
#include "trdlg_new.h"
#include "udlconnector.h"
#include "waits.h"
#include "weighingcontext.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolButton>

AppContext::AppContext(AppPaths paths)
    : m_paths(std::move(paths)), m_log(m_paths.FileRegD, m_paths.ExeName),
      m_ini(m_paths.beside(QStringLiteral("ini"))), m_secrets(SecretBox::keyFileIn(m_paths.FileRegD)),
      m_sqlite(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &m_log),
      m_server(QStringLiteral("ADOConnection_Ms"), DatabaseKind::SqlServer, &m_log)
{
    m_qtTranslations = std::make_unique<QtTranslations>();
    m_scale = std::make_unique<ScaleLink>(std::make_unique<SerialPortChannel>(), &m_log);
    m_udl = std::make_unique<UdlConnector>(m_paths.FileRegD, m_paths.ExeName, m_log,
                                           [](const QString &text) { ShowPlainMessage(text); });
}

AppContext::~AppContext()
{
    delete m_form1;
    delete m_anaEkran;
}

WeighingContext &AppContext::weighingContext()
{
    // Built on first use: the database of this run is known only after the start step chose it.
    if (!m_weighing) {
        m_weighing.reset(new WeighingContext{
            m_paths, database(), m_settings, m_ini, m_secrets, m_session, m_log, *m_scale,
            [this](int panel) { return m_form1->panelText(panel); },
            [this](int panel, const QString &text) { m_form1->setPanelText(panel, text); },
            [this](const QString &name) { return m_form1->openChild(name) != nullptr; }});
    }
    return *m_weighing;
}

void AppContext::connectMySqlCopy()
{
    // The exit command connects the MySQL copy when it is switched on and not yet connected.
    if (!m_settings.database.MySql_Gonder)
        return;
    if (!m_mirror)
        m_mirror = std::make_unique<MirrorTable>(m_settings.database, &m_log);
    if (m_mirrorConnected)
        return;
    m_mirrorConnected = m_mirror->open().ok();
    if (m_mirrorConnected) {
        m_form1->setPanelText(
            15, QStringLiteral("<p align=\"center\"><B><BODY BGCOLOR=\"clLime\">MYSQL</BODY></b></p>"));
    } else {
        m_form1->setPanelText(
            15, QStringLiteral("<p align=\"center\"><B><BODY BGCOLOR=\"clRed\">MYSQL</BODY></b></p>"));
        ShowPlainMessage(QStringLiteral("Hata Kodu : 001 \nMySQL BAGLANTISI OLMADI Lütfen Kontrol Edin !"),
                         m_form1);
    }
}

MainWindowHooks AppContext::makeHooks()
{
    MainWindowHooks hooks;
    hooks.prepareFolders = [this] {
        m_helpFile = PrepareApplicationFolders(m_paths, [](const QString &title, const QString &text) {
            ShowToast(title, text, Qt::red, 10, true);
        });
    };
    hooks.readSettings = [this] {
        m_settings = loadStationSettings(m_ini, m_secrets);
        for (const QString &note : std::as_const(m_settings.loadNotes))
            m_log.WriteErrorLog(note);
        LoginService::ensureMasterPasswords(m_ini);
    };
    hooks.openDatabase = [this] { return openDatabase(); };
    hooks.ensureTemplates = [this] {
        QString error;
        if (!TicketTemplates::ensureDefaults(m_paths.FileRegD, m_settings.language.DilName, &error))
            m_log.WriteErrorLog(error);
    };
    hooks.loadLanguage = [this] { loadLanguage(); };
    hooks.loadTemplates = [this] { loadTemplates(); };
    hooks.dayStart = [this] { dayStart(); };
    hooks.portBak = [this] { portBak(); };
    hooks.shutdownDevices = [this] { m_scale->close(); };
    hooks.login = [this] { return login(); };
    hooks.changeUser = [this] { login(); };
    hooks.languageFilePath = [this](const QString &code) { return LanguageFile::locate(m_paths, code); };
    hooks.errorToast = [](const QString &title, const QString &message, bool showTitle) {
        ShowToast(title, message, Qt::red, 10, showTitle);
    };
    hooks.choosePrinter = [this] { return choosePrinter(); };
    hooks.storePrinter = [this](const QString &name) {
        return SettingsWriter(m_ini, m_secrets).write(SettingKeys::SeciliYazici, name);
    };
    hooks.refusalToast = [](const QString &message) {
        ShowToast(QStringLiteral("izinsiz Bölge"), message, Qt::yellow, 10, false);
    };
    // The maker's pages: the settings may name others; the location page may come packed in the
    // maker data file beside the program.
    const auto link = [this](const char *key, const QUrl &fallback) {
        const QUrl url(m_ini.readString(QStringLiteral("Web"), QLatin1String(key), QString()).trimmed());
        return IsWebLink(url) ? url : fallback;
    };
    const MakerLinks defaults;
    hooks.makerLinks.site = link("Site", defaults.site);
    hooks.makerLinks.productPage = link("Tanitim", defaults.productPage);
    hooks.makerLinks.locationPage =
        GetMakerLocationLink(m_paths.beside(QStringLiteral("dat")), link("Konum", defaults.locationPage));
    hooks.isOnline = [] { return LinuxSystemInfo().isInternetConnected(); };
    hooks.openUrl = [](const QUrl &url) { return DesktopShellOpener().open(url); };
    hooks.systemLanguageName = [] { return LinuxSystemInfo().systemLanguageName(); };
    hooks.setKeyboardLayout = [](const QString &code) {
        LinuxKeyboardControl().setKeyboardLayoutForLanguage(code);
    };
    return hooks;
}

bool AppContext::openDatabase()
{
    DatabaseStartup startup(
        m_log, *m_udl, m_paths.ExeName, m_paths.beside(QStringLiteral("db")),
        [](const RetryQuestion &q) {
            return ShowLocalizedMessageDialog(
                       q.text, MsgDlgType::Warning, QMessageBox::Ok | QMessageBox::Cancel,
                       {q.yesCaption, q.noCaption}, q.noIsDefault ? QMessageBox::Cancel : QMessageBox::Ok,
                       true, false) == QMessageBox::Ok;
        },
        [this] {
            QString error;
            const bool ok = ServerMaintenance::CreateDatabaseIfMissing(
                m_udl->connectionString(m_paths.ExeName, QStringLiteral("master")), m_paths.ExeName, &error);
            if (!ok)
                m_log.WriteErrorLog(error);
            return ok;
        },
        [](int ms) { WaitProcessingMessages(ms); });
    const DatabaseStartup::Outcome outcome = startup.open(m_settings.database.ZLite, m_server, m_sqlite);
    // A server that could not be had is replaced by the SQLite file for this run only.
    m_settings.database.ZLite = outcome.zLite;
    if (!outcome.result.ok()) {
        m_log.WriteErrorLog(outcome.result.message);
        ShowPlainMessage(outcome.result.message);
        return false;
    }
    m_login = std::make_unique<LoginService>(database(), m_ini, m_settings.identity.KantarNo);
    return true;
}

void AppContext::loadLanguage()
{
    const LanguageFile::Result r =
        LanguageFile::loadLanguage(m_paths, m_settings.language.DilName, m_session.StrDil);
    // A missing file falls back to Turkish for this run; the setting keeps the chosen code.
    m_settings.language.DilName = r.dilName;
    if (!r.loaded)
        m_log.WriteErrorLog(QStringLiteral("Dil dosyasi bulunamadi: ") + r.dilName);
    // Qt's own dialogs (message-box buttons, file dialogs, page setup) speak the same language.
    m_qtTranslations->apply(m_settings.language.DilName);
}

void AppContext::loadTemplates()
{
    const QString dil = m_settings.language.DilName;
    m_session.PRsatir_C =
        TicketTemplates::load(TicketTemplates::path(m_paths.FileRegD, TicketKind::Exit, dil));
    m_session.PRsatir_G =
        TicketTemplates::load(TicketTemplates::path(m_paths.FileRegD, TicketKind::Entry, dil));
}

void AppContext::dayStart()
{
    DailyBackup backup(m_paths.FileRegD, m_paths.ExeName, &m_log);
    const DailyBackup::Outcome outcome =
        backup.run(m_settings.database.ZLite, m_settings.behaviour.Yedekleme, m_settings.BackupDay);
    if (outcome.writeGun) {
        m_settings.BackupDay = outcome.backupDay;
        SettingsWriter(m_ini, m_secrets).write(SettingKeys::BackupDay, outcome.backupDay);
    }
}

bool AppContext::login()
{
    if (!m_login)
        return false;
    TBasDlg dialog(
        *m_login, m_session, m_settings.behaviour.YeniAc, [this] { endProgram(); }, m_form1,
        m_settings.language.DilName);
    dialog.setTexts();
    dialog.exec();
    if (m_session.Pass && m_form1) {
        m_form1->setPanelText(3, m_session.LoggedUserName);
        m_form1->setPanelImage(2, m_session.StaffKul != 0 ? 0 : 3);
        m_form1->panel(2)->parentWidget()->setToolTip(m_session.StaffKul != 0 ? QStringLiteral("YÖNETIM")
                                                                              : QStringLiteral("OPERATÖR"));
    }
    return m_session.Pass;
}

void AppContext::connectScale()
{
    m_scale->setTranslator([this](const QString &message) {
        return TranslateComPortError(m_log, QStringLiteral("Cport_1"), m_settings.language.DilName, message);
    });
    m_scale->setWindowsProvider([this] {
        ScaleWindows w;
        w.G1Dlg = m_form1 && m_form1->child(QStringLiteral("G1Dlg"));
        w.C1Dlg = m_form1 && m_form1->child(QStringLiteral("C1Dlg"));
        w.FormPort = m_form1 && m_form1->child(QStringLiteral("FormPort"));
        w.C1Bool = m_session.C1Bool;
        w.EntryDialogOpen = m_session.EntryDialogOpen;
        return w;
    });
    QObject::connect(m_scale.get(), &ScaleLink::statusTextChanged, m_form1,
                     [this](const QString &text) { m_form1->setPanelText(12, text); });
    QObject::connect(m_scale.get(), &ScaleLink::portOpened, m_form1,
                     [this] { m_form1->setPanelImage(13, 33); });
}

void AppContext::portBak()
{
    const ScalePortSettings &port = m_settings.scalePort;
    m_scale->setStatusCaption(m_session.dil(91));
    ScaleFrame frame;
    frame.Seri_Bas = ScaleFrame::marker(port.Seri_Bas);
    frame.Seri_Son = ScaleFrame::marker(port.Seri_Son);
    frame.GeriSayim = port.GeriSayim;
    m_scale->setFrame(frame);
    PortBakSettings serial;
    serial.Commport = port.Commport;
    serial.CommportBand = port.CommportBand;
    serial.CommportParity = port.CommportParity;
    serial.CommportBit = port.CommportBit;
    m_scale->PortBak(serial);
    m_form1->setPanelImage(13, 33);
}

void AppContext::registerWindows()
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_ticketPrinter = std::make_unique<TicketPrinter>(*m_printer);

    // Entry and exit weighing exclude each other: opening one closes the other first.
    // Their preparatory steps run on every command, also when the window is only shown again.
    ChildWindowSpec entry;
    entry.prepare = [this] {
        m_form1->closeChild(QStringLiteral("C1Dlg"));
        if (m_form1->closeChild(QStringLiteral("FormPort")))
            m_session.TartiSetup = false;
    };
    entry.create = [this]() -> QWidget * {
        auto *window = new TG1Dlg(weighingContext());
        window->setTicketPrinter(m_ticketPrinter.get());
        window->setWindowTitle(RemoveAmpersand(m_form1->navButton(QStringLiteral("AdvGlowButton7"))->text()));
        return window;
    };
    entry.created = [this](QWidget *) { m_session.EntryDialogOpen = true; };
    m_form1->registerChildWindow(QStringLiteral("G1Dlg"),
                                 {QStringLiteral("AdvGlowButton7"), QStringLiteral("AraGiri1")}, entry);

    ChildWindowSpec exit;
    exit.prepare = [this] {
        m_form1->closeChild(QStringLiteral("G1Dlg"));
        if (m_form1->closeChild(QStringLiteral("FormPort")))
            m_session.TartiSetup = false;
        connectMySqlCopy();
    };
    exit.create = [this]() -> QWidget * {
        auto *window = new TC1Dlg(weighingContext());
        window->setMirrorTable(m_mirror.get());
        window->setTicketPrinter(m_ticketPrinter.get());
        window->setWindowTitle(RemoveAmpersand(m_form1->navButton(QStringLiteral("AdvGlowButton6"))->text()));
        return window;
    };
    exit.created = [this](QWidget *) { m_session.C1Bool = true; };
    m_form1->registerChildWindow(QStringLiteral("C1Dlg"),
                                 {QStringLiteral("AdvGlowButton6"), QStringLiteral("Arak1")}, exit);

    // The dispatch report.
    ChildWindowSpec report;
    report.create = [this]() -> QWidget * {
        if (!m_report) {
            m_notifier = std::make_unique<ToastNotifier>();
            m_shell = std::make_unique<DesktopShellOpener>();
            m_report.reset(
                new ReportContext{m_paths, database(), m_settings, m_session, *m_notifier, *m_shell});
        }
        auto *window = new TRDlg_New(*m_report);
        window->setWindowTitle(RemoveAmpersand(m_form1->navButton(QStringLiteral("AdvGlowButton8"))->text()));
        return window;
    };
    m_form1->registerChildWindow(QStringLiteral("RDlg_New"),
                                 {QStringLiteral("AdvGlowButton8"), QStringLiteral("Rapor1")}, report);
}

void AppContext::bindSystemCommands()
{
    TForm1 *form = m_form1;
    form->bindCommand(QStringLiteral("A1"), [this] {
        QtProcessRunner runner;
        const QString server = m_ini.readString(QStringLiteral("Sistem"), QStringLiteral("NtpServer"),
                                                QString::fromLatin1(DefaultNtpServer));
        // As on the desktop's own time service, a failure (no right to change it) changes nothing.
        LinuxTimeService(runner).syncWithNtpServer(server.trimmed());
    });
    form->bindCommand(QStringLiteral("B1"), [] {
        QtProcessRunner runner;
        LinuxTimeService(runner).syncWithDomain();
    });
    form->bindCommand(QStringLiteral("C1"), [form] {
        QtProcessRunner runner;
        ShowPlainMessage(LinuxTimeService(runner).isNtpTimeSyncConfigured() ? QStringLiteral("YYYYES")
                                                                            : QStringLiteral("NNNNN"),
                         form);
    });
    // The desktop's device manager is whatever program the station configured for it.
    form->bindCommand(QStringLiteral("WinAygitGoster1"), [this] {
        QtProcessRunner runner;
        const QString program = readSetting(m_ini.read(), SettingKeys::AygitProgrami).toString();
        if (program.isEmpty() || ExternalTool(runner, program).start() != ExternalTool::Result::Started)
            ShowToast(QString(), QStringLiteral("AYGIT YÖNETICISI YOK"), Qt::yellow, 10, false);
    });
    // Help opens the station's help file with the desktop's viewer; without one the command stays
    // disabled. (The viewers here have no topic numbers: the file opens at its start.)
    if (!m_helpFile.isEmpty()) {
        form->bindCommand(QStringLiteral("AdvGlowButton1"),
                          [this] { DesktopShellOpener().openFile(m_helpFile); });
    }
    // The language editor lies beside the program when the station has it.
    const QString editor = m_paths.ProgramDir + QStringLiteral("/TovDil");
    form->bindCommand(QStringLiteral("AdvGlowButton2"), [editor] {
        QtProcessRunner runner;
        ExternalTool(runner, editor, {QStringLiteral("SHOWSETTINGS")}).start();
    });
    form->bindCommand(QStringLiteral("ProgramHaknda2"), [form] {
        QMessageBox::about(form, QStringLiteral("Tovrelt KANTAR Programi Ver. ") + form->Surum,
                           QStringLiteral("Tovrelt KANTAR Programi Ver. ") + form->Surum +
                               QStringLiteral("\nTovrelt Tartı Sistemleri"));
    });
}

QString AppContext::choosePrinter()
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Bu bilgisayarda kurulu yazıcı yok."), m_form1);
        return {};
    }
    // The dialog works on a printer of its own: the ticket printer takes only what was accepted.
    QPrinter choice(QPrinter::HighResolution);
    choice.setPrinterName(TicketPrinter::choosePrinterName(installed, m_settings.ticketPrint.SeciliYazici,
                                                           QPrinterInfo::defaultPrinterName()));
    if (m_printer)
        choice.setPageLayout(m_printer->pageLayout());
    QPrintDialog dialog(&choice, m_form1);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(RemoveAmpersand(m_form1->action(QStringLiteral("YazcAyar2"))->text()));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted || choice.printerName().isEmpty())
        return {};
    if (m_printer) {
        m_printer->setPrinterName(choice.printerName());
        m_printer->setPageLayout(choice.pageLayout());
    }
    return choice.printerName();
}

void AppContext::endProgram()
{
    // The event loop may not be running yet (the start waits are not the loop): remember it.
    m_ending = true;
    QCoreApplication::exit(0);
}

void AppContext::start()
{
    m_anaEkran = new TAnaEkran(QStringLiteral(TOVRELT_VERSION));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_anaEkran->show();
    QApplication::processEvents();

    m_form1 = new TForm1(m_paths, m_settings, m_ini, m_session, m_log, m_anaEkran, makeHooks());
    registerWindows();
    connectScale();

    // A change of the system clock while the program runs ends it, after switching time
    // synchronisation back on.
    m_clockWatcher = std::make_unique<ClockChangeWatcher>();
    QObject::connect(m_clockWatcher.get(), &ClockChangeWatcher::clockChanged, m_form1, [this] {
        if (m_session.TimeChangeSeen)
            return;
        m_session.TimeChangeSeen = true;
        QMessageBox::information(m_form1, QApplication::applicationDisplayName(),
                                 QStringLiteral("Sistem saati değiştirildi! "));
        QtProcessRunner runner;
        LinuxTimeService(runner).setTimeSyncEnabled(true);
        endProgram();
    });

    QObject::connect(m_form1, &TForm1::programEnding, m_form1, [this] { m_ending = true; });
    m_form1->FormCreate();
    // After the folders are prepared: the help command depends on the help file found there.
    bindSystemCommands();
    m_form1->showMaximized();
}
