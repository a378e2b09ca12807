/*
 * Builds the program's shared objects and joins them to the windows through references and
 * callbacks. start() creates the two top-level windows, registers factories for the child windows,
 * and runs FormCreate. The start steps themselves (folders, settings, database, language, ports,
 * login) are handed to TForm1 as hooks by makeHooks(). The contexts the windows work on are built
 * on first request, because the database is chosen only in openDatabase(). They share one settings
 * object, one session and one settings file, so a change made in one place is seen by the code
 * that reads those objects later.
 */
#include "appcontext.h"

#include "cameracontext.h"
#include "camerawindows.h"
#include "clockchangewatcher.h"
#include "dailybackup.h"
#include "databasestartup.h"
#include "externaltool.h"
#include "filehelpers.h"
#include "gridoutput.h"
#include "httpsdownloader.h"
#include "languagefile.h"
#include "loginservice.h"
#include "masterdatawindows.h"
#include "messagedialogs.h"
#include "mirrortable.h"
#include "picklists.h"
#include "pictureoftheday.h"
#include "porterrortexts.h"
#include "printercatalog.h"
#include "processrunner.h"
#include "qttranslations.h"
#include "reportcontext.h"
#include "rfidlink.h"
#include "scalelink.h"
#include "serialportchannel.h"
#include "servermaintenance.h"
#include "settingkeys.h"
#include "settingswindowcontext.h"
#include "settingswriter.h"
#include "shellopener.h"
#include "snapshothandover.h"
#include "stockwindows.h"
#include "systeminfo.h"
#include "tagopendialog.h"
#include "tbasdlg.h"
#include "texthelpers.h"
#include "tformayar.h"
#include "tformport.h"
#include "ticketcontext.h"
#include "ticketprinter.h"
#include "tickettemplates.h"
#include "ticketwindows.h"
#include "timeservice.h"
#include "toast.h"
#include "toastnotifier.h"
#include "tovreltapplication.h"
#include "trdlg_new.h"
#include "ttekraryazdlg.h"
#include "udlconnector.h"
#include "updaterlauncher.h"
#include "vehiclelistwindows.h"
#include "versioncheck.h"
#include "waits.h"
#include "weighingcamera.h"
#include "weighingcontext.h"
#include "weighingwindows.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSerialPortInfo>
#include <QToolButton>

// The parameter is moved into m_paths first, so the other initialisers read m_paths and not
// `paths`. Members are initialised in the order of their declaration, which means m_paths has to
// stay declared ahead of the log, the settings file and the secrets. Both database objects are
// made here, while openDatabase() decides which of them the run uses.
AppContext::AppContext(AppPaths paths)
    : m_paths(std::move(paths)), m_log(m_paths.FileRegD, m_paths.ExeName),
      m_ini(m_paths.beside(QStringLiteral("ini"))), m_secrets(SecretBox::keyFileIn(m_paths.FileRegD)),
      m_sqlite(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &m_log),
      m_server(QStringLiteral("ADOConnection_Ms"), DatabaseKind::SqlServer, &m_log)
{
    // The checks in this class go through this callable, and each call asks the system anew, so a
    // connection that comes or goes during the run is noticed at the next command.
    isOnline = [] { return LinuxSystemInfo().isInternetConnected(); };
    m_qtTranslations = std::make_unique<QtTranslations>();
    // The scale and the RFID reader each own a serial channel of their own, so closing or
    // reopening one port leaves the other alone. Both keep a pointer to m_log, which therefore has
    // to live as long as they do.
    m_scale = std::make_unique<ScaleLink>(std::make_unique<SerialPortChannel>(), &m_log);
    m_rfid = std::make_unique<RfidLink>(std::make_unique<SerialPortChannel>(), &m_log);
    m_udl = std::make_unique<UdlConnector>(m_paths.FileRegD, m_paths.ExeName, m_log,
                                           [](const QString &text) { ShowPlainMessage(text); });
    // A server that restarted or dropped the connection is reached again through the data-link
    // file by the save that found it gone.
    m_server.setReconnect(
        [this] { return m_udl->reconnect(m_server, m_paths.ExeName, m_settings.identity.KantarNo); });
}

// The body runs before the members are destroyed, so the windows go while the contexts, device
// links and log that their callbacks reach through `this` still exist. m_form1 was built with
// m_anaEkran as an argument and is deleted before it.
AppContext::~AppContext()
{
    delete m_form1;
    delete m_anaEkran;
}

// Returns the same object on each call, so windows may keep the reference. The first call needs
// the database chosen by openDatabase(), the folders prepared (m_helpFile is looked at once, here)
// and registerWindows() done, because the notifier and the ticket printer are dereferenced.
WeighingContext &AppContext::weighingContext()
{
    // Built on first use: the database of this run is known only after the start step chose it.
    if (!m_weighing) {
        // The initialisers are matched to the fields of WeighingContext by position, so a field
        // added or moved there has to be added or moved here too. The callbacks read m_form1 when
        // they are called, not when the context is built.
        m_weighing.reset(
            new WeighingContext{m_paths, database(), m_settings, m_ini, m_secrets, m_session, m_log, *m_scale,
                                *m_notifier, pickLists(), *m_ticketPrinter,
                                [this](StatusPanel panel, const QString &text) {
                                    m_form1->setPanelText(statusPanelIndex(panel), text);
                                },
                                [this](const QString &name) { return m_form1->openChild(name) != nullptr; }});
        m_weighing->cameras = &cameras();
        m_weighing->keyboard = &m_keyboard;
        // Without a help file the callback stays empty, so code that calls showHelp has to test it
        // first.
        if (!m_helpFile.isEmpty())
            m_weighing->showHelp = [this](int) { openHelpFile(); };
        // The sender is asked for last because it takes the context itself, which must already
        // exist and be held by m_weighing.
        m_weighing->copies = &m_mySqlCopy.sender(*m_weighing);
    }
    pickLists(); // the lists follow a language switched since
    return *m_weighing;
}

