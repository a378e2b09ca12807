#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

// The number, date and time formats a window formats with. Default-constructed it holds what the
// program uses from start-up on; a window that shows dates day-first keeps its own copy
// (dayMonthYear()) instead of switching the formats of every other window.
struct FormatSettings
{
    QChar thousandsSeparator = u',';
    QChar decimalSeparator = u'.';
    QChar dateSeparator = u'-';
    QChar timeSeparator = u':';
    // Qt date/time patterns (MM is the month, mm the minute).
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");

    // "dd.MM.yyyy" with "." (the dispatch report, the stock panel, the monthly photo folders).
    static FormatSettings dayMonthYear();

    QString formatDate(const QDate &date) const { return date.toString(shortDateFormat); }
    QString formatTime(const QTime &time) const { return time.toString(longTimeFormat); }

    bool operator==(const FormatSettings &) const = default;
};

// The formats the main window sets at start: thousands ",", decimal ".", time "hh:mm:ss" with ":",
// and (its very next step) the short date "yyyy-MM-dd" with "-". The composition root keeps the
// value and hands it to whatever formats numbers or dates.
FormatSettings ApplyFormatSettings();
