// Language files: any bytes fill only the numbered slots 1 to 200, with texts from the file.
#include "fuzzinput.h"
#include "languagefile.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LanguageTable table;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const int stored = LanguageFile::parse(bytes, table);
    // A file of several headings stores a slot again under each one: at most one store a line.
    FUZZ_CHECK(stored >= 0 && stored <= bytes.count('\n') + 1);
    FUZZ_CHECK(table[0].isEmpty());
    FUZZ_CHECK(table[-1].isEmpty() && table[LanguageTable::SlotCount].isEmpty());
    qsizetype total = 0;
    for (int slot = 1; slot <= LanguageTable::LastSlot; ++slot)
        total += table[slot].size();
    // Every text comes from the file: they cannot be longer than the file together.
    FUZZ_CHECK(total <= bytes.size());
    return 0;
}