// Builds the camera side once, in dependency order: the opener and system information, then the
// hand-over that uses the opener, then the context that refers to all three, then the windows that
// refer to the context. Each is a member and not a local, because the later ones keep working with
// the earlier ones after this call returns.
CameraWindows &AppContext::cameras()
{
    if (m_cameras)
        return *m_cameras;
    m_opener = std::make_unique<DesktopShellOpener>();
    m_system = std::make_unique<LinuxSystemInfo>();
    // A picture goes to the exit window when it is open, else to the entry window.
    const auto receiver = [this](const QString &window) -> SnapshotReceiver * {
        // The window is looked up for each request instead of being remembered, since entry and
        // exit windows open and close during the run. The result is null when there is no main
        // window, when the named child is not open, or when it holds no object called
        // "WeighingCamera".
        QWidget *w = m_form1 ? m_form1->child(window) : nullptr;
        return w ? w->findChild<WeighingCamera *>(QStringLiteral("WeighingCamera")) : nullptr;
    };
    // Both callbacks take a copy of `receiver`. A reference to that local would dangle as soon as
    // this method returned, long before the first picture arrives.
    m_handOver = std::make_unique<SnapshotHandOver>([receiver] { return receiver(WeighingWindows::Exit); },
                                                    [receiver] { return receiver(WeighingWindows::Entry); },
                                                    *m_opener, SnapshotFile(m_paths.FileRegD));
    m_cameraContext = std::make_unique<CameraContext>(m_paths.FileRegD, m_settings, m_ini, m_secrets,
                                                      m_session, *m_handOver, *m_opener, *m_system);
    m_cameraContext->openNetworkConnections = [] {
        QtProcessRunner runner;
        if (OpenNetworkConnections(runner) != ExternalTool::Result::Started)
            ShowToast(QString(), QStringLiteral("AĞ BAĞLANTILARI YOK"), Qt::yellow, 10, false);
    };
    m_cameraContext->choosePicture = [this] {
        return ChooseOpenFile(nullptr, m_paths.FileRegD, QStringLiteral("Resim|*.jpg;*.jpeg;*.png;*.bmp"));
    };
    m_cameraContext->showHelp = [this](int) { openHelpFile(); };
    m_cameras = std::make_unique<CameraWindows>(*m_cameraContext);
    // A function is passed instead of the pointer, so the parent is read when a camera window
    // needs it.
    m_cameras->setParentWindow([this]() -> QWidget * { return m_form1; });
    // The recogniser reads its configuration from the program's own folder.
    m_cameras->setAlprConfFolder(m_paths.ProgramDir);
    return *m_cameras;
}

// A language switch changes the existing lists in place and does not build a new object. The
// weighing and master data contexts were given a reference to this object, and replacing it would
// leave them pointing at freed memory. This is also why both call here again each time they are
// requested.
PickLists &AppContext::pickLists()
{
    if (!m_pickLists)
        m_pickLists = std::make_unique<PickLists>(m_paths.FileRegD, m_settings.language.DilName);
    // The lists follow the interface language when it was switched since.
    if (m_pickLists->dilName() != m_settings.language.DilName)
        m_pickLists->setLanguage(m_settings.language.DilName);
    return *m_pickLists;
}

MasterDataContext &AppContext::masterDataContext()
{
    // Built on first use, like the weighing windows' context: the database is chosen by then.
    if (!m_masterData) {
        // Matched to the fields by position. The trailing empty braces leave their fields at the
        // default value; `help` is assigned further down, and only when the station has a help
        // file.
        m_masterData = std::unique_ptr<MasterDataContext>(
            new MasterDataContext{database(),
                                  m_settings,
                                  m_ini,
                                  m_secrets,
                                  m_session,
                                  pickLists(),
                                  *m_notifier,
                                  m_paths.FileRegD,
                                  m_settings.language.DilName,
                                  m_settings.identity.KantarNo,
                                  [this](int panel) { return m_form1->panelText(panel); },
                                  {},
                                  {},
                                  {},
                                  {}});
        UseStandardDialogs(*m_masterData);
        if (!m_helpFile.isEmpty())
            m_masterData->help = [this](int) { openHelpFile(); };
    }
    // Windows opened after a switch of language or station number take the current ones.
    pickLists();
    // The context outlives a single window, so language and station number are set again at each
    // request. Without this, a window opened after a switch would start with the values from the
    // first request.
    m_masterData->dilName = m_settings.language.DilName;
    m_masterData->stationNo = m_settings.identity.KantarNo;
    return *m_masterData;
}

