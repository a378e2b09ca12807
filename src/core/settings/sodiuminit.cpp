#include "sodiuminit.h"

#include <sodium.h>

bool ensureSodium()
{
    // sodium_init is safe to call from several threads; the static makes it run once.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
