#include "schema.h"

QString ColumnDef::nameIn(DatabaseKind kind) const
{
    return kind == DatabaseKind::Sqlite && !sqliteName.isEmpty() ? sqliteName : name;
}

ColumnType ColumnDef::typeIn(DatabaseKind kind) const
{
    return kind == DatabaseKind::SqlServer && serverType != ColumnType::Same ? serverType : type;
}

int ColumnDef::maxLength(DatabaseKind kind) const
{
    const ColumnType t = typeIn(kind);
    if (t == ColumnType::Text)
        return width;
    // The server keeps times as short texts; SQLite's TIME column is not limited, but a time
    // is never longer than the server's column either.
    if (t == ColumnType::Time)
        return serverWidth > 0 ? serverWidth : 9;
    return 0;
}

QList<ColumnDef> TableDef::columnsIn(DatabaseKind kind) const
{
    QList<ColumnDef> result;
    for (const ColumnDef &c : columns) {
        if (kind == DatabaseKind::Sqlite ? c.inSqlite : c.inServer)
            result.append(c);
    }
    return result;
}

std::optional<ColumnDef> TableDef::column(const QString &columnName, DatabaseKind kind) const
{
    for (const ColumnDef &c : columnsIn(kind)) {
        if (c.nameIn(kind).compare(columnName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return std::nullopt;
}

namespace {

ColumnDef key()
{
    ColumnDef c;
    c.name = QStringLiteral("Id");
    c.type = ColumnType::Key;
    return c;
}

ColumnDef text(const char *name, int width, Nullability serverNull = Nullability::Unspecified)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = ColumnType::Text;
    c.width = width;
    c.serverNull = serverNull;
    return c;
}

ColumnDef plain(const char *name, ColumnType type, ColumnDefault both = ColumnDefault::None)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.sqliteDefault = both;
    c.serverDefault = both;
    return c;
}

ColumnDef dated(const char *name, ColumnDefault sqliteDefault, ColumnDefault serverDefault,
                ColumnType serverType = ColumnType::Same)
{
    ColumnDef c = plain(name, ColumnType::Date);
    c.sqliteDefault = sqliteDefault;
    c.serverDefault = serverDefault;
    c.serverType = serverType;
    return c;
}

ColumnDef timed(const char *name, ColumnDefault serverDefault, int serverWidth = 9)
{
    ColumnDef c = plain(name, ColumnType::Time);
    c.sqliteDefault = ColumnDefault::TimeNow;
    c.serverDefault = serverDefault;
    c.serverWidth = serverWidth;
    c.serverNull = Nullability::Null;
    return c;
}

TableDef table(const char *name, QList<ColumnDef> columns)
{
    TableDef t;
    t.name = QString::fromLatin1(name);
    t.columns = std::move(columns);
    return t;
}

QList<TableDef> buildTables()
{
    using T = ColumnType;
    using D = ColumnDefault;
    const D today = D::Today;
    const D now = D::TimeNow;
    const D none = D::None;

    TableDef mal =
        table("MalData", {key(), text("Ad", 50), text("Aciklama", 50), text("Birim", 15), text("Kod", 25)});
    mal.columns[0].sqliteName = QStringLiteral("id");
    mal.sqliteUniqueKey = true;

    // The stock is a running sum: on the server it takes 8 bytes, as in SQLite, so that rounding
    // does not build up with every booking.
    ColumnDef stockKg = plain("NetKg", T::Real, D::Zero);
    stockKg.serverType = T::Double;
    TableDef stok = table("StokData", {key(), dated("Tarih", today, today, T::DateTime), text("UrunAdi", 40),
                                       stockKg, plain("MinKg", T::Real, D::Zero)});

    ColumnDef sevk = text("SevkAdres", 80);
    sevk.sqliteDefault = sevk.serverDefault = D::Dash;
    TableDef stokH = table("StokHData", {key(), text("FirmaAd", 150), plain("GC", T::Bool), text("Plaka", 15),
                                         text("UrunName", 40), sevk, text("Ir_No", 9),
                                         dated("Tarih", today, today), timed("Saat", none, 12),
                                         plain("CNetKg", T::Real, D::Zero), plain("GNetKg", T::Real, D::Zero),
                                         text("Kulanici", 30), text("FisNoG", 30), text("FisNoC", 30)});

    TableDef urun =
        table("UrunData", {key(), dated("Tarih", today, today), text("UrunAdi", 50), text("Oz", 50),
                           text("Birim", 15, Nullability::Null), plain("Mmik", T::Real, D::Zero),
                           plain("Smik", T::Real, D::Zero), plain("No", T::Integer)});

    TableDef cindex = table(
        "CIndexData", {key(), text("KantarNo", 2), text("SAd", 20), text("KAd", 20), text("Plaka", 20),
                       text("Irno", 9), text("GFisno", 9), dated("CTarih", today, today),
                       dated("GTarih", today, none), timed("GSaat", none), timed("CSaat", now),
                       text("GeYer", 95), text("CYer", 95), plain("IlkKg", T::Real), plain("SonKg", T::Real),
                       plain("NetKg", T::Real), text("Fisno", 9), text("Mu", 150), text("Cins", 40)});

    ColumnDef tarihSaat = plain("Tarih_saat", T::DateTime, today);
    tarihSaat.inSqlite = false;
    TableDef g1 = table("G1IndexData", {key(), text("KantarNo", 2), text("SAd", 20), text("KAd", 20),
                                        text("Plaka", 20), text("Cins", 40), tarihSaat, text("GeYer", 95),
                                        text("Fisno", 9), text("Firma", 150), dated("GTarih", today, today),
                                        timed("GSaat", now), plain("Kg", T::Real), text("Irno", 9)});

    TableDef sabit =
        table("SabitData", {key(), text("KantarNo", 2), text("SAd", 20), text("KAd", 20), text("Plaka", 20),
                            text("GeYer", 95), text("Firma", 150), dated("GTarih", today, today),
                            timed("GSaat", now), plain("Kg", T::Real), text("Fisno", 9), text("Irno", 9)});

    TableDef musteri =
        table("MusteriData", {key(), text("Ad", 150), text("Adres", 200), text("Vd", 30), text("Vn", 20),
                              text("Tel", 15), text("Yet", 250), text("Kod", 25)});

    // `S` holds a salted password hash (at most 127 characters); older rows hold plain passwords.
    TableDef kul = table("KulData", {key(), text("Ad", 150), text("S", 128), plain("P", T::Integer)});

    TableDef rf =
        table("RFData", {key(), text("SoforAd", 50, Nullability::Null),
                         text("Plaka", 20, Nullability::NotNull), text("Firma", 150, Nullability::Null),
                         dated("Tarih", today, today, T::DateTime), plain("Etiket", T::Bool, D::Zero)});
    rf.serverOnPrimary = true;

    // The MySQL copies not sent yet: one row per weighing (station and ticket), written in the
    // weighing's own transaction and removed once the copy is in the MySQL table.
    TableDef outbox = table("MySqlOutbox", {key(), text("KantarNo", 10), text("FisNo", 12),
                                            text("Kayit", 4000), dated("Tarih", today, today, T::DateTime)});

    return {mal, stok, stokH, urun, cindex, g1, sabit, musteri, kul, rf, outbox};
}

} // namespace

const QList<TableDef> &Schema::tables()
{
    static const QList<TableDef> all = buildTables();
    return all;
}

QStringList Schema::serverOrder()
{
    return {QStringLiteral("CIndexData"), QStringLiteral("G1IndexData"), QStringLiteral("KulData"),
            QStringLiteral("MalData"),    QStringLiteral("MusteriData"), QStringLiteral("SabitData"),
            QStringLiteral("StokData"),   QStringLiteral("StokHData"),   QStringLiteral("UrunData"),
            QStringLiteral("RFData"),     QStringLiteral("MySqlOutbox")};
}

std::optional<TableDef> Schema::table(const QString &name)
{
    for (const TableDef &t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return std::nullopt;
}

const QList<IndexDef> &Schema::indexes()
{
    // The stock report reads the movements of one product at a time, in key order. Products,
    // their stock rows and customers are looked up by name at every save; a product has one stock
    // row, so two stations can never both add it (customers of one name are allowed).
    static const QList<IndexDef> all{
        {QStringLiteral("IX_StokHData_UrunName"),
         QStringLiteral("StokHData"),
         {QStringLiteral("UrunName"), QStringLiteral("Id")}},
        {QStringLiteral("IX_StokData_UrunAdi"),
         QStringLiteral("StokData"),
         {QStringLiteral("UrunAdi")},
         true},
        {QStringLiteral("IX_UrunData_UrunAdi"),
         QStringLiteral("UrunData"),
         {QStringLiteral("UrunAdi")},
         true},
        // After a lost connection a save asks whether its first commit landed, by ticket and
        // station (dispatches, through IX_CIndexData_Fisno below) or by plate (vehicles inside);
        // the entry save also checks the plate.
        {QStringLiteral("IX_G1IndexData_Plaka"), QStringLiteral("G1IndexData"), {QStringLiteral("Plaka")}},
        {QStringLiteral("IX_MusteriData_Ad"),
         QStringLiteral("MusteriData"),
         {QStringLiteral("Ad")},
         false,
         true},
        // The reprint's drop-downs list each plate, ticket and waybill number once, at its first
        // dispatch, by a look-up per row; every weighing save looks its new ticket and waybill
        // numbers up among the station's dispatches, so that none is stored twice.
        {QStringLiteral("IX_CIndexData_Plaka"),
         QStringLiteral("CIndexData"),
         {QStringLiteral("Plaka"), QStringLiteral("Id")}},
        {QStringLiteral("IX_CIndexData_Fisno"),
         QStringLiteral("CIndexData"),
         {QStringLiteral("Fisno"), QStringLiteral("KantarNo")}},
        {QStringLiteral("IX_CIndexData_GFisno"),
         QStringLiteral("CIndexData"),
         {QStringLiteral("GFisno"), QStringLiteral("KantarNo")}},
        {QStringLiteral("IX_CIndexData_Irno"),
         QStringLiteral("CIndexData"),
         {QStringLiteral("Irno"), QStringLiteral("KantarNo")}},
    };
    return all;
}

QList<std::pair<QString, QString>> Schema::widenedServerColumns()
{
    return {{QStringLiteral("StokData"), QStringLiteral("NetKg")}};
}

QString IndexDef::createSql(DatabaseKind kind, bool asUnique) const
{
    const QString columnList = columns.join(QStringLiteral(", "));
    const QString create = asUnique ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    if (kind == DatabaseKind::Sqlite)
        return QStringLiteral("%1 IF NOT EXISTS %2 ON %3 (%4)").arg(create, name, table, columnList);
    // Error 1913: another station created it between the check and the creation.
    return QStringLiteral("IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'%1' AND object_id = "
                          "OBJECT_ID(N'dbo.%2'))\n"
                          "BEGIN\n"
                          "BEGIN TRY\n"
                          "    %3 %1 ON [dbo].[%2] (%4);\n"
                          "END TRY\n"
                          "BEGIN CATCH\n"
                          "    IF ERROR_NUMBER() <> 1913 THROW;\n"
                          "END CATCH\n"
                          "END")
        .arg(name, table, create, columnList);
}

QString IndexDef::duplicatesSql(DatabaseKind kind) const
{
    if (!unique)
        return {};
    const QString columnList = columns.join(QStringLiteral(", "));
    const QString rest = QStringLiteral("1 FROM %1 GROUP BY %2 HAVING COUNT(*) > 1").arg(table, columnList);
    return kind == DatabaseKind::Sqlite ? QStringLiteral("SELECT ") + rest + QStringLiteral(" LIMIT 1")
                                        : QStringLiteral("SELECT TOP 1 ") + rest;
}

QString IndexDef::existsSql(DatabaseKind kind) const
{
    if (kind == DatabaseKind::Sqlite)
        return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = '%1'").arg(name);
    return QStringLiteral("SELECT 1 FROM sys.indexes WHERE name = N'%1' AND object_id = OBJECT_ID(N'dbo.%2')")
        .arg(name, table);
}
