#include "platesyntax.h"

#include "readingcheck.h"

#include <algorithm>
#include <cmath>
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

// A text met more than once keeps its highest confidence.
void keepBest(std::map<std::string, double> &found, const std::string &text, double confidence)
{
    auto [it, inserted] = found.emplace(text, confidence);
    if (!inserted)
        it->second = std::max(it->second, confidence);
}

} // namespace

std::vector<PlateReading> Ranked(const std::map<std::string, double> &readings, int limit)
{
    std::vector<PlateReading> ranked;
    for (const auto &[text, confidence] : readings)
        ranked.push_back({text, confidence});
    std::stable_sort(ranked.begin(), ranked.end(), [](const PlateReading &a, const PlateReading &b) {
        return a.confidence > b.confidence;
    });
    if (limit >= 0 && int(ranked.size()) > limit)
        ranked.resize(std::size_t(limit));
    return ranked;
}

bool IssuedLayout(int letters, int digits)
{
    switch (letters) {
    case 1:
        return digits == 4 || digits == 5;
    case 2:
        return digits == 3 || digits == 4;
    case 3:
        return digits == 2 || digits == 3;
    default:
        return false;
    }
}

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
    if (!IssuedLayout(int(letters), int(digits)))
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
        if (!IssuedLayout(letters, digits))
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
        keepBest(found, text, std::clamp(mean - cost, 0.0, 100.0));
    }
    return Ranked(found, limit);
}

namespace {

// How much less sure than the surest look's reading a reading with one more character may be. That
// character is no 1: the rim's side beside the last character, left in a look, reads as one.
constexpr double LostCharacterMargin = 15;

} // namespace

std::vector<PlateReading> WholeReading(std::vector<PlateReading> best,
                                       const std::vector<std::vector<PlateReading>> &looks)
{
    if (best.empty())
        return best;
    const std::string text = best.front().text;
    const double least = best.front().confidence - LostCharacterMargin;
    for (const std::vector<PlateReading> &look : looks) {
        if (!look.empty() && look.front().text.size() == text.size() + 1 &&
            look.front().text.starts_with(text) && look.front().text.back() != '1' &&
            look.front().confidence >= least)
            return look;
    }
    return best;
}

namespace {

constexpr int DigitCount = 10;
constexpr double Floor = 1e-4; // no mark is ruled out entirely

double logOf(double p)
{
    return std::log(std::max(p, Floor));
}

// Best and second-best class among [from, to) of one mark.
struct Choice
{
    int best = -1;
    int second = -1;
};

Choice choose(const CharProbabilities &p, int from, int to)
{
    Choice c;
    for (int i = from; i < to; ++i) {
        if (c.best < 0 || p[std::size_t(i)] > p[std::size_t(c.best)]) {
            c.second = c.best;
            c.best = i;
        } else if (c.second < 0 || p[std::size_t(i)] > p[std::size_t(c.second)]) {
            c.second = i;
        }
    }
    return c;
}

char characterOf(int index)
{
    return index < DigitCount ? char('0' + index) : PlateLetters[index - DigitCount];
}

int indexOf(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : int(std::strchr(PlateLetters, c) - PlateLetters) + DigitCount;
}

// Digits and letters drawn alike in narrow plate faces: the place in the plate tells them apart,
// so in a digit's place part of the letter's share goes to the digit and the other way round.
// Part only: a telephone number's 2 is no Z, however well the place would take a letter.
struct LookAlike
{
    char digit;
    char letter;
    double share;
};
constexpr LookAlike LookAlikes[] = {{'0', 'O', 0.6}, {'1', 'I', 0.6}, {'8', 'B', 0.6},
                                    {'5', 'S', 0.3}, {'2', 'Z', 0.3}, {'6', 'G', 0.3}};

CharProbabilities forPlace(CharProbabilities p, bool letter)
{
    for (const LookAlike &pair : LookAlikes) {
        const std::size_t d = std::size_t(indexOf(pair.digit));
        const std::size_t l = std::size_t(indexOf(pair.letter));
        if (letter) {
            p[l] += p[d] * pair.share;
            p[d] = 0;
        } else {
            p[d] += p[l] * pair.share;
            p[l] = 0;
        }
    }
    return p;
}

} // namespace

