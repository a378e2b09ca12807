#pragma once

#include "tableaccess.h"

#include <QList>

// One user of the program.
struct User
{
    int id = 0;
    QString name;   // `Ad`
    QString stored; // `S`: the password's salted hash, or a plain password written before hashing
    int rank = 0;   // `P`: 3 manager, 0 operator
};

// The users (`KulData`); the login and the user windows read and write them here.
class KulData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    // Every user, in table order.
    std::optional<QList<User>> all() const;
    std::optional<bool> contains(const QString &name) const;
    std::optional<bool> contains(const QString &name, int rank) const;

    // `stored` is the password's stored form (see PasswordHash), never the typed password.
    DbResult insert(const QString &name, const QString &stored, int rank);
    DbResult setStored(int id, const QString &stored);
    // Every user with that name and rank goes.
    DbResult remove(const QString &name, int rank, int *rows = nullptr);
};
