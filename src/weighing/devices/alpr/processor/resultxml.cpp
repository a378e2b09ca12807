/*
 * Turns recognised plates into two texts: an XML document with candidates, confidences and
 * corners, and a plain list of best readings. Both writers append to one string in the order of
 * the input and take candidate 0 as best without sorting, so the caller must have ordered the
 * candidates. Nothing is kept between calls.
 */
#include "resultxml.h"

#include <algorithm>
#include <cstdio>

namespace {

// Readings hold only plate letters and digits, but a text element never carries markup.
void appendEscaped(std::string &out, const std::string &text)
{
    // One pass over the source, so the "&" of an entity just written is not escaped again. Quotes
    // stay as they are, which suits element content but not attributes.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
}

// Only the value is escaped; the name goes in as given and must already be a valid element name.
void appendElement(std::string &out, const char *name, const std::string &value)
{
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, value);
    out += "</";
    out += name;
    out += '>';
}

// Six decimals with "." whatever the process locale says.
std::string confidenceText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text(buffer);
    // Without a grouping flag, the only comma printf can write here is the decimal one:
    // "87,500000" becomes "87.500000".
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    return text;
}

} // namespace

std::string WriteLicensePlateResult(const std::vector<RecognisedPlate> &plates, int topn)
{
    if (plates.empty())
        return {};
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LicensePlateResult>\n";
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const RecognisedPlate &plate = plates[i];
        out += "<Plates>";
        appendElement(out, "PlateObjectCounter", std::to_string(i));
        appendElement(out, "BestPlateString",
                      plate.candidates.empty() ? std::string() : plate.candidates[0].text);
        // Testing the sign first keeps a negative `topn` from turning into a huge unsigned limit.
        // Five candidates with `topn` 3 give three entries; 0 gives none, though BestPlateString
        // is still filled.
        const std::size_t count = topn > 0 ? std::min<std::size_t>(plate.candidates.size(), topn) : 0;
        for (std::size_t c = 0; c < count; ++c) {
            out += "<PlateConfidence>";
            appendElement(out, "LPString", plate.candidates[c].text);
            appendElement(out, "Confidence", confidenceText(plate.candidates[c].confidence));
            out += "</PlateConfidence>";
        }
        out += "<PlatePositions>";
        for (const RecognisedPlate::Corner &corner : plate.corners) {
            out += "<PlatePoints>";
            appendElement(out, "x", std::to_string(corner.x));
            appendElement(out, "y", std::to_string(corner.y));
            out += "</PlatePoints>";
        }
        out += "</PlatePositions></Plates>";
    }
    out += "</LicensePlateResult>";
    return out;
}

std::string WritePlateString(const std::vector<RecognisedPlate> &plates)
{
    std::string out;
    for (const RecognisedPlate &plate : plates) {
        if (!plate.candidates.empty())
            out += plate.candidates[0].text;
        // Written even for a plate without candidates, so places match the input: an unread plate
        // followed by 34AB123 gives ";34AB123;".
        out += ';';
    }
    return out;
}