// The context takes the ticket printer as a plain pointer and does not own it. registerWindows()
// creates that printer, so it has to run before the first request or the context keeps a null
// pointer.
TicketContext &AppContext::ticketContext()
{
    if (!m_tickets) {
        m_tickets.reset(new TicketContext{m_paths, database(), m_settings, m_ini, m_secrets, m_session, m_log,
                                          m_ticketPrinter.get()});
        m_tickets->setPanelText = [this](int panel, const QString &text) {
            m_form1->setPanelText(panel, text);
        };
        // Triggers the menu action instead of calling choosePrinter() directly, so a printer
        // picked from a ticket window takes the same path as one picked from the menu.
        m_tickets->printerSetup = [this] { m_form1->action(QStringLiteral("YazcAyar2"))->trigger(); };
        // Set even without a help file, unlike in the weighing context: openHelpFile() itself does
        // nothing when the path is empty.
        m_tickets->showHelp = [this](int) { openHelpFile(); };
    }
    return *m_tickets;
}

// Built once and reused. The location page and the UzakSayfa address are read from the settings
// file at that moment and kept, whereas the callbacks, such as the one that starts the UzakProgram
// tool, read the file again on each call.
SettingsWindowContext &AppContext::settingsWindowContext()
{
    if (!m_settingsWindows) {
        // A long list matched by position, in which several neighbouring entries are callables of
        // similar shape. When a field is added to SettingsWindowContext, put its value at the same
        // place here; a misplaced callback may still compile.
        m_settingsWindows.reset(new SettingsWindowContext{
            m_paths,
            m_settings,
            m_ini,
            m_secrets,
            m_session,
            m_log,
            [this]() -> MirrorTable & { return m_mySqlCopy.table(m_settings.database, m_log); },
            // The next copy or test connects with the settings just saved.
            [this] { m_mySqlCopy.disconnect(); },
            m_helpFile.isEmpty() ? std::function<void(int)>()
                                 : std::function<void(int)>([this](int) { openHelpFile(); }),
            [](const QString &title, const QString &message, const QColor &colour, int tenths,
               bool showTitle) { ShowToast(title, message, colour, tenths, showTitle); },
            [this]() -> Database & { return database(); },
            [this] { CheckLatestVersion(); },
            [this] { return isOnline(); },
            [this] { applyGeneralSettings(); },
            [](const QUrl &url) { return DesktopShellOpener().open(url); },
            makerLinks().locationPage,
            [this] {
                QtProcessRunner runner;
                return ExternalTool(runner, readSetting(m_ini.read(), SettingKeys::UzakProgram).toString())
                    .start();
            },
            QUrl(readSetting(m_ini.read(), SettingKeys::UzakSayfa).toString().trimmed()),
            [this](const QString &caption, const QString &text) {
                // This message dialog belongs to m_anaEkran and is shared with the version check
                // and the Update3 command. Each user sets DesktopCenter before showing it, since
                // the previous one may have left it the other way.
                TTov_Dialog *dialog = m_anaEkran->Tov_Dialog1;
                dialog->DesktopCenter = false;
                dialog->DisplayMessage(caption, text, 3000, MsgDlgType::Warning, QMessageBox::NoButton,
                                       dialog->FontName, dialog->FontSize);
            },
        });
    }
    return *m_settingsWindows;
}

// Does nothing when managerGate() refuses. The window lives on the stack and blocks in exec(), and
// `printers` is declared before it so that it is destroyed after it. The device choice is shown
// once the window has closed, whether or not anything was changed there.
void AppContext::openGeneralSettings()
{
    if (!m_form1->managerGate())
        return;
    QtPrinterCatalog printers;
    TFormAyar window(settingsWindowContext(), printers, m_form1);
    window.setWindowTitle(RemoveAmpersand(m_form1->navButton(QStringLiteral("AdvGlowButton10"))->text()));
    window.exec();
    WaitProcessingMessages(20);
    // The device chosen in the window: camera menu and its status panel.
    m_form1->showDeviceChoice();
}

void AppContext::applyGeneralSettings()
{
    // Full screen at once: without a border over the whole screen, or back to a plain window.
    if (m_settings.behaviour.EkraniKapla) {
        // Qt hides a window when its flags change, so each change of the frameless flag is
        // followed by a show call; without it the main window would vanish. The other branch runs
        // only when the flag is really set, which spares an ordinary window from being hidden and
        // shown again at each save.
        m_form1->move(0, 0);
        m_form1->setWindowFlag(Qt::FramelessWindowHint, true);
        m_form1->showMaximized();
    } else if (m_form1->windowFlags() & Qt::FramelessWindowHint) {
        m_form1->setWindowFlag(Qt::FramelessWindowHint, false);
        m_form1->show();
    }
    m_form1->setPanelImage(StatusPanel::Printer, m_settings.behaviour.GKayit ? 23 : 17);
    m_form1->setPanelText(StatusPanel::WeighingMode, m_settings.behaviour.Yukleme
                                                         ? m_session.dil({188, 128})
                                                         : m_session.dil({127, 128}));
}

