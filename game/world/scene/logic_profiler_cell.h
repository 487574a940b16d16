#pragma once

#include "engine/platform/mm_platform_base.h"
#include "engine/platform/mm_profiler_table.h"

#include <cstdint>

// Times one phase of the logic tick as a cell of the logic profiler's row 0, from its
// construction to the end of its scope. A null platform times nothing.
class logic_profiler_cell
{
public:
    static constexpr uint32_t row = 0;

    logic_profiler_cell(mm_platform_base* platform, uint32_t column)
        : profiler(platform != nullptr ? &platform->profiler : nullptr), cell(column)
    {
        if (profiler != nullptr)
            profiler->begin_cell(row, cell);
    }
    ~logic_profiler_cell()
    {
        if (profiler != nullptr)
            profiler->end_cell(row, cell);
    }
    logic_profiler_cell(const logic_profiler_cell&) = delete;
    logic_profiler_cell& operator=(const logic_profiler_cell&) = delete;

private:
    mm_profiler_table* profiler;
    uint32_t cell;
};
