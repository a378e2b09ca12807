#pragma once

#include "database.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>

// The invariants that every save keeps, checked on a database file, and a copy of its contents
// for "nothing changed" comparisons.
namespace SaveChecks {

inline QStringList dump(Database &db, const QString &table)
{
    QStringList rows;
    QSqlQuery q;
    if (!db.select(q, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY Id")).ok())
        return {QStringLiteral("<unreadable>")};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Every table a save writes, row by row.
inline QStringList snapshot(Database &db)
{
    QStringList all;
    for (const char *t : {"CIndexData", "G1IndexData", "SabitData", "StokData", "StokHData"})
        all << QString::fromLatin1(t) << dump(db, QString::fromLatin1(t));
    return all;
}

// Empty when the invariants hold, else what is wrong. `opening` is the stock of each product
// before any save (products missing from it opened at 0).
inline QString violations(Database &db, const QMap<QString, double> &opening)
{
    QStringList problems;
    QSqlQuery q;
    // No dispatch row without its movement (same ticket number, same net quantity), and no
    // movement of a save without its dispatch row.
    db.select(q, QStringLiteral(
                     "SELECT c.Fisno FROM CIndexData c WHERE NOT EXISTS (SELECT 1 FROM StokHData h "
                     "WHERE 'C' || (CASE WHEN h.FisNoC <> '0' THEN h.FisNoC ELSE h.FisNoG END) = c.Fisno "
                     "AND ABS(h.CNetKg + h.GNetKg - c.NetKg) < 1e-6)"));
    while (q.next())
        problems << QStringLiteral("dispatch without movement: ") + q.value(0).toString();
    db.select(q,
              QStringLiteral("SELECT (SELECT COUNT(*) FROM CIndexData), (SELECT COUNT(*) FROM StokHData)"));
    if (q.next() && q.value(0).toInt() != q.value(1).toInt())
        problems << QStringLiteral("dispatch rows %1, movements %2")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt());
    // No vehicle both inside and dispatched.
    db.select(q, QStringLiteral(
                     "SELECT DISTINCT g.Plaka FROM G1IndexData g JOIN CIndexData c ON c.Plaka = g.Plaka"));
    while (q.next())
        problems << QStringLiteral("inside and dispatched: ") + q.value(0).toString();
    // Stock = opening stock + movements.
    db.select(q, QStringLiteral("SELECT s.UrunAdi, s.NetKg, (SELECT COALESCE(SUM(h.GNetKg - h.CNetKg), 0) "
                                "FROM StokHData h WHERE h.UrunName = s.UrunAdi) FROM StokData s"));
    while (q.next()) {
        const QString product = q.value(0).toString();
        const double expected = opening.value(product, 0) + q.value(2).toDouble();
        if (std::abs(q.value(1).toDouble() - expected) > 1e-6)
            problems << QStringLiteral("stock of %1 is %2, movements give %3")
                            .arg(product)
                            .arg(q.value(1).toDouble())
                            .arg(expected);
    }
    return problems.join(QLatin1Char('\n'));
}

} // namespace SaveChecks
