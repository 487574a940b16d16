/*
 * Keeps a single set of counters for the whole program, built on the first call.
 */
#include "engine/render/mm_gpu_stats.h"

mm_gpu_stats* gpu_stats_instance()
{
    static mm_gpu_stats stats;
    return &stats;
}
