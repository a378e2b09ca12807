#pragma once

#include "dbresult.h"
#include "mirrortable.h"
#include "stationsettings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <optional>
#include <utility>

class Database;
class ErrorLog;
class MirrorWorker;

// The copy of one weighing for the MySQL table, as it waits in the outbox: the values by the
// [MySql] key that names their column ("tbl_Plaka", ...), so that the columns configured when it
// is sent are used.
struct MirrorCopy
{
    enum class Kind
    {
        Entry, // keyed by station and entry ticket ("G..."), with no exit ticket
        Exit,  // keyed by station and exit ticket ("C...")
    };
    Kind kind = Kind::Exit;
    QString station;
    QString ticket;
    QList<std::pair<QString, QVariant>> values;

    QByteArray toRecord() const;
    static std::optional<MirrorCopy> fromRecord(const QByteArray &record);
};

// What the MySQL table receives for a copy under the current column settings.
struct MirrorInsert
{
    QList<MirrorValue> values;
    QString dateColumn; // the server's current date
    QString timeColumn; // the server's current time
    QList<MirrorValue> key;
    QString emptyColumn;

    static MirrorInsert of(const MirrorCopy &copy, const DatabaseSettings &settings);
};

// Sends the outbox of MySQL copies. A weighing's copy is added to the outbox in the weighing's
// own transaction (`queue`); the sender hands the waiting copies to a connection of its own on a
// worker thread, so neither a save nor the window ever waits for the MySQL server. A copy leaves
// the outbox only once the server has it; one that is sent again after a lost reply is not stored
// twice (the table is asked for its station and ticket first). The outbox is sent after each save,
// after a successful connection and at a steady interval while the copy is switched on.
class MirrorSender final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MirrorSender)

public:
    static constexpr int IntervalMs = 30000;
    static constexpr int BatchSize = 50;

    // `db` holds the outbox; `settings` is read at every pass (the copy's switch, server, table
    // and columns), `identity` for the station whose copies it sends. `log` may be null.
    MirrorSender(Database &db, const DatabaseSettings &settings, const IdentitySettings &identity,
                 const ErrorLog *log, int intervalMs = IntervalMs, QObject *parent = nullptr);
    // Waits for a copy on its way (at most the connection's time limits).
    ~MirrorSender() override;

    // Adds the copy to the outbox of `db`; run it inside the weighing's transaction.
    static DbResult queue(Database &db, const MirrorCopy &copy);

    // A pass over the outbox as soon as the program is idle.
    void sendSoon();
    // Copies waiting in the outbox, as last counted.
    int waiting() const { return m_waiting; }
    // True while the last attempt to send failed.
    bool failing() const { return m_failing; }
    // True once a copy went out since the last failure (or since the start).
    bool sending() const { return m_sentSinceFailure; }

Q_SIGNALS:
    // The count or the state changed (for the status bar).
    void changed();

private:
    void pass();
    void onSent(qint64 id);
    void onFailed(const QString &message);
    void onDone(bool allSent);
    void count();

    Database &m_db;
    const DatabaseSettings &m_settings;
    const IdentitySettings &m_identity;
    const ErrorLog *m_log;
    QThread m_thread;
    MirrorWorker *m_worker = nullptr;
    QTimer m_interval;
    QTimer m_soon;
    bool m_busy = false;
    bool m_again = false;
    bool m_failing = false;
    bool m_sentSinceFailure = false;
    int m_waiting = 0;
};