std::vector<PlateReading> PlateReadingsByPosition(const std::vector<CharProbabilities> &read,
                                                  const std::vector<double> &gaps, int limit)
{
    const int n = int(read.size());
    std::vector<std::pair<std::string, double>> found; // text, log score per mark
    const int letterCount = int(std::strlen(PlateLetters));
    for (int letters = 1; letters <= 3; ++letters) {
        const int digits = n - 2 - letters;
        if (!IssuedLayout(letters, digits))
            continue;
        std::vector<CharProbabilities> marks;
        for (int i = 0; i < n; ++i)
            marks.push_back(forPlace(read[std::size_t(i)], i >= 2 && i < 2 + letters));
        // The province: the likeliest pair of digits from 01 to 81.
        double bestProvince = -1e9;
        int province = 1;
        for (int value = 1; value <= 81; ++value) {
            const double score =
                logOf(marks[0][std::size_t(value / 10)]) + logOf(marks[1][std::size_t(value % 10)]);
            if (score > bestProvince) {
                bestProvince = score;
                province = value;
            }
        }
        std::string text = {char('0' + province / 10), char('0' + province % 10)};
        double score = bestProvince;
        // Each other mark's best in its kind, and the cost of its runner-up.
        std::vector<std::pair<int, double>> runnersUp; // position, loss
        std::vector<int> seconds(std::size_t(n), -1);
        for (int i = 2; i < n; ++i) {
            const bool letter = i < 2 + letters;
            const Choice c = letter ? choose(marks[std::size_t(i)], DigitCount, DigitCount + letterCount)
                                    : choose(marks[std::size_t(i)], 0, DigitCount);
            text += characterOf(c.best);
            score += logOf(marks[std::size_t(i)][std::size_t(c.best)]);
            seconds[std::size_t(i)] = c.second;
            runnersUp.emplace_back(i, logOf(marks[std::size_t(i)][std::size_t(c.best)]) -
                                          logOf(marks[std::size_t(i)][std::size_t(c.second)]));
        }
        // The group breaks on the widest spaces: a layout that puts a break on a narrow space
        // while a wider one lies inside a group is unlikely.
        if (int(gaps.size()) == n - 1) {
            const double first = gaps[1];
            const double second = gaps[std::size_t(1 + letters)];
            double inside = 0;
            for (int i = 0; i < n - 1; ++i) {
                if (i != 1 && i != 1 + letters)
                    inside = std::max(inside, gaps[std::size_t(i)]);
            }
            if (std::min(first, second) < inside)
                score += std::log(0.3);
        }
        found.emplace_back(text, score);
        for (const auto &[position, loss] : runnersUp) {
            std::string other = text;
            other[std::size_t(position)] = characterOf(seconds[std::size_t(position)]);
            found.emplace_back(other, score - loss);
        }
    }
    std::map<std::string, double> best;
    for (const auto &[text, score] : found) {
        if (!IsTurkishPlate(text))
            continue;
        keepBest(best, text, 100.0 * std::exp(score / std::max(1, n)));
    }
    return Ranked(best, limit);
}

