#include "readingcheck.h"

#include <algorithm>
#include <map>

namespace {

// How much wider than the widest space inside a group the narrower break must be.
constexpr double MinBreakRatio = 1.1;
// Where the characters inside the groups touch, a break must still show paper: a hair's space
// between two characters of a telephone number is no blank between groups. In the characters'
// mean width.
constexpr double MinBreakWidth = 0.15;

// Looks of one field are pictures of the same paper and err alike: agreement counts for little
// and only among this many looks.
constexpr int MinAgreeingLooks = 3;
// What each agreeing look past the first adds to the surest of them, in confidence points.
constexpr double AgreementGain = 5;
// A field read this surely by one look is not helped by the others, and agreement lifts a
// reading no higher: a field without the blue strip beside it must still be read surely by a look.
constexpr double SureByOneLook = 70;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool SpacedAsPlate(const std::vector<MarkSpan> &marks, const std::string &text)
{
    const std::size_t n = text.size();
    if (n < 5 || marks.size() != n)
        return false;
    std::size_t letters = 0;
    while (2 + letters < n && !isDigit(text[2 + letters]))
        ++letters;
    // Space i lies between characters i and i + 1.
    int breaks = 1 << 30;
    int inside = 1; // characters that touch or overlap still leave no blank
    double width = 0;
    for (const MarkSpan &mark : marks)
        width += double(mark.right - mark.left) / double(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int space = marks[i + 1].left - marks[i].right;
        if (i == 1 || i == 1 + letters)
            breaks = std::min(breaks, space);
        else
            inside = std::max(inside, space);
    }
    return breaks >= MinBreakRatio * std::max(double(inside), MinBreakWidth * width);
}

void KeepSpacedAsPlate(std::vector<PlateReading> &readings, const std::vector<MarkSpan> &marks)
{
    std::erase_if(readings,
                  [&marks](const PlateReading &reading) { return !SpacedAsPlate(marks, reading.text); });
}

void AddLooksAgreement(std::vector<PlateReading> &readings, const std::vector<PlateReading> &looks)
{
    if (!readings.empty() && readings.front().confidence >= SureByOneLook)
        return;
    struct Agreement
    {
        int looks = 0;
        double surest = 0;
    };
    std::map<std::string, Agreement> agreeing;
    for (const PlateReading &look : looks) {
        Agreement &agreement = agreeing[look.text];
        ++agreement.looks;
        agreement.surest = std::max(agreement.surest, look.confidence);
    }
    PlateReading agreed;
    for (const auto &[text, agreement] : agreeing) {
        if (agreement.looks < MinAgreeingLooks)
            continue;
        const double confidence =
            std::min(SureByOneLook, agreement.surest + AgreementGain * (agreement.looks - 1));
        if (confidence > agreed.confidence)
            agreed = {text, confidence};
    }
    if (agreed.text.empty() || (!readings.empty() && agreed.confidence <= readings.front().confidence))
        return;
    std::erase_if(readings, [&agreed](const PlateReading &reading) { return reading.text == agreed.text; });
    readings.insert(readings.begin(), agreed);
}
