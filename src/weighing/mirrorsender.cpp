/*
 * Sends queued weighing records to a MySQL table in the background. A save stores its copy as a
 * JSON record in the outbox; a timer or `sendSoon` starts a pass, which reads a batch back, maps
 * its roles to the configured columns and hands it to a worker on its own thread. The worker's
 * signals return to the sender's thread, where a sent row is removed from the outbox and the next
 * batch may start. `m_busy` keeps one batch under way at a time, and the worker never touches the
 * outbox.
 */
#include "mirrorsender.h"

#include "database.h"
#include "errorlog.h"
#include "mysqloutbox.h"

#include <QAtomicInteger>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The [MySql] keys that name the copy table's columns, with the setting that holds each name.
struct Role
{
    const char *name;
    QString DatabaseSettings::*column;
};

// Records carry these role names instead of real columns, so a copy queued before a column is
// renamed in the settings still goes to the new one.
const Role kRoles[] = {
    {"tbl_Plaka", &DatabaseSettings::tbl_Plaka},         {"tbl_SoforAdi", &DatabaseSettings::tbl_SoforAdi},
    {"tbl_KanAdi", &DatabaseSettings::tbl_KanAdi},       {"tbl_Irno", &DatabaseSettings::tbl_Irno},
    {"tbl_KantarNo", &DatabaseSettings::tbl_KantarNo},   {"tbl_GelYeri", &DatabaseSettings::tbl_GelYeri},
    {"tbl_FisNo", &DatabaseSettings::tbl_FisNo},         {"tbl_SonTartim", &DatabaseSettings::tbl_SonTartim},
    {"tbl_Adres", &DatabaseSettings::tbl_Adres},         {"tbl_Firma", &DatabaseSettings::tbl_Firma},
    {"tbl_UrunAdi", &DatabaseSettings::tbl_UrunAdi},     {"tbl_GirfisNo", &DatabaseSettings::tbl_GirfisNo},
    {"tbl_GSaat", &DatabaseSettings::tbl_GSaat},         {"tbl_GirTarih", &DatabaseSettings::tbl_GirTarih},
    {"tbl_IlkTartim", &DatabaseSettings::tbl_IlkTartim}, {"tbl_Miktar", &DatabaseSettings::tbl_Miktar},
    {"tbl_KTarih", &DatabaseSettings::tbl_KTarih},       {"tbl_KSaat", &DatabaseSettings::tbl_KSaat},
};

// The configured column of a role; empty for a name that is no role (never a valid column).
QString columnOf(const DatabaseSettings &settings, QStringView role)
{
    for (const Role &r : kRoles) {
        if (role == QLatin1String(r.name))
            return settings.*(r.column);
    }
    return {};
}

QString uniqueConnectionName()
{
    // Qt knows a connection by its name, so each sender needs its own; relaxed order is enough, as
    // only the uniqueness of the number counts.
    static QAtomicInteger<int> next = 0;
    return QStringLiteral("ZConnection_My_Outbox_%1").arg(next.fetchAndAddRelaxed(1));
}

} // namespace

