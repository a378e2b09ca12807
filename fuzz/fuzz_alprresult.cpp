// Recognition results: the plate library's XML document, read as untrusted input.
#include "alprresult.h"
#include "fuzzinput.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const AlprResultLimits limits;
    const std::optional<QList<TPlate>> plates = ParseLicensePlateResult(xml, limits);
    if (!plates)
        return 0;
    // Whatever the document says, what comes out stays within the caps.
    FUZZ_CHECK(plates->size() <= limits.maxPlates);
    for (const TPlate &plate : *plates) {
        FUZZ_CHECK(plate.BestPlate.size() <= limits.maxValueLength);
        FUZZ_CHECK(plate.GetConfidencePlateCount() <= limits.maxCandidates);
        for (int i = 0; i < plate.GetConfidencePlateCount(); ++i) {
            const TConfidencePlateRec &c = plate.GetConfidencePlate(i);
            FUZZ_CHECK(std::isfinite(c.Confidence));
            FUZZ_CHECK(c.PlateString.size() <= limits.maxValueLength);
        }
    }
    return 0;
}
