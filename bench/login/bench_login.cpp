// How long a login takes when the typed password is compared with twenty stored user hashes
// (the target is under one second). Prints wall-clock and processor time.
#include "passwordhash.h"

#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace {

double cpuMs()
{
    timespec ts = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

} // namespace

int main()
{
    constexpr int users = 20;
    const QString stored = PasswordHash::hash(QStringLiteral("x"));
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuMs();
    int matches = 0;
    for (int i = 0; i < users; ++i)
        matches += PasswordHash::verify(stored, QStringLiteral("y")) ? 1 : 0;
    const double cpu = cpuMs() - cpuStart;
    std::printf("login over %d users: %.0f ms wall, %.0f ms processor (target < 1000 ms)%s\n", users,
                double(wall.elapsed()), cpu, matches ? " [unexpected match]" : "");
    return 0;
}
