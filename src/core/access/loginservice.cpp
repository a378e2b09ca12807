/*
 * Finds whom a typed password belongs to by trying the two master settings first, then the users
 * read from the database, and stops at the first match. A master login therefore never reads the
 * users. A matched entry that is due for a new hash is written back during the check, to the
 * settings or to the user's record, so check() can write although it is const.
 */
#include "loginservice.h"

#include "database.h"
#include "inifile.h"
#include "kuldata.h"
#include "passwordhash.h"
#include "settingkeys.h"

namespace {

const char *const kMasterDefaults[] = {"QOLMIR", "BIDUX"};

const SettingKey &masterSetting(int index)
{
    return index == 1 ? SettingKeys::MasterSifre1 : SettingKeys::MasterSifre2;
}

} // namespace

LoginService::LoginService(Database &db, const IniFile &ini, QString machineTag)
    : m_db(db), m_ini(ini), m_machineTag(std::move(machineTag))
{}

QString LoginService::masterKey(int index)
{
    return masterSetting(index).keyName();
}

void LoginService::ensureMasterPasswords(const IniFile &ini)
{
    const IniDocument doc = ini.read();
    for (int i = 1; i <= 2; ++i) {
        // Only an empty setting is filled, so a master word already stored is kept.
        if (readSetting(doc, masterSetting(i)).toString().isEmpty())
            writeSetting(ini, masterSetting(i), QLatin1String(kMasterDefaults[i - 1]));
    }
}

bool LoginService::matchesMaster(int index, const QString &typedUpper) const
{
    const QString stored = readSetting(m_ini.read(), masterSetting(index)).toString();
    const bool matched = stored.isEmpty() ? typedUpper == QLatin1String(kMasterDefaults[index - 1])
                                          : PasswordHash::matches(stored, typedUpper);
    // A master word still at its default, in plain text or hashed at an older cost is stored anew.
    if (matched && PasswordHash::needsRehash(stored))
        writeSetting(m_ini, masterSetting(index), typedUpper);
    return matched;
}

LoginResult LoginService::check(const QString &typed) const
{
    LoginResult result;
    if (typed.isEmpty())
        return result;

    // Master passwords are compared upper-cased, so "qolmir" is the first of them.
    const QString upper = typed.toUpper();
    for (int i = 1; i <= 2; ++i) {
        if (matchesMaster(i, upper)) {
            result.kind = LoginResult::Kind::Master;
            result.userName = QStringLiteral("Master");
            result.rank = 3;
            result.masterIndex = i;
            return result;
        }
    }

    const std::optional<QList<User>> users =
        KulData(m_db, {QStringLiteral("ZQueryX"), QStringLiteral("QueryX"), m_machineTag}).all();
    // No list means the read failed; an empty list goes on and ends as NoMatch.
    if (!users) {
        result.kind = LoginResult::Kind::QueryFailed;
        return result;
    }
    result.kind = LoginResult::Kind::NoMatch;
    for (const User &user : *users) {
        // Users are checked against the text as typed, not against the upper-cased form used for
        // the master words.
        if (PasswordHash::matches(user.stored, typed)) {
            result.kind = LoginResult::Kind::User;
            result.userName = user.name;
            result.rank = static_cast<quint8>(user.rank);
            if (PasswordHash::needsRehash(user.stored))
                renewUserHash(user.id, typed);
            // When two users share a password, the earlier one in the list is logged in and only
            // that entry can be renewed.
            break;
        }
    }
    return result;
}

void LoginService::renewUserHash(int id, const QString &typed) const
{
    // An empty hash is not stored, since it would replace the entry that has just matched.
    const QString hash = PasswordHash::hash(typed);
    // The login stands either way: a failed renewal is tried again at the next one.
    if (!hash.isEmpty())
        KulData(m_db, {QStringLiteral("ZQueryX"), QStringLiteral("QueryX"), m_machineTag})
            .setStored(id, hash);
}