namespace {

// Spacing of a run of windows, in row heights.
constexpr double MaxOverlap = 0.1;  // neighbours may share a blurred edge, no more
constexpr double MaxInnerGap = 0.8; // inside a group characters stand close
constexpr double MaxBreakGap = 1.8; // between the groups
constexpr double InnerGapSlack = 0.3;
constexpr double InnerGapCost = 4; // per row height of space beyond the slack
constexpr double BreakGapLeast = 0.15;
constexpr double BreakGapCost = 8; // per row height short of the least break
// Dark columns left out of every window: per row height of columns, per share of dark above the
// floor (blur leaves some dark between characters).
constexpr double InkFloor = 0.12;
constexpr double UncoveredInkCost = 40;
// The cost of each window: without it, a wide blurred letter read as a narrow one beside a part
// of itself (O as I and D) could win by the sureness of its parts.
constexpr double WindowCost = 1.0;

// A window's probabilities with the digits left out: where the windows are chosen for reading
// well, a digit's look-alike letter (2 as Z, 5 as S) would turn a telephone number into a plate.
// A window in the letter group must read as a letter in its own right.
CharProbabilities lettersOnly(CharProbabilities p)
{
    std::fill(p.begin(), p.begin() + DigitCount, 0.0);
    return p;
}

} // namespace

