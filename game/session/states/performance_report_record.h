#pragma once

#include "engine/foundation/memory/mm_relocatable.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cfloat>
#include <cstdio>
#include <cstdint>

// One figure of a thread in a benchmark's performance report: its latest value, the least
// and greatest seen and the sum over the samples.
template <typename T, typename total_type> struct performance_report_figure
{
    T last = 0;
    T minimum;
    T maximum = 0;
    total_type total = 0;

    explicit performance_report_figure(T start_minimum) : minimum(start_minimum) {}
    void add(T value)
    {
        last = value;
        total += value;
        minimum = value < minimum ? value : minimum;
        maximum = value > maximum ? value : maximum;
    }
};

// One thread's figures in a benchmark's performance report.
struct performance_report_thread_stats
{
    mm_string name;
    performance_report_figure<uint32_t, uint64_t> frame_rate{UINT32_MAX};
    performance_report_figure<float, double> frame_time_ms{FLT_MAX};
    performance_report_figure<float, double> active_time_ms{FLT_MAX};
    // Active time over frame time.
    performance_report_figure<float, double> utilisation{FLT_MAX};
};

MM_DECLARE_TRIVIALLY_RELOCATABLE(performance_report_thread_stats);

// What the simulation state keeps of a running performance report.
struct performance_report_record
{
    // Negative while the session settles before sampling.
    int32_t frame_counter = 0;
    uint32_t sample_count = 0;
    mm_string report_path;
    mm_queue<performance_report_thread_stats> threads;
    // The open report; null when none is open (also when it could not be opened).
    std::FILE* file = nullptr;
};
