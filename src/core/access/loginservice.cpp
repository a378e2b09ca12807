#include "loginservice.h"

#include "database.h"
#include "inifile.h"
#include "passwordhash.h"
#include "settingkeys.h"

#include <QSqlQuery>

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

    const QString tag =
        m_db.kind() == DatabaseKind::Sqlite ? QStringLiteral("ZQueryX") : QStringLiteral("QueryX");
    QSqlQuery query = m_db.query();
    if (!m_db.openQueryLogged(query, QStringLiteral("SELECT Ad, S, P, Id FROM KulData ORDER BY Id"), {}, tag,
                              m_machineTag)) {
        result.kind = LoginResult::Kind::QueryFailed;
        return result;
    }
    result.kind = LoginResult::Kind::NoMatch;
    QString stored;
    QVariant id;
    // openQueryLogged has moved to the first row already.
    do {
        if (!query.isValid())
            break;
        stored = query.value(1).toString();
        if (PasswordHash::matches(stored, typed)) {
            result.kind = LoginResult::Kind::User;
            result.userName = query.value(0).toString();
            result.rank = static_cast<quint8>(query.value(2).toInt());
            id = query.value(3);
            break;
        }
    } while (query.next());
    query.finish();
    if (result.kind == LoginResult::Kind::User && PasswordHash::needsRehash(stored))
        renewUserHash(id, typed);
    return result;
}

void LoginService::renewUserHash(const QVariant &id, const QString &typed) const
{
    const QString hash = PasswordHash::hash(typed);
    // The login stands either way: a failed renewal is tried again at the next one.
    if (!hash.isEmpty())
        m_db.exec(QStringLiteral("UPDATE KulData SET S = ? WHERE Id = ?"), {hash, id});
}
