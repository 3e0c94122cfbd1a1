#pragma once
// The fuzz targets' promise check: a broken one is named, for whoever reads the crash, and
// aborts so that the fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#define Require(condition)                                                                                   \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "broken: %s\n", #condition);                                                \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