// Runs the whole version check and blocks until it is finished. Offline it ends at once with a
// toast. A failed download is logged and shown, an unreadable answer is only logged, and a current
// or older version on the server gives the "up to date" message. Only a newer one goes on to the
// updater.
void AppContext::CheckLatestVersion()
{
    if (!isOnline()) {
        ShowToast(QStringLiteral("HATA"), QStringLiteral("INTERNET YOK"), Qt::red, 10, true);
        return;
    }
    HttpsDownloader server({readSetting(m_ini.read(), SettingKeys::WebSunucu).toString(), {}, 20000});
    VersionCheck check(server, m_paths.FileRegD, m_paths.ExeName, m_form1->Surum,
                       m_settings.language.DilName);
    // Qt keeps override cursors on a stack, so this call needs exactly one
    // restoreOverrideCursor(), made below before any dialog is shown. A return added between the
    // two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int progress = 0;
    m_form1->setPanelProgress(0, 60);
    // The callback receives increments, not positions, so they are summed here: steps of 10, 20
    // and 30 move the panel to 10, 30 and 60 of 60. Handling events after each step lets the panel
    // repaint while run() holds the thread, but it also lets user input through.
    const VersionCheckResult result = check.run([&](int step) {
        progress += step;
        m_form1->setPanelProgress(progress, 60);
        QApplication::processEvents();
    });
    QApplication::restoreOverrideCursor();
    m_form1->setPanelProgress(0, 0);

    TTov_Dialog *dialog = m_anaEkran->Tov_Dialog1;
    const auto tell = [&](const QString &caption, const QString &text, MsgDlgType type) {
        dialog->DesktopCenter = true;
        dialog->DisplayMessage(caption, text, 60000, type, QMessageBox::Ok | QMessageBox::Cancel,
                               dialog->FontName, dialog->FontSize);
    };
    switch (result.status) {
    case VersionStatus::DownloadFailed:
        // A failed check says so: nothing is known about a newer version.
        m_log.WriteErrorLog(QStringLiteral("Versiyon denetimi: ") + result.message);
        tell(QStringLiteral("VERSIYON DENETLENEMEDI"),
             QStringLiteral("Son versiyon bilgisi alınamadı.\n") + result.message, MsgDlgType::Warning);
        return;
    case VersionStatus::Unreadable:
        m_log.WriteErrorLog(QStringLiteral("Versiyon denetimi: ") + result.message);
        return;
    case VersionStatus::Current:
    case VersionStatus::Older:
        tell(QStringLiteral("Güncel Program"),
             QStringLiteral(" Ver. : ") + m_form1->Surum + QStringLiteral(" Son Versiyondur."),
             MsgDlgType::Information);
        return;
    case VersionStatus::Newer:
        break;
    }
    // Update1Click: the updater runs only when its signature checks against the settings' key.
    QtProcessRunner runner;
    const IniDocument ini = m_ini.read();
    QString updater = readSetting(ini, SettingKeys::Guncelleyici).toString().trimmed();
    // A relative name is taken from the program's folders through m_paths.file(). The empty test
    // comes first because QFileInfo calls an empty path relative too, which would turn "no updater
    // set" into a path.
    if (!updater.isEmpty() && QFileInfo(updater).isRelative())
        updater = m_paths.file(updater);
    const UpdaterResult started =
        UpdaterLauncher(server, runner, updater,
                        readSetting(ini, SettingKeys::GuncelleyiciAnahtar).toString())
            .run();
    if (started.status == UpdaterStatus::Started)
        return;
    // A station without a configured updater is an ordinary case and leaves no log entry; other
    // failures are logged. In both cases the user is told that a newer version exists, with the
    // launcher's own message as the text.
    if (started.status != UpdaterStatus::NotConfigured)
        m_log.WriteErrorLog(QStringLiteral("Güncelleme: ") + started.message);
    tell(QStringLiteral("YENI VERSIYON ") + result.remoteVersion, started.message, MsgDlgType::Warning);
}

// With the picture switched off, an empty path is passed on. Otherwise the online state is asked
// once and used twice: `server` is null exactly when `online` is false, so the two arguments
// PictureOfTheDay works from cannot disagree. `server` is declared before `picture` because the
// latter is given its plain pointer.
void AppContext::ArkaResimAyar()
{
    if (!m_settings.behaviour.ArkaResim) {
        m_form1->showBackgroundPicture(QString());
        return;
    }
    const bool online = isOnline();
    std::unique_ptr<HttpsDownloader> server;
    if (online)
        server = std::make_unique<HttpsDownloader>(
            UpdateServerConfig{readSetting(m_ini.read(), SettingKeys::WebSunucu).toString(), {}, 5000});
    PictureOfTheDay picture(server.get(), m_ini, m_paths.FileRegD, &m_log);
    m_form1->showBackgroundPicture(picture.refresh(QDate::currentDate(), online));
}

