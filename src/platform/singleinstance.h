#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Allows one running program per data folder: the first start holds a lock file there,
// a second start finds it held and gives up.
class SingleInstance final
{
public:
    // `name` is the lock's name ("tovrelt3"); the file lies in `folder`.
    SingleInstance(const QString &folder, const QString &name);
    ~SingleInstance();

    // True when this process now holds the lock.
    bool acquire();
    QString name() const { return m_name; }
    // The refusal a second start shows.
    QString refusalText() const;

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
};
