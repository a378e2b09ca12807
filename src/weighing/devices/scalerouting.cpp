/*
 * Decides, from the windows open at that moment, where one scale packet or one port error goes,
 * and builds the status and log texts around it. The functions keep no state and touch no window:
 * the answer is a route, and a target of None means that no window takes it.
 */
#include "scalerouting.h"

#include "textisolation.h"

namespace ScaleRouting {

QString monitorText(const QString &packet)
{
    // Blanks and control characters do not count when looking for the sign.
    qsizetype first = 0;
    while (first < packet.size() && packet.at(first) <= u' ')
        ++first;
    // Only the sign is taken out and whatever precedes it stays: "  -0120" becomes "  0120". A
    // packet of blanks alone comes back unchanged.
    if (first < packet.size() && packet.at(first) == u'-')
        return QString(packet).remove(first, 1);
    return packet;
}

ScalePacketRoute routePacket(const ScaleWindows &windows, const QString &packet,
                             const std::optional<ScaleReading> &reading)
{
    ScalePacketRoute route;
    if (windows.FormPort) {
        route.target = ScaleTarget::PortWindow;
        route.text = monitorText(packet);
        return route;
    }
    if (!reading)
        return route;
    if (windows.C1Dlg) {
        route.target = ScaleTarget::ExitWindow;
        // The colour carries the sign, because the display text has none: "-0012340" shows 12340
        // in red. It follows the sign as sent, so "-0000" is red too, although its value is 0.
        route.colour = reading->negative ? Qt::red : Qt::green; // clRed / clLime
    } else if (windows.G1Dlg) {
        route.target = ScaleTarget::EntryWindow;
        route.colour = reading->negative ? Qt::darkRed : Qt::darkBlue; // clMaroon / clNavy
    } else {
        return route;
    }
    route.text = reading->displayText;
    route.reading = reading;
    return route;
}

ScaleErrorRoute routeError(const ScaleWindows &windows)
{
    if (windows.FormPort)
        return {ScaleTarget::PortWindow, QStringLiteral("Label_Hata"), PortWindowErrorMs};
    // The order differs from routePacket: with both weighing windows open, an error goes to the
    // entry window while a reading goes to the exit window.
    if (windows.EntryDialogOpen && windows.G1Dlg)
        return {ScaleTarget::EntryWindow, QStringLiteral("Panel19"), WeighingWindowErrorMs};
    if (windows.C1Bool && windows.C1Dlg)
        return {ScaleTarget::ExitWindow, QStringLiteral("Panel50"), WeighingWindowErrorMs};
    return {};
}

QString ScalePortStatusText(const QString &slot91, const QString &commport)
{
    // The device's name or path keeps its own order in a right-to-left status bar.
    return slot91 + QStringLiteral(" : ") + IsolateLeftToRight(commport);
}

QString openedStatusHtml(const QString &slot91, const QString &commport)
{
    return QStringLiteral("<p align=\"center\"><b><body bgcolor=\"clGreen\">") +
           ScalePortStatusText(slot91, commport) + QStringLiteral("</body></b></p>");
}

QString errorStatusHtml(const QString &slot91, const QString &commport)
{
    return QStringLiteral("<p align=\"center\"><B><BODY BGCOLOR=\"clRed\">") +
           ScalePortStatusText(slot91, commport) + QStringLiteral("</BODY></b></p>");
}

QString failureLogLine(const QString &commport, const QString &libraryMessage)
{
    return QStringLiteral("Tarti Hatası  ") + commport + QStringLiteral("  ") + libraryMessage;
}

} // namespace ScaleRouting
