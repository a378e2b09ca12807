/*
 * Applies the rules for listing, adding and deleting users on top of the `KulData` table. Adding
 * reads the whole table to check the name, hashes the password, inserts the row and only then
 * touches the new-installation flag. Failures come back as an `Outcome`, with a text where one is
 * available.
 */
#include "useradmin.h"

#include "languagetable.h"
#include "passwordhash.h"
#include "settingswriter.h"

UserAdmin::UserAdmin(Database &db, QueryTag tag) : m_table(db, std::move(tag)) {}

int UserAdmin::rankAt(int index)
{
    return index == 0 ? ManagerRank : OperatorRank;
}

QStringList UserAdmin::rankTexts(const LanguageTable &table)
{
    return {table[83], table[115]};
}

std::optional<UserAdmin::Groups> UserAdmin::groups() const
{
    const std::optional<QList<User>> users = m_table.all();
    if (!users)
        return std::nullopt;
    Groups g;
    for (const User &u : *users)
        (u.rank != 0 ? g.managers : g.operators) << u.name;
    return g;
}

UserAdmin::Result UserAdmin::add(const QString &typedName, const QString &typedPassword, int rank,
                                 bool *yeniAc, const SettingsWriter *settings)
{
    const QString name = typedName.trimmed();
    const QString password = typedPassword.trimmed();
    if (name.isEmpty())
        return {Outcome::EmptyName};
    if (password.isEmpty())
        return {Outcome::EmptyPassword};
    const std::optional<QList<User>> users = m_table.all();
    if (!users)
        return {Outcome::LookupFailed};
    bool taken = false;
    // The loop goes on after a name match: if two rows hold the name and only the second fits the
    // password, the result is still `SameUser`, not `NameTaken`.
    for (const User &u : *users) {
        if (u.name.trimmed() != name)
            continue;
        if (PasswordHash::matches(u.stored, password))
            return {Outcome::SameUser};
        taken = true;
    }
    if (taken)
        return {Outcome::NameTaken};
    const QString stored = PasswordHash::hash(password);
    // An empty hash means failure and must not reach the table as a stored password.
    if (stored.isEmpty())
        return {Outcome::WriteFailed, QStringLiteral("Şifre saklanamadı (bellek yetersiz).")};
    if (DbResult r = m_table.insert(name, stored, rank); !r)
        return {Outcome::WriteFailed, r.message};
    if (yeniAc && *yeniAc) {
        *yeniAc = false;
        // The row already exists at this point, so a failed settings write still counts as `Done`.
        if (settings && !settings->write(SettingKeys::YeniAc, false))
            return {Outcome::Done, QStringLiteral("Ayar dosyası yazılamadı.")};
    }
    return {};
}

UserAdmin::Result UserAdmin::remove(const QString &name, int rank)
{
    // Asked first, so that a missing user can be told apart from a failed delete.
    const std::optional<bool> exists = m_table.contains(name, rank);
    if (!exists)
        return {Outcome::LookupFailed};
    if (!*exists)
        return {Outcome::NotFound};
    if (DbResult r = m_table.remove(name, rank); !r)
        return {Outcome::WriteFailed, r.message};
    return {};
}
