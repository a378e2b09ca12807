// Reads drawn plate scenes through the program's own binding and the recognition library beside
// it, on one core, and prints how often the best reading is the exact plate per difficulty, how
// many plate-less scenes gave a plate, and the processor time per picture; then, for the letters
// and digits most often taken for one another (a J or an I as plate makers draw them otherwise, a
// T, a 1, a 0 and an 8), how often each is read right, over all faces and over the faces the
// character classifier never saw.
//
// Two groups of seeds: the tuning group, the only one to look at while changing the reader, and
// the held-out group that the figures are reported on (the default).
//
// Usage: bench_alpr [pictures per difficulty] [folder to save the missed pictures in] [--tuning]

#include "alprlibrary.h"
#include "platefaces.h"
#include "platescene.h"
#include "talpr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <opencv2/core.hpp>
#include <sched.h>
#include <vector>

namespace {

// The processor time of the whole process (every thread of the libraries), not the wall clock: on
// a shared machine the wall clock counts the other programs' turns on the core as well.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

constexpr std::uint32_t TuningSeeds = 1000;
constexpr std::uint32_t HeldOutSeeds = 700000;

constexpr char CountedCharacters[] = "JIT108";

struct CharacterCount
{
    int right[sizeof CountedCharacters - 1] = {};
    int seen[sizeof CountedCharacters - 1] = {};
};

// Counts each of the counted characters of `truth` as read right when the reading, lined up with
// the truth at the fewest edits, has the same character there: one dropped, added or misread
// character costs only its own place.
void countCharacters(const QString &truth, const QString &reading, CharacterCount &count)
{
    const qsizetype n = truth.size();
    const qsizetype m = reading.size();
    std::vector<std::vector<int>> cost(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    for (qsizetype i = 0; i <= n; ++i)
        cost[std::size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        cost[0][std::size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int same = truth.at(i - 1) == reading.at(j - 1) ? 0 : 1;
            cost[std::size_t(i)][std::size_t(j)] = std::min(
                {cost[std::size_t(i - 1)][std::size_t(j - 1)] + same,
                 cost[std::size_t(i - 1)][std::size_t(j)] + 1, cost[std::size_t(i)][std::size_t(j - 1)] + 1});
        }
    }
    std::vector<bool> right(std::size_t(n), false);
    for (qsizetype i = n, j = m; i > 0;) {
        const int here = cost[std::size_t(i)][std::size_t(j)];
        if (j > 0 && truth.at(i - 1) == reading.at(j - 1) &&
            here == cost[std::size_t(i - 1)][std::size_t(j - 1)]) {
            right[std::size_t(i - 1)] = true;
            --i;
            --j;
        } else if (j > 0 && here == cost[std::size_t(i - 1)][std::size_t(j - 1)] + 1) {
            --i;
            --j;
        } else if (here == cost[std::size_t(i - 1)][std::size_t(j)] + 1) {
            --i;
        } else {
            --j;
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char *at = std::strchr(CountedCharacters, truth.at(i).toLatin1());
        if (at == nullptr || *at == 0)
            continue;
        const std::size_t k = std::size_t(at - CountedCharacters);
        ++count.seen[k];
        count.right[k] += right[std::size_t(i)] ? 1 : 0;
    }
}

void printCharacters(const char *title, const CharacterCount &count)
{
    std::printf("%s:", title);
    for (std::size_t k = 0; k + 1 < sizeof CountedCharacters; ++k)
        std::printf(" %c=%.1f%% (%d/%d)", CountedCharacters[k],
                    count.seen[k] ? 100.0 * count.right[k] / count.seen[k] : 0.0, count.right[k],
                    count.seen[k]);
    std::printf("\n");
}
} // namespace

int main(int argc, char **argv)
{
    // One core, whatever the libraries would spread over.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() < 0 ? 0 : sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    cv::setNumThreads(1);
    QStringList args = app.arguments().mid(1);
    const bool tuning = args.removeAll(QStringLiteral("--tuning")) > 0;
    const std::uint32_t firstSeed = tuning ? TuningSeeds : HeldOutSeeds;
    const int perGroup = args.size() > 0 ? std::max(1, args.at(0).toInt()) : 150;
    const QString missedFolder = args.value(1);
    if (!missedFolder.isEmpty())
        QDir().mkpath(missedFolder);

    AlprLibrary library(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(AlprLibrary::FileName)));
    TAlpr alpr(&library);
    alpr.PlateStyle = QStringLiteral("eu");
    alpr.TopPlateNumbers = 5;
    if (!alpr.InitializeALPR()) {
        std::printf("library not available: %s\n", qPrintable(alpr.LastErrorMsg()));
        return 1;
    }

    struct Group
    {
        SceneDifficulty difficulty;
        const char *name;
        double percent = 0;
    };
    Group groups[] = {{SceneDifficulty::Clean, "clean"},
                      {SceneDifficulty::Moderate, "moderate"},
                      {SceneDifficulty::Hard, "hard"},
                      {SceneDifficulty::NoPlate, "noplate"}};
    std::vector<double> times;
    int noPlateFalse = 0;
    CharacterCount allFaces;
    CharacterCount untrainedFaces;
    for (Group &group : groups) {
        int exact = 0;
        for (int i = 0; i < perGroup; ++i) {
            const PlateScene scene = DrawPlateScene(group.difficulty, firstSeed + std::uint32_t(i));
            const double start = cpuMilliseconds();
            alpr.AlprRecognition(scene.jpeg);
            const double ms = cpuMilliseconds() - start;
            times.push_back(ms);
            const QString best = alpr.PlateResultsCount() ? alpr.PlateResults(0).BestPlate : QString();
            bool good = false;
            if (group.difficulty == SceneDifficulty::NoPlate) {
                good = alpr.PlateResultsCount() == 0;
                noPlateFalse += good ? 0 : 1;
            } else {
                good = best == scene.plate;
                exact += good ? 1 : 0;
                countCharacters(scene.plate, best, allFaces);
                if (!PlateFaces().at(std::size_t(scene.face)).trained)
                    countCharacters(scene.plate, best, untrainedFaces);
            }
            // Misses and pictures that took long are kept for a look.
            if ((!good || ms > 500) && !missedFolder.isEmpty()) {
                QFile file(QStringLiteral("%1/%2%3_%4_%5_%6.jpg")
                               .arg(missedFolder, ms > 500 ? QStringLiteral("slow_") : QString(),
                                    QLatin1String(group.name))
                               .arg(i)
                               .arg(scene.plate, best.isEmpty() ? QStringLiteral("none") : best));
                if (file.open(QIODevice::WriteOnly))
                    file.write(scene.jpeg);
            }
        }
        group.percent = 100.0 * exact / perGroup;
        std::printf("%s (%s seeds): %d of %d\n", group.name, tuning ? "tuning" : "held-out",
                    group.difficulty == SceneDifficulty::NoPlate ? perGroup - noPlateFalse : exact, perGroup);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    std::printf("plates: clean=%.1f moderate=%.1f hard=%.1f noplate_false=%d median_ms=%.1f p95_ms=%.1f\n",
                groups[0].percent, groups[1].percent, groups[2].percent, noPlateFalse, median, p95);
    const char *seeds = tuning ? "tuning seeds" : "held-out seeds";
    printCharacters(qPrintable(QStringLiteral("read right (%1, all faces)").arg(QLatin1String(seeds))),
                    allFaces);
    printCharacters(
        qPrintable(QStringLiteral("read right (%1, faces never trained)").arg(QLatin1String(seeds))),
        untrainedFaces);
    return 0;
}
