#pragma once

#include "engine/foundation/mm_relocatable.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One thread's figures in a benchmark's performance report.
struct performance_report_thread_stats
{
    mm_string name;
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
};
