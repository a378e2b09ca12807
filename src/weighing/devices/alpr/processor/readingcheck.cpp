#include "readingcheck.h"

#include <algorithm>

namespace {

// How much wider than the widest space inside a group the narrower break must be.
constexpr double MinBreakRatio = 1.1;
// Where the characters inside the groups touch, a break must still show paper: a hair's space
// between two characters of a telephone number is no blank between groups. In the characters'
// mean width.
constexpr double MinBreakWidth = 0.15;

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
