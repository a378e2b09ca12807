// Network RFID reader reads: the frame decoder.
#include "fuzzinput.h"
#include "rfiddecoder.h"

#include <cstdint>

// Works out from the raw bytes what each frame kind must look like and holds the decoder's answer
// against that, so a wrong kind, tag count or tag offset shows up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const RfidFrame frame = RfidDecoder::decode(bytes);
    // The size test comes first so that inputs of 0 or 1 byte are never indexed.
    const bool ct = size >= 2 && data[0] == 'C' && data[1] == 'T';

    switch (frame.kind) {
    case RfidFrame::Kind::Ignored:
        FUZZ_CHECK(frame.tags.isEmpty());
        break;
    case RfidFrame::Kind::ShortCT:
        FUZZ_CHECK(ct && size < 9 && frame.tags.isEmpty());
        break;
    case RfidFrame::Kind::Tag:
        // The length is tested before data[3] is read; the tag is bytes 7 to 18 of the 20.
        FUZZ_CHECK(ct && size == 20 && data[3] == 0x10 && frame.tags.size() == 1);
        FUZZ_CHECK(frame.tags.first() == bytes.sliced(7, 12));
        break;
    case RfidFrame::Kind::ListTag:
        FUZZ_CHECK(ct && size == 21 && data[3] == 0x11 && frame.tags.size() == 1);
        FUZZ_CHECK(frame.tags.first() == bytes.sliced(8, 12));
        break;
    case RfidFrame::Kind::ActiveMod: {
        FUZZ_CHECK(ct && size >= 9 && data[5] == 'E' && (data[3] == 0x12 || data[3] == 0x1C));
        // Records repeat every stride bytes, with the tag at offset first in each: for 0x12, 44
        // bytes hold two tags, at 8 and 30.
        const size_t stride = data[3] == 0x12 ? 22 : 32;
        const size_t first = data[3] == 0x12 ? 8 : 18;
        const size_t most = data[3] == 0x12 ? 3 : 4;
        // No tags is right only for a broken record or too many: 88 bytes of 0x12 make four, above
        // three.
        if (frame.tags.isEmpty()) {
            FUZZ_CHECK(size % stride != 0 || size / stride > most);
            break;
        }
        FUZZ_CHECK(size % stride == 0 && size_t(frame.tags.size()) == size / stride);
        for (qsizetype k = 0; k < frame.tags.size(); ++k)
            FUZZ_CHECK(frame.tags.at(k) == bytes.sliced(qsizetype(first + stride * k), 12));
        break;
    }
    }
    for (const QByteArray &tag : frame.tags)
        FUZZ_CHECK(RfidDecoder::RfidTagText(tag).size() == 35);
    // Two digits a byte with one separator between bytes: 12 bytes give 35 characters, while empty
    // input gives 0, not -1.
    FUZZ_CHECK(RfidDecoder::hexText(bytes).size() == (size == 0 ? 0 : qsizetype(size) * 3 - 1));
    return 0;
}
