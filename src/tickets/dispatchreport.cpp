/*
 * Runs the dispatch report as one filtered grid model whose selection can be repeated. The select
 * methods store their dates and pass a filter to run, which remembers the kind of selection;
 * rerun, title and deleteDispatch work from that stored state. Totals and list rows are read from
 * the same model, so they follow the filter set last.
 */
#include "dispatchreport.h"

#include "database.h"
#include "texthelpers.h"

#include <cmath>

DispatchReport::DispatchReport(Database &db, const LanguageTable *captions, bool tonnes)
    : m_db(db), m_table(db, {QStringLiteral("ZQuery_Rapor"), QStringLiteral("Query_Rapor"), QString()}),
      m_model(db, CIndexData::reportQuery(tonnes), captions)
{}

// The selection is stored before the filter is applied, so a failed query is still the one that
// rerun repeats. Success is read from the model's error text being empty.
bool DispatchReport::run(ReportSelection selection, const GridFilter &filter)
{
    m_last = selection;
    m_model.setFilter(filter);
    return m_model.lastError().isEmpty();
}

bool DispatchReport::selectToday(const QDate &today)
{
    m_first = m_lastDay = today;
    return run(ReportSelection::Today, CIndexData::exitedOn(today));
}

bool DispatchReport::selectRange(const QDate &first, const QDate &last)
{
    m_first = first;
    m_lastDay = last;
    return run(ReportSelection::Range, CIndexData::exitedBetween(first, last));
}

bool DispatchReport::selectAll()
{
    // The stored dates are left untouched; rerun and title do not read them for this selection.
    return run(ReportSelection::All, GridFilter{});
}

bool DispatchReport::rerun()
{
    switch (m_last) {
    case ReportSelection::Today:
        // Uses the stored day and not the current date, so a report opened before midnight still
        // repeats its own day afterwards.
        return selectToday(m_first);
    case ReportSelection::Range:
        return selectRange(m_first, m_lastDay);
    case ReportSelection::All:
        break;
    }
    return selectAll();
}

double DispatchReport::totalKg() const
{
    const double kg = m_model.total(CIndexData::NetKg).toDouble();
    // A sum that is infinite or not a number counts as 0, which keeps such a value out of
    // totalText.
    return std::isfinite(kg) ? kg : 0.0;
}

QString DispatchReport::totalText() const
{
    return FormatWeight(totalKg());
}

QString DispatchReport::title(const QString &allCaption) const
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    switch (m_last) {
    case ReportSelection::Today:
        return m_first.toString(format);
    case ReportSelection::Range:
        if (m_db.kind() == DatabaseKind::Sqlite)
            return m_first.toString(format) + QStringLiteral("  ....  ") + m_lastDay.toString(format);
        return m_first.toString(format) + QStringLiteral(" - ") + m_lastDay.toString(format) +
               QStringLiteral(" ARASINDAKI KAYITLAR");
    case ReportSelection::All:
        break;
    }
    return allCaption;
}

bool DispatchReport::mayDelete(int staffKul, const QString &idText)
{
    return staffKul == 3 && !idText.trimmed().isEmpty();
}

QString DispatchReport::deleteQuestion(const QString &idText)
{
    return u'\'' + idText +
           QStringLiteral("' Nolu Kayıt Silinecektir.\rVazgeçmek istiyorsanız;\rVazgeç Tuşuna Tıklayınız.");
}

DbResult DispatchReport::deleteDispatch(qint64 id)
{
    const DbResult r = m_table.removeById(id);
    // Runs whether or not the delete succeeded. The caller gets the result of the delete; a
    // failure of this query shows in error().
    rerun();
    return r;
}

QString DispatchReport::photoPath(const QString &fileRegD, const QString &plate, const QString &ticket,
                                  const QVariant &exitDate)
{
    // The first 10 characters are the yyyy-MM-dd part of an ISO date and time, so the time does
    // not spoil the parsing.
    const QDate date = QDate::fromString(exitDate.toString().left(10), Qt::ISODate);
    if (!date.isValid() || plate.isEmpty())
        return {};
    // A plate or ticket is typed by an operator: it names a file in the month folder, nothing else.
    for (const QString &part : {plate, ticket}) {
        // Separators, a double dot or a null character reject the whole path: plate "../x" gives
        // an empty result. An empty ticket passes, an empty plate has already been refused.
        if (part.contains(u'/') || part.contains(u'\\') || part.contains(QStringLiteral("..")) ||
            part.contains(QChar(0)))
            return {};
    }
    return fileRegD + QStringLiteral("/Data/") + date.toString(QStringLiteral("MM_yyyy")) + u'/' + plate +
           u'_' + ticket + QStringLiteral(".jpg");
}

bool DispatchReport::forEachListRow(const std::function<bool(const ListPageRow &row)> &visit) const
{
    // One line object is refilled for successive rows, so a visitor must copy what it wants to
    // keep after returning.
    ListPageRow line;
    return m_model.forEachMatchingRow([&](const QVariantList &row) {
        ++line.number;
        line.plate = row[CIndexData::Plaka].toString();
        line.product = row[CIndexData::Cins].toString();
        // Cutting the time to 8 characters drops fractions of a second: 14:05:09.120 becomes
        // 14:05:09.
        line.exitDateTime = SqlGridModel::formatValue(row[CIndexData::CTarih], GridFormat::Date) +
                            QStringLiteral("  ") + row[CIndexData::CSaat].toString().left(8);
        line.customer = row[CIndexData::Mu].toString();
        line.destination = row[CIndexData::CYer].toString();
        line.net = SqlGridModel::formatValue(row[CIndexData::NetKg], GridFormat::GroupedNumber);
        line.ticket = row[CIndexData::FisNo].toString();
        return visit(line);
    });
}
