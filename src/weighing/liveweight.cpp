/*
 * Decides whether a scale reading replaces the shown weight, comparing it with the reading before
 * it, and holds the two fixed texts.
 */
#include "liveweight.h"

const QString LiveWeight::StaleMessage =
    QStringLiteral("Kantardan güncel ağırlık gelmiyor (port kapalı, arızalı ya da 3 saniyedir veri yok). "
                   "Kayıt yapılmadı: kantar bağlantısını kontrol edin.");
const QString LiveWeight::NotCurrentText = QStringLiteral("-----");

bool LiveWeight::takes(double reading, bool shownFromScale)
{
    const bool same = m_last && *m_last == reading;
    // Remembered even when refused, so repeats of one reading leave a typed weight alone.
    m_last = reading;
    return shownFromScale || !same;
}
