#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Allows one running program per data folder: the first start holds a lock file there,
// a second start finds it held and gives up.
class SingleInstance final
{
public:
    // Why acquire() failed.
    enum class Failure
    {
        None,
        Running,     // another copy holds the lock
        NotWritable, // the lock file cannot be made: folder read-only, missing, disk full...
    };

    // `name` is the lock's name ("tovrelt3"); the file lies in `folder`.
    SingleInstance(const QString &folder, const QString &name);
    ~SingleInstance();

    // True when this process now holds the lock.
    bool acquire();
    QString name() const { return m_name; }
    Failure failure() const { return m_failure; }
    // The refusal a second start shows.
    QString refusalText() const;
    // What the last acquire() ran into, in the operator's words: the refusal of a second start,
    // or what is wrong with the folder.
    QString failureText() const;

private:
    QString m_folder;
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    Failure m_failure = Failure::None;
    QString m_reason;
};
