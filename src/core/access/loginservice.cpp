#include "loginservice.h"

#include "database.h"
#include "inifile.h"
#include "passwordhash.h"

#include <QSqlQuery>

namespace {

const char *const kMasterDefaults[] = {"QOLMIR", "BIDUX"};
const QString kSection = QStringLiteral("Kontrol");

} // namespace

LoginService::LoginService(Database &db, const IniFile &ini, QString machineTag)
    : m_db(db), m_ini(ini), m_machineTag(std::move(machineTag))
{}

QString LoginService::masterKey(int index)
{
    return QStringLiteral("MasterSifre%1").arg(index);
}

void LoginService::ensureMasterPasswords(const IniFile &ini)
{
    for (int i = 1; i <= 2; ++i) {
        if (ini.readString(kSection, masterKey(i), QString()).isEmpty())
            ini.writeString(kSection, masterKey(i),
                            PasswordHash::hash(QLatin1String(kMasterDefaults[i - 1])));
    }
}

bool LoginService::matchesMaster(int index, const QString &typedUpper) const
{
    const QString stored = m_ini.readString(kSection, masterKey(index), QString());
    if (stored.isEmpty())
        return typedUpper == QLatin1String(kMasterDefaults[index - 1]);
    return PasswordHash::matches(stored, typedUpper);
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
    if (!m_db.openQueryLogged(query, QStringLiteral("SELECT Ad, S, P FROM KulData ORDER BY Id"), {}, tag,
                              m_machineTag)) {
        result.kind = LoginResult::Kind::QueryFailed;
        return result;
    }
    result.kind = LoginResult::Kind::NoMatch;
    // openQueryLogged has moved to the first row already.
    do {
        if (!query.isValid())
            break;
        if (PasswordHash::matches(query.value(1).toString(), typed)) {
            result.kind = LoginResult::Kind::User;
            result.userName = query.value(0).toString();
            result.rank = static_cast<quint8>(query.value(2).toInt());
            break;
        }
    } while (query.next());
    return result;
}
