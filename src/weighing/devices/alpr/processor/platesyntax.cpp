#include "platesyntax.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isPlateLetter(char c)
{
    return c != 0 && std::strchr(PlateLetters, c) != nullptr;
}

// Characters a reader confuses with a digit, and the digit meant.
char asDigit(char c)
{
    switch (c) {
    case 'O':
    case 'D':
    case 'U':
        return '0';
    case 'I':
    case 'L':
    case 'T':
        return '1';
    case 'Z':
        return '2';
    case 'S':
        return '5';
    case 'G':
        return '6';
    case 'B':
        return '8';
    case 'A':
        return '4';
    default:
        return 0;
    }
}

char asLetter(char c)
{
    switch (c) {
    case '0':
        return 'O';
    case '1':
        return 'I';
    case '2':
        return 'Z';
    case '5':
        return 'S';
    case '6':
        return 'G';
    case '8':
        return 'B';
    case '4':
        return 'A';
    case '7':
        return 'T';
    default:
        return 0;
    }
}

// Cost in confidence points of taking a character other than the reader's best.
constexpr double AlternativeCost = 12;
constexpr double LookAlikeCost = 18;
constexpr double MaxCost = 30;

// The character for one position of the plate (digit or letter wanted), and its cost.
bool fit(const ReadSymbol &symbol, bool wantDigit, char *out, double *cost)
{
    const auto fits = [wantDigit](char c) { return wantDigit ? isDigit(c) : isPlateLetter(c); };
    if (fits(symbol.best)) {
        *out = symbol.best;
        *cost = 0;
        return true;
    }
    for (const char alternative : symbol.alternatives) {
        if (fits(alternative)) {
            *out = alternative;
            *cost = AlternativeCost;
            return true;
        }
    }
    const char swapped = wantDigit ? asDigit(symbol.best) : asLetter(symbol.best);
    if (swapped && fits(swapped)) {
        *out = swapped;
        *cost = LookAlikeCost;
        return true;
    }
    return false;
}

} // namespace

bool IsTurkishPlate(const std::string &text)
{
    const std::size_t n = text.size();
    if (n < 5 || n > 9 || !isDigit(text[0]) || !isDigit(text[1]))
        return false;
    const int province = (text[0] - '0') * 10 + (text[1] - '0');
    if (province < 1 || province > 81)
        return false;
    std::size_t i = 2;
    while (i < n && isPlateLetter(text[i]))
        ++i;
    const std::size_t letters = i - 2;
    const std::size_t digits = n - i;
    if (letters < 1 || letters > 3 || digits < 2 || digits > 4)
        return false;
    return std::all_of(text.begin() + std::ptrdiff_t(i), text.end(), isDigit);
}

std::vector<PlateReading> PlateReadings(const std::vector<ReadSymbol> &symbols, int limit)
{
    const int n = int(symbols.size());
    double mean = 0;
    for (const ReadSymbol &symbol : symbols)
        mean += symbol.confidence;
    mean = n ? mean / n : 0;

    std::map<std::string, double> found;
    for (int letters = 1; letters <= 3; ++letters) {
        const int digits = n - 2 - letters;
        if (digits < 2 || digits > 4)
            continue;
        std::string text(std::size_t(n), ' ');
        double cost = 0;
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            const bool wantDigit = i < 2 || i >= 2 + letters;
            double one = 0;
            ok = fit(symbols[std::size_t(i)], wantDigit, &text[std::size_t(i)], &one);
            // An uncertain character costs less to replace than a confident one.
            cost += one * (0.5 + symbols[std::size_t(i)].confidence / 200.0);
        }
        if (!ok || cost > MaxCost || !IsTurkishPlate(text))
            continue;
        const double confidence = std::clamp(mean - cost, 0.0, 100.0);
        auto [it, inserted] = found.emplace(text, confidence);
        if (!inserted)
            it->second = std::max(it->second, confidence);
    }
    std::vector<PlateReading> readings;
    for (const auto &[text, confidence] : found)
        readings.push_back({text, confidence});
    std::stable_sort(readings.begin(), readings.end(), [](const PlateReading &a, const PlateReading &b) {
        return a.confidence > b.confidence;
    });
    if (limit >= 0 && int(readings.size()) > limit)
        readings.resize(std::size_t(limit));
    return readings;
}
