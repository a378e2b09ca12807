/*
 * Streams a grid into a single HTML page: head and captions first, then one table row at a time,
 * then the totals and closing tags. Rows are written as they are read and not collected, so memory
 * does not grow with their number. Everything goes through an AtomicFile, which is cancelled if
 * the walk stops early and committed after the last tag.
 */
#include "htmlexport.h"

#include "atomicfile.h"
#include "exportfile.h"

#include <QFileInfo>

namespace {

constexpr qint64 ProgressStep = 1000;

// The class names match the .c and .r rules in the page's style. Left alignment gets no class, so
// such a cell follows the direction of the page.
QString alignOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral(" class=\"c\"");
    if (alignment & Qt::AlignRight)
        return QStringLiteral(" class=\"r\"");
    return QString();
}

} // namespace

ExportOutcome WriteHtml(const QString &path, const ExportSource &source, const QString &title,
                        bool rightToLeft, const ExportProgress &progress)
{
    ExportOutcome outcome;
    RemoveExportLeftovers(QFileInfo(path).absolutePath());
    AtomicFile file(path);
    if (!file.open()) {
        outcome.error = file.errorString();
        return outcome;
    }
    const QList<ExportColumn> columns = source.columns();
    QString head =
        QStringLiteral("<!DOCTYPE html>\n<html") +
        (rightToLeft ? QStringLiteral(" dir=\"rtl\"") : QString()) +
        QStringLiteral(">\n<head>\n<meta charset=\"utf-8\">\n<title>") + title.toHtmlEscaped() +
        QStringLiteral("</title>\n<style>\ntable { border-collapse: collapse; font-family: Arial, "
                       "sans-serif; font-size: 10pt; }\nth, td { border: 1px solid #808080; padding: "
                       "2px 4px; }\nth { background: #FFEAEA; color: navy; }\ntfoot td { background: "
                       "#FFFF9F; color: navy; font-weight: bold; }\ntbody tr:nth-child(odd) { "
                       "background: #DBDBDB; }\n.c { text-align: center; }\n.r { text-align: right; "
                       "}\n</style>\n</head>\n<body>\n<table>\n<thead>\n<tr>");
    for (const ExportColumn &c : columns)
        head += QStringLiteral("<th>") + c.caption.toHtmlEscaped() + QStringLiteral("</th>");
    head += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    bool writeFailed = !file.write(head.toUtf8());

    const qint64 total = source.rowCount();
    QString line;
    // If the head could not be written, the rows are not read at all and `complete` is false.
    const bool complete =
        !writeFailed && source.forEachRow([&](const QStringList &texts, const QVariantList &) {
            line = QStringLiteral("<tr>");
            for (int c = 0; c < columns.size(); ++c)
                line += QStringLiteral("<td") + alignOf(columns[c].alignment) + u'>' +
                        texts[c].toHtmlEscaped() + QStringLiteral("</td>");
            line += QStringLiteral("</tr>\n");
            if (!file.write(line.toUtf8())) {
                writeFailed = true;
                return false;
            }
            ++outcome.rows;
            if (progress && outcome.rows % ProgressStep == 0 && !progress(outcome.rows, total)) {
                outcome.cancelled = true;
                return false;
            }
            return true;
        });
    // Three causes end here: a cancel leaves the error empty, a failed write reports the file's
    // error, and otherwise the source itself could not be read to its end.
    if (!complete) {
        file.cancel();
        if (!outcome.cancelled)
            outcome.error = writeFailed ? file.errorString() : QStringLiteral("Kayıtlar okunamadı.");
        return outcome;
    }
    QString tail = QStringLiteral("</tbody>\n");
    const QStringList footer = source.footer();
    if (!footer.isEmpty()) {
        tail += QStringLiteral("<tfoot>\n<tr>");
        // Goes by the columns, not the footer's length: a footer with fewer texts still gets a
        // cell under every column, the missing ones empty.
        for (int c = 0; c < columns.size(); ++c)
            tail += QStringLiteral("<td") + alignOf(columns[c].alignment) + u'>' +
                    footer.value(c).toHtmlEscaped() + QStringLiteral("</td>");
        tail += QStringLiteral("</tr>\n</tfoot>\n");
    }
    tail += QStringLiteral("</table>\n</body>\n</html>\n");
    // The commit is tried only once the closing tags are written, so a page cut short is not
    // committed.
    if (!file.write(tail.toUtf8()) || !file.commit()) {
        outcome.error = file.errorString();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