std::vector<PlateReading> PlateReadingsByWindows(const std::vector<CharWindow> &windows,
                                                 const std::vector<double> &columnInk, double rowHeight,
                                                 int limit)
{
    if (windows.empty() || rowHeight <= 0)
        return {};
    const int width = int(columnInk.size());
    // Dark beyond the floor, summed from the left: the cost of leaving columns [a, b) uncovered.
    std::vector<double> excess(std::size_t(width) + 1, 0);
    for (int x = 0; x < width; ++x)
        excess[std::size_t(x) + 1] =
            excess[std::size_t(x)] + std::max(0.0, columnInk[std::size_t(x)] - InkFloor);
    const auto uncovered = [&](int a, int b) {
        a = std::clamp(a, 0, width);
        b = std::clamp(b, 0, width);
        return b > a ? UncoveredInkCost * (excess[std::size_t(b)] - excess[std::size_t(a)]) / rowHeight : 0.0;
    };
    // The windows by where they end, for finding a window's possible left neighbours.
    const int count = int(windows.size());
    std::vector<std::vector<int>> endingAt(std::size_t(width) + 1);
    for (int j = 0; j < count; ++j)
        endingAt[std::size_t(std::clamp(windows[std::size_t(j)].right, 0, width))].push_back(j);
    // Each window's best log probability as a digit and as a letter.
    std::vector<double> asDigitScore(static_cast<std::size_t>(count));
    std::vector<double> asLetterScore(static_cast<std::size_t>(count));
    const int letterCount = int(std::strlen(PlateLetters));
    for (int j = 0; j < count; ++j) {
        const CharProbabilities digit = forPlace(windows[std::size_t(j)].p, false);
        const CharProbabilities letter = lettersOnly(windows[std::size_t(j)].p);
        asDigitScore[std::size_t(j)] = logOf(digit[std::size_t(choose(digit, 0, DigitCount).best)]);
        asLetterScore[std::size_t(j)] =
            logOf(letter[std::size_t(choose(letter, DigitCount, DigitCount + letterCount).best)]);
    }
    constexpr double None = -1e18;
    // Each layout's best run, its total score and its readings.
    std::vector<std::pair<double, std::vector<PlateReading>>> runs;
    for (int letters = 1; letters <= 3; ++letters) {
        for (int digits = 2; digits <= 5; ++digits) {
            if (!IssuedLayout(letters, digits))
                continue;
            const int n = 2 + letters + digits;
            std::vector<std::vector<double>> score(std::size_t(n),
                                                   std::vector<double>(std::size_t(count), None));
            std::vector<std::vector<int>> from(std::size_t(n), std::vector<int>(std::size_t(count), -1));
            for (int i = 0; i < n; ++i) {
                const bool letter = i >= 2 && i < 2 + letters;
                const bool groupBreak = i == 2 || i == 2 + letters;
                const double maxGap = (groupBreak ? MaxBreakGap : MaxInnerGap) * rowHeight;
                for (int j = 0; j < count; ++j) {
                    const CharWindow &w = windows[std::size_t(j)];
                    const double own = letter ? asLetterScore[std::size_t(j)] : asDigitScore[std::size_t(j)];
                    if (i == 0) {
                        score[0][std::size_t(j)] = own - uncovered(0, w.left);
                        continue;
                    }
                    const int lo = std::max(0, int(std::floor(w.left - maxGap)));
                    const int hi = std::min(width, int(std::ceil(w.left + MaxOverlap * rowHeight)));
                    double best = None;
                    int bestFrom = -1;
                    for (int end = lo; end <= hi; ++end) {
                        for (const int k : endingAt[std::size_t(end)]) {
                            const double before = score[std::size_t(i - 1)][std::size_t(k)];
                            if (before <= None || windows[std::size_t(k)].left >= w.left)
                                continue;
                            const double gap = double(w.left - end) / rowHeight;
                            double spacing = 0;
                            if (groupBreak)
                                spacing = -BreakGapCost * std::max(0.0, BreakGapLeast - gap);
                            else
                                spacing = -InnerGapCost * std::max(0.0, gap - InnerGapSlack);
                            const double total = before + spacing - uncovered(end, w.left);
                            if (total > best) {
                                best = total;
                                bestFrom = k;
                            }
                        }
                    }
                    if (bestFrom >= 0) {
                        score[std::size_t(i)][std::size_t(j)] = best + own;
                        from[std::size_t(i)][std::size_t(j)] = bestFrom;
                    }
                }
            }
            int last = -1;
            double best = None;
            for (int j = 0; j < count; ++j) {
                const double value = score[std::size_t(n - 1)][std::size_t(j)];
                if (value <= None)
                    continue;
                const double total = value - uncovered(windows[std::size_t(j)].right, width);
                if (total > best) {
                    best = total;
                    last = j;
                }
            }
            if (last < 0)
                continue;
            std::vector<int> path(static_cast<std::size_t>(n));
            for (int i = n - 1, j = last; i >= 0; j = from[std::size_t(i)][std::size_t(j)], --i)
                path[std::size_t(i)] = j;
            // The chosen windows read by position; what the spacing and the uncovered dark cost
            // weighs on the confidence as a character's share.
            std::vector<CharProbabilities> marks;
            std::vector<double> gaps;
            std::vector<MarkSpan> spans;
            double own = 0;
            for (int i = 0; i < n; ++i) {
                const CharWindow &w = windows[std::size_t(path[std::size_t(i)])];
                marks.push_back(i >= 2 && i < 2 + letters ? lettersOnly(w.p) : w.p);
                spans.push_back({w.left, w.right});
                own += i >= 2 && i < 2 + letters ? asLetterScore[std::size_t(path[std::size_t(i)])]
                                                 : asDigitScore[std::size_t(path[std::size_t(i)])];
                if (i > 0)
                    gaps.push_back(double(w.left - windows[std::size_t(path[std::size_t(i - 1)])].right));
            }
            const double penalty = std::exp(std::min(0.0, best - own) / n);
            // The run was chosen for reading well, not for its blanks: as with the marks, a reading
            // whose group breaks do not fall on the run's widest spaces is no plate.
            std::vector<PlateReading> readings = PlateReadingsByPosition(marks, gaps, -1);
            KeepSpacedAsPlate(readings, spans);
            for (PlateReading &reading : readings)
                reading.confidence *= penalty;
            runs.emplace_back(best - WindowCost * n, std::move(readings));
        }
    }
    // The layouts' runs weighed against each other by their totals: they are rival cuts of the same
    // row, and one scoring below the best loses confidence by the whole difference.
    double top = None;
    for (const auto &run : runs)
        top = std::max(top, run.first);
    std::map<std::string, double> found;
    for (const auto &[total, readings] : runs) {
        for (const PlateReading &reading : readings)
            keepBest(found, reading.text, reading.confidence * std::exp(total - top));
    }
    return Ranked(found, limit);
}
