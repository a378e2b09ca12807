#pragma once

// Prepares libsodium once for the whole process; false when the library cannot be used
// (then nothing is hashed, protected or unprotected).
bool ensureSodium();
