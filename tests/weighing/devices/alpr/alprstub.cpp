// A stand-in for the recognition library: StartALPR2 hands the bytes it gets back as the result
// document, so a test decides the result by what it passes. Counts its calls for the test.

#include "alprapi.h"

#include <cstdlib>
#include <cstring>
#include <string>

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Calls
{
    int initialise = 0;
    int start = 0;
    int freeResult = 0;
    int release = 0;
    int topn = 0;
    char country[16] = {};
};

Calls g_calls;

char *copyText(const char *text, std::size_t size)
{
    char *copy = static_cast<char *>(std::malloc(size + 1));
    std::memcpy(copy, text, size);
    copy[size] = 0;
    return copy;
}

} // namespace

STUB_EXPORT const Calls *StubCalls()
{
    return &g_calls;
}

STUB_EXPORT int32_t InitializeALPR(PALPRInit init)
{
    ++g_calls.initialise;
    g_calls.topn = init->topn;
    std::strncpy(g_calls.country, init->country, sizeof g_calls.country - 1);
    return 0;
}

STUB_EXPORT PMyData StartALPR2(const uint8_t *jpegData, int32_t size)
{
    ++g_calls.start;
    auto *data = new TMyData;
    data->PlateXML = copyText(reinterpret_cast<const char *>(jpegData), std::size_t(size));
    data->PlateString = copyText("", 0);
    data->LastError = copyText("", 0);
    return data;
}

#ifndef STUB_WITHOUT_FREE
STUB_EXPORT int32_t FreeResult(PMyData data)
{
    ++g_calls.freeResult;
    std::free(data->PlateXML);
    std::free(data->PlateString);
    std::free(data->LastError);
    delete data;
    return 0;
}
#endif

STUB_EXPORT int32_t ReleaseALPR()
{
    ++g_calls.release;
    return 0;
}
