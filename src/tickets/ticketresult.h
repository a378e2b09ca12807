#pragma once

#include <QString>

// The outcome of one ticket output: the window shows `error` when it is not ok.
struct TicketResult
{
    bool ok = true;
    QString error;

    static TicketResult failure(const QString &text) { return TicketResult{false, text}; }
};