// Called as an argument of the TForm1 constructor, so m_form1 is not assigned yet. The hooks
// therefore capture `this` and read m_form1 only when they run; one called from inside that
// constructor would not find it. makerLinks is a plain value worked out right here, before
// readSettings has filled m_settings, and so it reads the settings file itself.
MainWindowHooks AppContext::makeHooks()
{
    MainWindowHooks hooks;
    // Sets m_helpFile, on which the later tests for a help file depend, so this hook has to run
    // before any context is built and before bindSystemCommands(). Files whose permissions could
    // not be narrowed are logged one by one and do not stop the start.
    hooks.prepareFolders = [this] {
        m_helpFile = PrepareApplicationFolders(m_paths, [](const QString &title, const QString &text) {
            ShowToast(title, text, Qt::red, 10, true);
        });
        for (const QString &file : RestrictPrivateFiles(m_paths, {SecretBox::keyFileIn(m_paths.FileRegD)}))
            m_log.WriteErrorLog(QStringLiteral("Dosya izinleri daraltılamadı: ") + file);
    };
    // Assigns over the existing settings object, so references to m_settings handed out earlier
    // stay valid and see the loaded values. The notes can only be logged after the assignment, as
    // they come with the loaded settings.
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
    hooks.shutdownDevices = [this] {
        m_scale->close();
        m_rfid->stop();
    };
    // Login and change of user show the same dialog. Only this hook passes on whether the session
    // was accepted; changeUser drops the result.
    hooks.login = [this] { return login(); };
    hooks.changeUser = [this] { login(); };
    hooks.languageFilePath = [this](const QString &code) { return LanguageFile::locate(m_paths, code); };
    hooks.errorToast = [](const QString &title, const QString &message, bool showTitle) {
        ShowToast(title, message, Qt::red, 10, showTitle);
    };
    // Choosing and storing are separate hooks: choosePrinter() changes the printer in memory and
    // returns its name, and only storePrinter writes that name to the settings file.
    hooks.choosePrinter = [this] { return choosePrinter(); };
    hooks.storePrinter = [this](const QString &name) {
        return SettingsWriter(m_ini, m_secrets).write(SettingKeys::SeciliYazici, name);
    };
    hooks.refusalToast = [](const QString &message) {
        ShowToast(QStringLiteral("izinsiz Bölge"), message, Qt::yellow, 10, false);
    };
    hooks.makerLinks = makerLinks();
    hooks.isOnline = [this] { return isOnline(); };
    hooks.openUrl = [](const QUrl &url) { return DesktopShellOpener().open(url); };
    hooks.openManualPage = [this](int page) {
        return OpenManualPage(page, manualPlaces(), isOnline(),
                              [](const QUrl &url) { return DesktopShellOpener().open(url); });
    };
    hooks.systemLanguageName = [] { return LinuxSystemInfo().systemLanguageName(); };
    hooks.setKeyboardLayout = [](const QString &code) {
        LinuxKeyboardControl().setKeyboardLayoutForLanguage(code);
    };
    return hooks;
}

ManualPlaces AppContext::manualPlaces() const
{
    return ManualPlaces::of(m_paths.FileRegD, m_paths.ExeName,
                            readSetting(m_ini.read(), SettingKeys::WebSunucu).toString());
}

MakerLinks AppContext::makerLinks() const
{
    // The maker's pages: the settings may name others; the location page may come packed in the
    // maker data file beside the program.
    const auto link = [this](const char *key, const QUrl &fallback) {
        // An entry is taken only if IsWebLink() accepts it after trimming, so a mistyped value
        // gives the built-in page instead of a dead command. For the location page the result of
        // this choice is handed on as the second argument, next to the maker data file.
        const QUrl url(m_ini.readString(QStringLiteral("Web"), QLatin1String(key), QString()).trimmed());
        return IsWebLink(url) ? url : fallback;
    };
    const MakerLinks defaults;
    MakerLinks links;
    links.site = link("Site", defaults.site);
    links.productPage = link("Tanitim", defaults.productPage);
    links.locationPage =
        GetMakerLocationLink(m_paths.beside(QStringLiteral("dat")), link("Konum", defaults.locationPage));
    links.manual = manualPlaces().online;
    return links;
}

