#pragma once

#include <QString>
#include <QVariant>

class Database;
class IniFile;

// The outcome of one password typed into the login dialog.
struct LoginResult
{
    enum class Kind
    {
        Empty,       // nothing typed: the dialog does nothing
        Master,      // one of the two master passwords
        User,        // a user of the users table
        NoMatch,     // nobody has this password
        QueryFailed, // the users could not be read (logged); the dialog stays open
    };
    Kind kind = Kind::Empty;
    QString userName;    // "Master" for a master password
    quint8 rank = 0;     // 3 manager, 0 operator
    int masterIndex = 0; // 1 or 2 for a master password
};

// Checks a typed password: the two master passwords (settings holding salted hashes, whose
// defaults are the program's long-standing master words), then the users in table order,
// hashed entries by their hash and entries written before hashing by plain comparison. A login
// that matched a plain entry or a hash of an older cost stores a new hash in its place.
class LoginService
{
public:
    LoginService(Database &db, const IniFile &ini, QString machineTag);

    LoginResult check(const QString &typed) const;

    // Settings keys ([Kontrol]) of the master password hashes.
    static QString masterKey(int index);
    // Writes the default master hashes when the settings file has none yet.
    static void ensureMasterPasswords(const IniFile &ini);

private:
    bool matchesMaster(int index, const QString &typedUpper) const;
    void renewUserHash(int id, const QString &typed) const;

    Database &m_db;
    const IniFile &m_ini;
    QString m_machineTag;
};
