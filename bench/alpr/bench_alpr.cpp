// Reads drawn plate scenes through the program's own binding and the recognition library beside
// it, on one core, and prints how often the best reading is the exact plate per difficulty, how
// many plate-less scenes gave a plate, and the processor time per picture.
//
// Two groups of seeds: the tuning group, the only one to look at while changing the reader, and
// the held-out group that the figures are reported on (the default).
//
// Usage: bench_alpr [pictures per difficulty] [folder to save the missed pictures in] [--tuning]

#include "alprlibrary.h"
#include "platescene.h"
#include "talpr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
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
    return 0;
}