// DatabaseStartup makes the attempts, and this method supplies what it may need from outside: a
// question to the user, a way to create the server database, and a wait that keeps the windows
// alive. On failure the message is logged and shown and false is returned; m_login is then not set
// here.
bool AppContext::openDatabase()
{
    DatabaseStartup startup(
        m_log, *m_udl, m_paths.ExeName, m_paths.beside(QStringLiteral("db")),
        [](const RetryQuestion &q) {
            // Only an explicit OK counts as yes, so closing the dialog or pressing Escape is a no.
            // The default button follows noIsDefault, which lets Enter mean no where the question
            // asks for that.
            return ShowLocalizedMessageDialog(
                       q.text, MsgDlgType::Warning, QMessageBox::Ok | QMessageBox::Cancel,
                       {q.yesCaption, q.noCaption}, q.noIsDefault ? QMessageBox::Cancel : QMessageBox::Ok,
                       true, false) == QMessageBox::Ok;
        },
        [this] {
            QString error;
            // The database the data-link file names, which the retry then connects to.
            QString name = m_udl->catalog(m_paths.ExeName);
            if (name.isEmpty())
                name = m_paths.ExeName;
            // The connection goes to SQL Server's own "master" database, because a database that
            // does not exist yet cannot be connected to. When the data-link file names none, the
            // program's name is used for the new one.
            const bool ok = ServerMaintenance::CreateDatabaseIfMissing(
                m_udl->connectionString(m_paths.ExeName, QStringLiteral("master")), name, &error);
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
    // Made only after a successful open, since it takes the chosen database. login() relies on
    // this and returns false while the pointer is null.
    m_login = std::make_unique<LoginService>(database(), m_ini, m_settings.identity.KantarNo);
    return true;
}

// The missing key is written before the language file is loaded, and the order matters: loading
// may replace DilName with the fallback code, and writing afterwards would store that fallback as
// the station's choice.
void AppContext::loadLanguage()
{
    // A fresh station's settings file has no language key yet: the first start writes the
    // language in use, so that what reads the file itself (the report preview) speaks it too.
    const SettingKey &dil = SettingKeys::DilName;
    // The write is attempted only when the key is missing, because && stops at the first false
    // operand. The log line is thus reached only when the key was missing and could not be
    // written.
    if (!m_ini.read().contains(QString::fromLatin1(dil.section), QString::fromLatin1(dil.key)) &&
        !SettingsWriter(m_ini, m_secrets).write(dil, m_settings.language.DilName))
        m_log.WriteErrorLog(QStringLiteral("Ayar dosyasina yazilamadi: ") + m_ini.path());
    const LanguageFile::Result r =
        LanguageFile::loadLanguage(m_paths, m_settings.language.DilName, m_session.StrDil);
    // A missing file falls back to Turkish for this run; the setting keeps the chosen code.
    m_settings.language.DilName = r.dilName;
    if (!r.loaded)
        m_log.WriteErrorLog(QStringLiteral("Dil dosyasi bulunamadi: ") + r.dilName);
    // Qt's own dialogs (message-box buttons, file dialogs, page setup) speak the same language.
    m_qtTranslations->apply(m_settings.language.DilName);
}

// The paths depend on DilName, so the templates have to be loaded after loadLanguage() has settled
// the language. Exit tickets go to PRsatir_C and entry tickets to PRsatir_G.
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
    // The MySQL copies a former run left in the outbox are counted in the status bar, and sent
    // once the copy is switched on.
    weighingContext();

    DailyBackup backup(m_paths.FileRegD, m_paths.ExeName, &m_log);
    // When the outcome asks for it, the new backup day is put into the settings in memory and also
    // written to the file. The stored value is what the next start hands to run() again.
    const DailyBackup::Outcome outcome =
        backup.run(m_settings.database.ZLite, m_settings.behaviour.Yedekleme, m_settings.BackupDay);
    if (outcome.writeGun) {
        m_settings.BackupDay = outcome.backupDay;
        SettingsWriter(m_ini, m_secrets).write(SettingKeys::BackupDay, outcome.backupDay);
    }
}

// Success is read from m_session.Pass after the dialog closes, not from the dialog's result. The
// name, picture and tooltip change only after an accepted login: a non-zero StaffKul gives picture
// 0 and the manager text, zero gives picture 3 and the operator text.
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
        m_form1->setPanelText(StatusPanel::UserName, m_session.LoggedUserName);
        m_form1->setPanelImage(StatusPanel::RankPicture, m_session.StaffKul != 0 ? 0 : 3);
        m_form1->panel(StatusPanel::RankPicture)
            ->parentWidget()
            ->setToolTip(m_session.StaffKul != 0 ? QStringLiteral("YÖNETIM") : QStringLiteral("OPERATÖR"));
    }
    return m_session.Pass;
}

// Run once from start(), before FormCreate(), so that status changes during the start already
// reach the panels. Keep the connections out of portBak(), which runs again from the port window
// and would add a second set each time. With m_form1 as context object, Qt drops them when the
// window is deleted.
void AppContext::connectScale()
{
    // The translator reads the language at each message, so an error reported after a language
    // switch comes in the new one.
    m_scale->setTranslator([this](const QString &message) {
        return TranslateComPortError(m_log, QStringLiteral("Cport_1"), m_settings.language.DilName, message);
    });
    m_scale->setWindowsProvider([this] { return openWeighingWindows(*m_form1, m_session); });
    QObject::connect(m_scale.get(), &ScaleLink::statusTextChanged, m_form1,
                     [this](const QString &text) { m_form1->setPanelText(StatusPanel::ScalePort, text); });
    QObject::connect(m_scale.get(), &ScaleLink::portOpened, m_form1,
                     [this] { m_form1->setPanelImage(StatusPanel::ScalePortState, 33); });
}

// Opens both devices from the current settings, at the start and again when the port window asks
// for it. Caption and frame are handed to the scale link before its PortBak() opens the port, so
// the first data is already read with the right start and end markers.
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
    m_form1->setPanelImage(StatusPanel::ScalePortState, 33);

    // The RFID reader starts at the end; a port that cannot be had goes the error handler's way.
    const DeviceSettings &dev = m_settings.devices;
    QString error;
    // The reader is tried after the scale, and its failure is only logged and shown as a toast, so
    // weighing goes on without it.
    if (!m_rfid->PortBak({dev.RFID_Var, dev.RFID_NetVar, dev.Kamera_IpPort, dev.PortRFID, dev.RFID_Adres},
                         &error)) {
        LogException(m_log, error, [](const QString &text) {
            ShowToast(QStringLiteral("ONEMLI HATA"), text, Qt::red, 10, true);
        });
    }
}

