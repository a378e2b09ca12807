/*
 * Turns the recogniser's XML into plates in one forward pass, without building a tree.
 * ParseLicensePlateResult keeps a stack of open elements and hands each childless one, at its end
 * tag, to ResultWalker, which remembers the current plate, the last text reading and the last x
 * until the value that completes them arrives. Document order therefore carries the meaning.
 * Excess plates and candidates are dropped quietly, while a bad number, an overlong text or an XML
 * error discards the whole result.
 */
#include "alprresult.h"

#include <QXmlStreamReader>
#include <cmath>

namespace {

// An element whose end tag has not come yet; its text counts only while it has no child.
struct Element
{
    QString name;
    QString text;
    bool hasChildren = false;
};

// The reading state of one walk through the document.
class ResultWalker
{
public:
    explicit ResultWalker(const AlprResultLimits &limits) : m_limits(limits) {}

    // False when the value does not read.
    bool value(const QString &name, const QString &text)
    {
        if (name == u"PlateObjectCounter") {
            bool ok = false;
            m_counter = text.trimmed().toInt(&ok);
            if (!ok)
                return false;
            // Forgetting the previous number makes a repeated counter start a plate too: 0
            // followed by 0 gives two plates.
            m_previous = -1;
            m_pointIndex = 0;
        } else if (!isValueName(name)) {
            // Leaves before the plate check below, so an unknown childless element cannot start a
            // plate.
            return true;
        }
        // Also true for a value that comes before the first counter (0 against -1), which then
        // gets a plate of its own. m_current points into m_plates, so it is set anew at every
        // append, which may move the elements.
        if (m_counter != m_previous) {
            if (m_plates.size() < m_limits.maxPlates) {
                m_plates.append(TPlate());
                m_current = &m_plates.last();
            } else {
                m_current = nullptr; // beyond the cap: read on, keep nothing
            }
        }
        m_previous = m_counter;
        if (name == u"BestPlateString") {
            if (m_current)
                m_current->BestPlate = text;
        } else if (name == u"LPString") {
            m_reading = text;
        } else if (name == u"Confidence") {
            QString number = text.trimmed();
            // A decimal comma is accepted: "87,5" reads as 87.5.
            number.replace(u',', u'.');
            bool ok = false;
            const double confidence = number.toDouble(&ok);
            if (!ok || !std::isfinite(confidence))
                return false;
            if (m_current && m_current->GetConfidencePlateCount() < m_limits.maxCandidates)
                m_current->AddConfidencePlateLits(confidence, m_reading);
        } else if (name == u"x" || name == u"y") {
            bool ok = false;
            const int coordinate = text.trimmed().toInt(&ok);
            if (!ok)
                return false;
            if (name == u"x") {
                m_x = coordinate;
            } else {
                addPoint(QPoint(m_x, coordinate));
            }
        }
        return true;
    }

    // Call this only after the walk: the returned list shares its data with m_plates, and a later
    // write through m_current would bypass the copy-on-write.
    QList<TPlate> plates() const { return m_plates; }

private:
    static bool isValueName(const QString &name)
    {
        return name == u"BestPlateString" || name == u"LPString" || name == u"Confidence" || name == u"x" ||
               name == u"y";
    }

    void addPoint(QPoint point)
    {
        if (m_current) {
            if (m_pointIndex == 0)
                m_current->PlatePointsPos = TPlatePointsPos();
            if (m_current->PlatePointsPos) {
                TPlatePointsPos &points = *m_current->PlatePointsPos;
                switch (m_pointIndex) {
                case 0:
                    points.setPlatePointA(point);
                    break;
                case 1:
                    points.setPlatePointB(point);
                    break;
                case 2:
                    points.setPlatePointC(point);
                    break;
                case 3:
                    points.setPlatePointD(point);
                    break;
                default:
                    break; // a plate has four corners; more are ignored
                }
            }
        }
        // Counts for plates beyond the cap as well; only a PlateObjectCounter sets it back to 0.
        ++m_pointIndex;
    }

    // A reference: the limits must outlive the walker.
    const AlprResultLimits &m_limits;
    QList<TPlate> m_plates;
    TPlate *m_current = nullptr;
    int m_counter = 0;
    int m_previous = -1;
    int m_pointIndex = 0;
    int m_x = 0;
    QString m_reading;
};

} // namespace

std::optional<QList<TPlate>> ParseLicensePlateResult(const QByteArray &xml, const AlprResultLimits &limits)
{
    if (xml.trimmed().isEmpty())
        return QList<TPlate>();
    if (xml.size() > limits.maxBytes)
        return std::nullopt;

    QXmlStreamReader reader(xml);
    ResultWalker walker(limits);
    QList<Element> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // Refusing the document type declaration keeps entities declared in the document out of
        // the values.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            if (!open.isEmpty())
                open.last().hasChildren = true;
            open.append({reader.name().toString(), {}, false});
            break;
        case QXmlStreamReader::Characters:
            // One text can arrive in several pieces, so they are joined and the length is checked
            // on the sum. Line breaks and indentation after a child are skipped.
            if (!open.isEmpty() && !open.last().hasChildren) {
                open.last().text += reader.text();
                if (open.last().text.size() > limits.maxValueLength)
                    return std::nullopt;
            }
            break;
        case QXmlStreamReader::EndElement: {
            // The stack cannot be empty here: the reader reports an unmatched end tag as an error,
            // not as an EndElement.
            const Element element = open.takeLast();
            // The root is a container, never a value.
            if (!open.isEmpty() && !element.hasChildren && !walker.value(element.name, element.text))
                return std::nullopt;
            break;
        }
        default:
            break;
        }
    }
    // An error also ends the loop, so plates read before a break in the XML are dropped here.
    if (reader.hasError())
        return std::nullopt;
    return walker.plates();
}
