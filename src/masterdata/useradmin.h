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

    // The two rank texts in the order the rank boxes list them: manager (slot 83), operator (115).
    static QStringList rankTexts(const LanguageTable &table);
    // The rank of a rank box's item index: the first item is the manager, anything else
    // (the operator, or no choice) 0. Two languages' texts may be equal: the index decides.
    static int rankAt(int index);
    // The item a rank box starts on when a user is added: a manager is made only by choosing it.
    static constexpr int OperatorItem = 1;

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
