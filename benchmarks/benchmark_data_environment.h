#pragma once

#include "tests/support/build_paths.h"

#include <cstdlib>

// The build's data folder and OpenAL's silent backend, unless the caller chose others;
// a benchmark's fixture holds one as its first member so that both are set before
// anything after it reads them.
struct benchmark_data_environment
{
    benchmark_data_environment()
    {
        setenv("TIDEHOLLOW_DATA", build_path::benchmark_data, 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
};
