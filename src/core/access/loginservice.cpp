#include "loginservice.h"

#include "database.h"
#include "inifile.h"
#include "kuldata.h"
#include "passwordhash.h"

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

    const std::optional<QList<User>> users =
        KulData(m_db, {QStringLiteral("ZQueryX"), QStringLiteral("QueryX"), m_machineTag}).all();
    if (!users) {
        result.kind = LoginResult::Kind::QueryFailed;
        return result;
    }
    result.kind = LoginResult::Kind::NoMatch;
    for (const User &user : *users) {
        if (PasswordHash::matches(user.stored, typed)) {
            result.kind = LoginResult::Kind::User;
            result.userName = user.name;
            result.rank = static_cast<quint8>(user.rank);
            break;
        }
    }
    return result;
}
