#pragma once

// The C interface of the plate-recognition library libalpr_processor.so: plain records passed by
// pointer, 8-bit zero-terminated texts, C calling convention. Shared by the library and the program.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TALPRInit
{
    const char *country; // plate style code ("eu")
    int32_t topn;        // candidates per plate
} TALPRInit, *PALPRInit;

typedef struct TMyData
{
    char *PlateString; // every plate's best text followed by ";"
    char *PlateXML;    // the LicensePlateResult document, empty when no plate was found
    char *LastError;
} TMyData, *PMyData;

typedef struct TImageSource
{
    const char *MyImageFile;
} TImageSource, *PImageSource;

typedef int32_t (*TInitializeALPRFun)(PALPRInit init);
typedef PMyData (*TStartALPRFun)(PImageSource source);
typedef PMyData (*TStartALPRFun2)(const uint8_t *jpegData, int32_t size);
typedef int32_t (*TFreeResultFun)(PMyData data);
typedef int32_t (*TReleaseALPRFun)(void);
// Names the configuration file the next InitializeALPR reads (the station's alpr.conf); without
// it the file beside the host program is read. Returns 0.
typedef int32_t (*TSetALPRConfigFileFun)(const char *path);

#ifdef __cplusplus
}
#endif
