#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdio>

// One weighing as a ticket sees it: the texts a window shows for every placeholder. Each window
// fills what it has; the filler profile decides which field goes into which placeholder.
struct TicketValues
{
    QString plate;       // the plate box as shown
    QString storedPlate; // the plate as the save stored it (NormalizePlateText of the plate box)
    QString waybillNo;
    QString entryDate; // "dd.mm.yyyy" (dateText)
    QString entryTime; // "hh:mm:ss"
    QString exitDate;
    QString exitTime;
    QString origin;
    QString officer;
    QString driver;
    QString product;
    QString productCode;
    QString customerName;
    QString customerCode;
    QString customerAddress;
    QString customerTaxOffice;
    QString customerTaxNo;
    QString destination; // dispatch address
    QString weight1;     // weights with the text their labels show
    QString weight2;
    QString net;
    QString ticketNo;
    QString company; // [Fis] FirmaAdi
    // The moment of printing: "now" of the entry and exit tickets.
    QDateTime printedAt = QDateTime::currentDateTime();

    // Written by hand: a ticket line can hold many of them and the formatter parses its pattern
    // anew on every call. Dates outside years 1..9999 and invalid ones take the formatter's way.
    static QString dateText(const QDate &date)
    {
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            return date.toString(QStringLiteral("dd.MM.yyyy"));
        return threeNumbers("%02d.%02d.%04d", date.day(), date.month(), date.year());
    }
    static QString timeText(const QTime &time)
    {
        if (!time.isValid())
            return time.toString(QStringLiteral("hh:mm:ss"));
        return threeNumbers("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
    }
    static QString threeNumbers(const char *format, int a, int b, int c)
    {
        char text[16];
        const int n = std::snprintf(text, sizeof text, format, a, b, c);
        return QString::fromLatin1(text, n);
    }

    // The reprint's ticket number from the stored one: cut to 20 characters, trimmed, and a
    // leading capital "C" dropped ("C125" gives "125").
    static QString reprintTicketNo(const QString &stored)
    {
        const QString text = stored.left(20).trimmed();
        return text.startsWith(QLatin1Char('C')) ? text.mid(1) : text;
    }

    // The sample record of the template editor's test print.
    static TicketValues testSamples(const QString &exitTicketNo, const QDateTime &now);
};