QByteArray MirrorCopy::toRecord() const
{
    // Pairs in an array keep their order, which the keys of a `QJsonObject` would not.
    QJsonArray list;
    for (const auto &[role, value] : values)
        list.append(QJsonArray{role, QJsonValue::fromVariant(value)});
    const QJsonObject object{
        {QStringLiteral("kind"), kind == Kind::Entry ? QStringLiteral("G") : QStringLiteral("C")},
        {QStringLiteral("station"), station},
        {QStringLiteral("ticket"), ticket},
        {QStringLiteral("values"), list}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<MirrorCopy> MirrorCopy::fromRecord(const QByteArray &record)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(record, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    const QString kind = object.value(QStringLiteral("kind")).toString();
    if (kind != QLatin1String("G") && kind != QLatin1String("C"))
        return std::nullopt;
    MirrorCopy copy;
    copy.kind = kind == QLatin1String("G") ? Kind::Entry : Kind::Exit;
    copy.station = object.value(QStringLiteral("station")).toString();
    copy.ticket = object.value(QStringLiteral("ticket")).toString();
    for (const QJsonValue &item : object.value(QStringLiteral("values")).toArray()) {
        const QJsonArray pair = item.toArray();
        // One malformed pair rejects the whole record rather than letting a copy go out with a
        // value missing.
        if (pair.size() != 2 || !pair.at(0).isString())
            return std::nullopt;
        copy.values.append({pair.at(0).toString(), pair.at(1).toVariant()});
    }
    return copy;
}

MirrorInsert MirrorInsert::of(const MirrorCopy &copy, const DatabaseSettings &settings)
{
    MirrorInsert insert;
    for (const auto &[role, value] : copy.values)
        insert.values.append({columnOf(settings, role), value});
    const bool entry = copy.kind == MirrorCopy::Kind::Entry;
    insert.dateColumn = entry ? settings.tbl_GirTarih : settings.tbl_KTarih;
    insert.timeColumn = entry ? settings.tbl_GSaat : settings.tbl_KSaat;
    // Station and ticket together form the key; the ticket's column depends on the kind, because
    // entry and exit numbers are kept in different columns.
    insert.key = {{settings.tbl_KantarNo, copy.station},
                  {entry ? settings.tbl_GirfisNo : settings.tbl_FisNo, copy.ticket}};
    if (entry)
        insert.emptyColumn = settings.tbl_FisNo;
    return insert;
}

// The sender's connection to the MySQL server, living on the worker thread: every call on it runs
// there, and its signals reach the sender on the program's thread.
class MirrorWorker final : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        qint64 id = 0;
        MirrorInsert insert;
    };

    explicit MirrorWorker(QString connectionName) : m_name(std::move(connectionName)) {}

    // Sends the copies in order and stops at the first that fails (the server is away).
    void send(const DatabaseSettings &settings, const QList<Job> &jobs)
    {
        m_settings = settings;
        // Made on the first send, not in the constructor, because that runs on the program's
        // thread and a Qt SQL connection may be used only on the thread that created it.
        if (!m_table)
            m_table = std::make_unique<MirrorTable>(m_settings, nullptr, m_name);
        for (const Job &job : jobs) {
            const MirrorInsert &i = job.insert;
            const MirrorResult r =
                m_table->insertOnce(i.values, i.dateColumn, i.timeColumn, i.key, i.emptyColumn);
            if (!r.ok) {
                // `failed` goes before `done`, and each run ends in exactly one `done`: the sender
                // stays busy until it arrives.
                Q_EMIT failed(r.message);
                Q_EMIT done(false);
                return;
            }
            // Reported per copy, so those sent before a failure can leave the outbox without
            // waiting for the rest.
            Q_EMIT sent(job.id);
        }
        Q_EMIT done(true);
    }

    // Drops the connection, on the thread that made it.
    void release() { m_table.reset(); }

Q_SIGNALS:
    void sent(qint64 id);
    void failed(const QString &message);
    void done(bool allSent);

private:
    QString m_name;
    DatabaseSettings m_settings;
    std::unique_ptr<MirrorTable> m_table;
};

MirrorSender::MirrorSender(Database &db, const DatabaseSettings &settings, const IdentitySettings &identity,
                           const ErrorLog *log, int intervalMs, QObject *parent)
    : QObject(parent), m_db(db), m_settings(settings), m_identity(identity), m_log(log)
{
    m_thread.setObjectName(QStringLiteral("MySqlCopy"));
    // Has no parent, since Qt does not move an object with a parent to another thread; the
    // destructor deletes it instead.
    m_worker = new MirrorWorker(uniqueConnectionName());
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &MirrorWorker::sent, this, &MirrorSender::onSent);
    connect(m_worker, &MirrorWorker::failed, this, &MirrorSender::onFailed);
    connect(m_worker, &MirrorWorker::done, this, &MirrorSender::onDone);
    m_thread.start();

    // A zero single shot runs the pass from the event loop after the caller has returned, and
    // several calls before that end in one pass.
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &MirrorSender::pass);
    m_interval.setInterval(intervalMs);
    connect(&m_interval, &QTimer::timeout, this, &MirrorSender::pass);
    m_interval.start();
    count();
}

