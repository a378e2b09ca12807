#pragma once

#include "kuldata.h"

class LanguageTable;
class SettingsWriter;

// The rules of the user windows: the list grouped by rank, adding a user (password stored as a
// salted hash), deleting by name and rank. One duplicate rule holds for every database kind.
class UserAdmin
{
public:
    static constexpr int ManagerRank = 3;
    static constexpr int OperatorRank = 0;

    struct Groups
    {
        QStringList managers;  // rank other than 0, in table order
        QStringList operators; // rank 0
    };

    enum class Outcome
    {
        Done,
        EmptyName,     // "Kulanıcı BOŞ Bırakmayın"
        EmptyPassword, // "Şifre BOŞ"
        SameUser,      // the same name with the same password exists: the password is emptied
        NameTaken,     // "Bu kullanıcı adı kullanılmaktadır."
        NotFound,      // delete: no user of that name and rank
        LookupFailed,  // the read failed (logged)
        WriteFailed,   // the database refused, or no hash could be made; `error` says why
    };
    struct Result
    {
        Result(Outcome o = Outcome::Done, QString e = QString()) : outcome(o), error(std::move(e)) {}
        Outcome outcome;
        QString error;
    };

    UserAdmin(Database &db, QueryTag tag);

    // The rank a rank text stands for: the manager text (slot 83) is 3, anything else 0.
    static int rankOf(const QString &rankText, const LanguageTable &table);
    // The two rank texts in the order the rank boxes list them.
    static QStringList rankTexts(const LanguageTable &table);

    std::optional<Groups> groups() const;
    // Adds the user with the trimmed name and password. When `yeniAc` is set (a new installation
    // still pre-fills the login), the first add clears it and stores [Tarti] YeniAc=0 through
    // `settings`.
    Result add(const QString &name, const QString &password, int rank, bool *yeniAc = nullptr,
               const SettingsWriter *settings = nullptr);
    // Deletes every user of that name and rank.
    Result remove(const QString &name, int rank);

private:
    KulData m_table;
};