void AppContext::registerPortWindow()
{
    QObject::connect(&m_rfid->server(), &RfidServer::statusTextChanged, m_form1,
                     [this](const QString &text) { m_form1->setPanelText(StatusPanel::Copies, text); });

    ChildWindowSpec port;
    port.asTab = false;
    port.managerOnly = true;
    // Runs at each opening and returns a new window with its own hooks. The title is taken from
    // the menu entry at that moment, without the ampersand, and so follows the interface language.
    port.create = [this]() -> QWidget * {
        PortWindowHooks hooks;
        hooks.setPanelImage = [this](int panel, int image) {
            m_form1->setPanelImage(static_cast<StatusPanel>(panel), image);
        };
        hooks.setPortMenuCaption = [this](const QString &text) {
            if (QAction *item = m_form1->action(QStringLiteral("CPR2")))
                item->setText(text);
        };
        hooks.PortBak = [this] { portBak(); };
        hooks.openDeviceManager = [this] { m_form1->action(QStringLiteral("WinAygitGoster1"))->trigger(); };
        hooks.showHelp = [this] { openHelpFile(); };
        // Lists the ports at each call, so an adapter plugged in while the program runs shows up
        // without a restart.
        hooks.availablePorts = [] {
            QStringList names;
            for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
                names.append(info.portName());
            return names;
        };
        hooks.chooseSaveFile = [this](const QString &folder, const QString &filter) {
            return ChooseSaveFile(m_form1, folder, filter);
        };
        // The hooks keep only a pointer to the opener, and the window outlives this function.
        // Being static, the opener lives until the program ends and serves each later window as
        // well.
        static DesktopShellOpener opener;
        hooks.opener = &opener;
        hooks.showMessage = [this](const QString &text) { ShowPlainMessage(text, m_form1); };
        hooks.weighingWindowOpen = [this] {
            return m_form1->child(WeighingWindows::Entry) || m_form1->child(WeighingWindows::Exit);
        };
        auto *window = new TFormPort(weighingContext(), std::move(hooks));
        window->setWindowTitle(RemoveAmpersand(m_form1->action(QStringLiteral("Setup3"))->text()));
        return window;
    };
    port.created = [this](QWidget *) { m_session.TartiSetup = true; };
    m_form1->registerChildWindow(WeighingWindows::PortSetup, {QStringLiteral("Setup3")}, port);
}

// The printer, ticket printer and notifier come first because the contexts refer to them. What
// follows only registers commands and factories: the contexts are passed as functions and built
// when a window is opened, since no database is chosen yet at this point.
void AppContext::registerWindows()
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_ticketPrinter = std::make_unique<TicketPrinter>(*m_printer);
    m_notifier = std::make_unique<ToastNotifier>();
    registerWeighingWindows(
        *m_form1, [this]() -> WeighingContext & { return weighingContext(); }, m_mySqlCopy);

    RegisterMasterDataWindows(*m_form1, [this]() -> MasterDataContext & { return masterDataContext(); });
    // The general settings window is modal and for managers only.
    for (const char *command : {"AdvGlowButton10", "WindowsAyar1"})
        m_form1->bindCommand(QLatin1String(command), [this] { openGeneralSettings(); });
    // Tests the connection itself to show a dialog in place of the toast. CheckLatestVersion()
    // tests again because the settings window calls it directly.
    m_form1->bindCommand(QStringLiteral("Update3"), [this] {
        if (!isOnline()) {
            TTov_Dialog *dialog = m_anaEkran->Tov_Dialog1;
            dialog->DesktopCenter = false;
            dialog->DisplayMessage(QStringLiteral("BAGLANTI YOK"),
                                   QStringLiteral("INTERNET BAGLANTISI YOK \rLütfen kontrol edin .."), 3000,
                                   MsgDlgType::Warning, QMessageBox::NoButton, dialog->FontName,
                                   dialog->FontSize);
            return;
        }
        CheckLatestVersion();
    });
    registerVehicleListWindows(*m_form1, [this]() -> WeighingContext & { return weighingContext(); });
    // Unlike the other contexts this one is made anew at each request, so it picks up the current
    // database. The opener is static because the returned context goes on using it after the
    // function has ended.
    registerStockWindows(*m_form1, [this] {
        static DesktopShellOpener opener;
        return StockContext{m_paths,     database(),
                            m_settings,  m_session,
                            *m_notifier, DefaultGridOutput(),
                            opener,      [this] { return m_form1->panelText(StatusPanel::UserName); }};
    });

    registerTicketWindows(*m_form1, [this]() -> TicketContext & { return ticketContext(); });

    // "Kamera Göster": the local camera window, stay-on-top, not a tab.
    m_form1->bindCommand(QStringLiteral("IPKameraGster1"), [this] { cameras().showLocalCamera(false); });
    // The dispatch report.
    ChildWindowSpec report;
    // The report context is built at the first opening, when the database is known, and reused
    // afterwards; only the window is new each time. m_shell is made first because the context is
    // given a reference to it. Reprinting goes through ticketContext(), shared with the ticket
    // windows.
    report.create = [this]() -> QWidget * {
        if (!m_report) {
            m_shell = std::make_unique<DesktopShellOpener>();
            m_report.reset(
                new ReportContext{m_paths, database(), m_settings, m_session, *m_notifier, *m_shell});
            m_report->reprint = [this](const QString &id, const QString &caption) {
                TTekrarYazDlg dialog(ticketContext(), id, m_form1);
                dialog.setWindowTitle(caption);
                dialog.exec();
            };
        }
        auto *window = new TRDlg_New(*m_report);
        window->setWindowTitle(RemoveAmpersand(m_form1->navButton(QStringLiteral("AdvGlowButton8"))->text()));
        return window;
    };
    m_form1->registerChildWindow(QStringLiteral("RDlg_New"),
                                 {QStringLiteral("AdvGlowButton8"), QStringLiteral("Rapor1")}, report);
}