MirrorSender::~MirrorSender()
{
    // Cut first, so that a send still running reports nothing to a sender on its way out.
    m_worker->disconnect(this);
    MirrorWorker *worker = m_worker;
    // Waits behind a send already queued, then drops the connection on its own thread; this needs
    // the worker's event loop, so it comes before `quit`. The worker is deleted once the thread
    // has ended.
    QMetaObject::invokeMethod(
        worker, [worker] { worker->release(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

DbResult MirrorSender::queue(Database &db, const MirrorCopy &copy)
{
    // Uses the caller's `db` rather than `m_db`, so the row belongs to any transaction open there.
    return MySqlOutbox(db).add(copy.station, copy.ticket, copy.toRecord());
}

void MirrorSender::sendSoon()
{
    count(); // the copy just queued shows at once
    if (m_busy)
        m_again = true;
    else
        m_soon.start();
}

void MirrorSender::count()
{
    // A count that gives nothing keeps the last number, and listeners hear only of a number that
    // differs.
    const std::optional<int> n = MySqlOutbox(m_db).count(m_identity.KantarNo);
    if (n && *n != m_waiting) {
        m_waiting = *n;
        Q_EMIT changed();
    }
}

void MirrorSender::pass()
{
    if (m_busy)
        return;
    count();
    if (!m_settings.MySql_Gonder || m_waiting == 0)
        return;
    const std::optional<QList<OutboxRow>> rows = MySqlOutbox(m_db).pending(m_identity.KantarNo, BatchSize);
    if (!rows || rows->isEmpty())
        return;
    QList<MirrorWorker::Job> jobs;
    for (const OutboxRow &row : *rows) {
        const std::optional<MirrorCopy> copy = MirrorCopy::fromRecord(row.record);
        if (!copy) {
            // A damaged row would hold up every copy after it: it goes to the log instead.
            const DbResult removed = MySqlOutbox(m_db).remove(row.id);
            if (m_log)
                m_log->WriteErrorLog(
                    QStringLiteral("MySQL kopyası okunamadı, gönderilmedi [") + row.station +
                    QStringLiteral(" / ") + row.ticket + QStringLiteral("]: ") +
                    QString::fromUtf8(row.record.left(2000)) +
                    (removed ? QString() : QStringLiteral(" (silinemedi: ") + removed.message + u')'));
            continue;
        }
        jobs.append({row.id, MirrorInsert::of(*copy, m_settings)});
    }
    // No send means no `done`, so `m_busy` must not be set here, or later passes would all return
    // at once.
    if (jobs.isEmpty()) {
        count();
        return;
    }
    m_busy = true;
    m_again = false;
    MirrorWorker *worker = m_worker;
    // Copied along with the jobs, so the worker never reads the sender's settings from another
    // thread.
    const DatabaseSettings settings = m_settings;
    QMetaObject::invokeMethod(
        worker, [worker, settings, jobs] { worker->send(settings, jobs); }, Qt::QueuedConnection);
}

void MirrorSender::onSent(qint64 id)
{
    // The server has the copy. Should the row stay (the file is busy), the next pass finds the
    // copy in the table and does not store it again.
    if (DbResult r = MySqlOutbox(m_db).remove(id); !r && m_log)
        m_log->WriteErrorLog(QStringLiteral("MySQL kopyası gönderildi, bekleyenlerden silinemedi: ") +
                             r.message);
    // True for the first copy sent after a failure; the rest of the batch passes by without
    // another `changed`.
    if (m_failing || !m_sentSinceFailure) {
        m_failing = false;
        m_sentSinceFailure = true;
        Q_EMIT changed();
    }
}

void MirrorSender::onFailed(const QString &message)
{
    // One line per outage, not one per attempt.
    if (!m_failing && m_log)
        m_log->WriteErrorLog(MirrorTable::failureLogText(m_settings, message));
    if (!m_failing) {
        m_failing = true;
        m_sentSinceFailure = false;
        Q_EMIT changed();
    }
}

void MirrorSender::onDone(bool allSent)
{
    // Cleared first, because `sendSoon` below starts the timer only when not busy.
    m_busy = false;
    // Counted after the batch's `sent` signals, which arrive in the order emitted, so rows removed
    // there no longer count as waiting. After a failure nothing restarts here: the next save or
    // interval tries again.
    count();
    // More waiting, or a save came meanwhile: go on at once while the server takes them.
    if (allSent && (m_waiting > 0 || m_again))
        sendSoon();
    m_again = false;
}

#include "mirrorsender.moc"
