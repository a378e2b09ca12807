#include "weighingwindows.h"

#include "messagedialogs.h"
#include "mirrorsender.h"
#include "mirrortable.h"
#include "scalerouting.h"
#include "session.h"
#include "stationsettings.h"
#include "tc1dlg.h"
#include "tg1dlg.h"
#include "weighingcontext.h"
#include "windowhost.h"

#include <memory>

namespace {

// Entry and exit weighing exclude each other: opening one closes the other first, and the port
// setup window, which holds the same port.
void closeOthers(WindowHost &host, Session &session, const QString &other)
{
    host.closeChild(other);
    if (host.closeChild(WeighingWindows::PortSetup))
        session.TartiSetup = false;
}

// A weighing window opened by the navigation command `command`, titled by its caption; `opened`
// is the session's mark of it.
template <class Window>
ChildWindowSpec weighingWindow(WindowHost &host, const std::function<WeighingContext &()> &context,
                               const QString &command, bool Session::*opened)
{
    ChildWindowSpec spec;
    spec.create = [&host, context, command]() -> QWidget * {
        auto *window = new Window(context());
        window->setWindowTitle(host.commandCaption(command));
        return window;
    };
    spec.created = [context, opened](QWidget *) { context().session.*opened = true; };
    return spec;
}

} // namespace

MySqlCopy::MySqlCopy() = default;
MySqlCopy::~MySqlCopy() = default;

MirrorTable &MySqlCopy::table(const DatabaseSettings &settings, const ErrorLog &log)
{
    if (!m_mirror)
        m_mirror = std::make_unique<MirrorTable>(settings, &log);
    return *m_mirror;
}

MirrorTable *MySqlCopy::connect(WeighingContext &ctx)
{
    if (!ctx.settings.database.MySql_Gonder)
        return m_mirror.get();
    MirrorTable &mirror = table(ctx.settings.database, ctx.log);
    if (m_connected)
        return &mirror;
    m_connected = mirror.open().ok();
    m_connectFailed = !m_connected;
    if (!m_setStatus)
        m_setStatus = ctx.setStatusText;
    showPanel();
    if (!m_connected)
        ShowPlainMessage(QStringLiteral("Hata Kodu : 001 \nMySQL BAGLANTISI OLMADI Lütfen Kontrol Edin !"));
    else
        sender(ctx).sendSoon(); // what waits goes out now
    return &mirror;
}

void MySqlCopy::disconnect()
{
    if (m_mirror)
        m_mirror->close();
    m_connected = false;
}

MirrorSender &MySqlCopy::sender(WeighingContext &ctx)
{
    if (!m_sender) {
        m_setStatus = ctx.setStatusText;
        m_sender =
            std::make_unique<MirrorSender>(ctx.db, ctx.settings.database, ctx.settings.identity, &ctx.log);
        QObject::connect(m_sender.get(), &MirrorSender::changed, m_sender.get(), [this] {
            if (m_sender->sending())
                m_connectFailed = false; // the server took a copy since
            showPanel();
        });
        showPanel();
    }
    return *m_sender;
}

void MySqlCopy::showPanel() const
{
    if (!m_setStatus)
        return;
    const int waiting = m_sender ? m_sender->waiting() : 0;
    if (!m_connected && !m_connectFailed && waiting == 0)
        return; // nothing to tell: the panel stays with the RFID reader's state
    const bool failing = m_connectFailed || (m_sender && m_sender->failing());
    const QString colour = failing ? QStringLiteral("clRed") : QStringLiteral("clLime");
    // The copies that wait in the outbox follow the name.
    const QString text = waiting > 0 ? QStringLiteral("MYSQL (%1)").arg(waiting) : QStringLiteral("MYSQL");
    m_setStatus(StatusPanel::Copies, QStringLiteral("<p align=\"center\"><B><BODY BGCOLOR=\"") + colour +
                                         QStringLiteral("\">") + text + QStringLiteral("</BODY></b></p>"));
}

void registerWeighingWindows(WindowHost &host, std::function<WeighingContext &()> context, MySqlCopy &copy)
{
    // The preparatory steps run on every command, also when the window is only shown again.
    const QString entryCommand = QStringLiteral("AdvGlowButton7");
    ChildWindowSpec entry = weighingWindow<TG1Dlg>(host, context, entryCommand, &Session::EntryDialogOpen);
    entry.prepare = [&host, context] { closeOthers(host, context().session, WeighingWindows::Exit); };
    host.registerChildWindow(WeighingWindows::Entry, {entryCommand, QStringLiteral("AraGiri1")}, entry);

    const QString exitCommand = QStringLiteral("AdvGlowButton6");
    ChildWindowSpec exit = weighingWindow<TC1Dlg>(host, context, exitCommand, &Session::C1Bool);
    exit.prepare = [&host, context, &copy] {
        WeighingContext &ctx = context();
        closeOthers(host, ctx.session, WeighingWindows::Entry);
        ctx.mirror = copy.connect(ctx);
    };
    host.registerChildWindow(WeighingWindows::Exit, {exitCommand, QStringLiteral("Arak1")}, exit);
}

ScaleWindows openWeighingWindows(const WindowHost &host, const Session &session)
{
    ScaleWindows w;
    w.G1Dlg = host.child(WeighingWindows::Entry) != nullptr;
    w.C1Dlg = host.child(WeighingWindows::Exit) != nullptr;
    w.FormPort = host.child(WeighingWindows::PortSetup) != nullptr;
    w.C1Bool = session.C1Bool;
    w.EntryDialogOpen = session.EntryDialogOpen;
    return w;
}
