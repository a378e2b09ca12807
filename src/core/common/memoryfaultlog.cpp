/*
 * Writes an access violation line to the monthly error log without allocating memory at the time
 * of the fault. `prepare` must run first: it stores the folder, file and line beginnings in static
 * buffers. `write` then adds the date parts in stack buffers and appends the result through plain
 * system calls.
 */
#include "memoryfaultlog.h"

#include "errorlog.h"

#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Static buffers start zeroed, so an empty file prefix tells `write` that nothing was prepared.
char g_folder[1024];     // <FileRegD>/Log
char g_filePrefix[1024]; // <FileRegD>/Log/<ExeName>_Error_
char g_linePrefix[1024]; // "<user, 20 wide>  -  <ExeName>  ==> "
const char g_lineSuffix[] = " ==> : Access violation\r\n";

// Appends text without overrunning `end` (the last byte is kept for the terminating zero).
void put(char *&at, char *end, const char *text)
{
    while (*text && at < end - 1)
        *at++ = *text++;
    *at = '\0';
}

void putNumber(char *&at, char *end, int value, int digits)
{
    // Digits are filled from the right with leading zeros, and higher ones are dropped: 7 in two
    // digits gives "07". `digits` must stay below 16.
    char text[16];
    text[digits] = '\0';
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = char('0' + value % 10);
        value /= 10;
    }
    put(at, end, text);
}

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // A signal may interrupt the call before anything is written, so it is repeated; a partial
        // write continues with the remaining bytes.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

void MemoryFaultLog::prepare(const QString &fileRegD, const QString &exeName, const QString &user)
{
    const QString folder = fileRegD + QStringLiteral("/Log");
    // Paths use the local 8-bit encoding because they go to system calls, while the line prefix
    // below is UTF-8 like the file's content. qstrncpy cuts long text and still terminates it.
    qstrncpy(g_folder, folder.toLocal8Bit().constData(), sizeof g_folder);
    qstrncpy(g_filePrefix,
             (folder + QLatin1Char('/') + exeName + QStringLiteral("_Error_")).toLocal8Bit().constData(),
             sizeof g_filePrefix);
    // The fixed part of ErrorLog's line: everything before the stamp.
    const QString sample = ErrorLog::formatLine(user, exeName, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), {});
    // The sample is dated midnight with an empty message; cutting it at its date leaves just the
    // user and program part.
    qstrncpy(g_linePrefix, sample.left(sample.indexOf(QStringLiteral("2000-01-01"))).toUtf8().constData(),
             sizeof g_linePrefix);
}

bool MemoryFaultLog::write(std::time_t when) noexcept
{
    if (g_filePrefix[0] == '\0')
        return false;
    std::tm t{};
    if (!::localtime_r(&when, &t))
        return false;

    char path[sizeof g_filePrefix + 16];
    char *at = path;
    char *const pathEnd = path + sizeof path;
    put(at, pathEnd, g_filePrefix);
    putNumber(at, pathEnd, (t.tm_year + 1900) % 100, 2);
    put(at, pathEnd, "_");
    putNumber(at, pathEnd, t.tm_mon + 1, 2);
    put(at, pathEnd, ".log");

    // The 64 extra bytes hold the stamp of up to 19 characters and the 25-character suffix.
    char line[sizeof g_linePrefix + 64];
    at = line;
    char *const lineEnd = line + sizeof line;
    put(at, lineEnd, g_linePrefix);
    putNumber(at, lineEnd, t.tm_year + 1900, 4);
    put(at, lineEnd, "-");
    putNumber(at, lineEnd, t.tm_mon + 1, 2);
    put(at, lineEnd, "-");
    putNumber(at, lineEnd, t.tm_mday, 2);
    // As ErrorLog writes it: no time at exactly midnight.
    if (t.tm_hour != 0 || t.tm_min != 0 || t.tm_sec != 0) {
        put(at, lineEnd, " ");
        putNumber(at, lineEnd, t.tm_hour, 2);
        put(at, lineEnd, ":");
        putNumber(at, lineEnd, t.tm_min, 2);
        put(at, lineEnd, ":");
        putNumber(at, lineEnd, t.tm_sec, 2);
    }
    put(at, lineEnd, g_lineSuffix);

    ::mkdir(g_folder, 0777);
    // The result of mkdir is not needed: the folder usually exists, and if it is missing this open
    // fails.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    struct stat info
    {};
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && info.st_size == 0)
        ok = writeAll(fd, "\xEF\xBB\xBF", 3);
    ok = ok && writeAll(fd, line, std::strlen(line));
    ::close(fd);
    return ok;
}