// Runs after FormCreate(), once. The help command is bound only if a help file was found by then.
void AppContext::bindSystemCommands()
{
    TForm1 *form = m_form1;
    form->bindCommand(QStringLiteral("A1"), [this] {
        QtProcessRunner runner;
        // The server name is read at each use, so an edited settings file takes effect without a
        // restart; a missing entry gives DefaultNtpServer.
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
        // The empty test comes first, so no start is tried without a configured program. Both
        // cases end in the same toast.
        if (program.isEmpty() || ExternalTool(runner, program).start() != ExternalTool::Result::Started)
            ShowToast(QString(), QStringLiteral("AYGIT YÖNETICISI YOK"), Qt::yellow, 10, false);
    });
    // Help opens the station's help file with the desktop's viewer; without one the command stays
    // disabled. (The viewers here have no topic numbers: the file opens at its start.)
    if (!m_helpFile.isEmpty()) {
        form->bindCommand(QStringLiteral("AdvGlowButton1"), [this] { openHelpFile(); });
    }
    // The language editor lies beside the program when the station has it.
    const QString editor = m_paths.ProgramDir + QStringLiteral("/TovDil");
    // The path is captured by value, since the local is gone by the time the command is used.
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

// Returns the chosen name, or an empty string when no printer is installed, the dialog is
// cancelled or the choice has no name. In those cases m_printer stays as it was. Nothing is
// written to the settings here.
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
    // The dialog starts with the paper and margins the ticket printer has now; otherwise accepting
    // it unchanged would put the default layout back on that printer.
    if (m_printer)
        choice.setPageLayout(m_printer->pageLayout());
    QPrintDialog dialog(&choice, m_form1);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(RemoveAmpersand(m_form1->action(QStringLiteral("YazcAyar2"))->text()));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted || choice.printerName().isEmpty())
        return {};
    if (m_printer) {
        // The name is set before the layout, so that the layout is applied to the printer it was
        // chosen for.
        m_printer->setPrinterName(choice.printerName());
        m_printer->setPageLayout(choice.pageLayout());
    }
    return choice.printerName();
}

// The station's help file, with the desktop's viewer (which has no topic numbers: the file opens
// at its start); nothing when the station has none.
void AppContext::openHelpFile() const
{
    // The test here lets callers bind their help callbacks without checking for a file themselves.
    if (!m_helpFile.isEmpty())
        DesktopShellOpener().openFile(m_helpFile);
}

void AppContext::endProgram()
{
    // The event loop may not be running yet (the start waits are not the loop): remember it.
    m_ending = true;
    // exit() makes the running event loops of this thread return, that of an open dialog such as
    // the login included. With no loop running it has no effect, and then only m_ending carries
    // the request.
    QCoreApplication::exit(0);
}

// The order here is fixed by dependencies: the first window is painted before the slow steps,
// m_form1 exists before anything is registered on it, and registrations and connections stand
// before FormCreate() so that the start can use them.
void AppContext::start()
{
    m_anaEkran = new TAnaEkran(QStringLiteral(TOVRELT_VERSION));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_anaEkran->show();
    // Lets the window just shown be painted now; the steps below keep the thread busy before the
    // event loop runs.
    QApplication::processEvents();

    m_form1 = new TForm1(m_paths, m_settings, m_ini, m_session, m_anaEkran, makeHooks());
    registerWindows();
    connectScale();
    registerPortWindow();

    // A change of the system clock while the program runs ends it, after switching time
    // synchronisation back on.
    m_clockWatcher = std::make_unique<ClockChangeWatcher>();
    QObject::connect(m_clockWatcher.get(), &ClockChangeWatcher::clockChanged, m_form1, [this] {
        if (m_session.TimeChangeSeen)
            return;
        // Set before the message box, which runs an event loop of its own: another clock signal
        // may arrive while it is open, and switching synchronisation back on can itself move the
        // clock. Either would otherwise start this sequence a second time.
        m_session.TimeChangeSeen = true;
        QMessageBox::information(m_form1, QApplication::applicationDisplayName(),
                                 QStringLiteral("Sistem saati değiştirildi! "));
        QtProcessRunner runner;
        LinuxTimeService(runner).setTimeSyncEnabled(true);
        endProgram();
    });

    // Connected before FormCreate(), so an end requested during the start is remembered as well.
    QObject::connect(m_form1, &TForm1::programEnding, m_form1, [this] { m_ending = true; });
    m_form1->FormCreate();
    // Comes after FormCreate() because the switch for the picture is read from m_settings, which
    // stays at its defaults until the readSettings hook has run.
    ArkaResimAyar();
    // After the folders are prepared: the help command depends on the help file found there.
    bindSystemCommands();
    m_form1->showMaximized();
}
