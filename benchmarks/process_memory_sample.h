#pragma once

// What the memory benchmarks read of the process: its resident set, split as the kernel counts
// it, and the heap in use and held free as glibc's allocator counts them.

#include "engine/foundation/system/mm_process_memory.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

constexpr double process_megabyte = 1024.0 * 1024.0;

// A line of /proc/self/status in bytes ("RssAnon", "RssFile"); 0 if absent.
inline double process_status_bytes(const char* key)
{
    FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
        return 0.0;
    char line[256];
    double bytes = 0.0;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, file) != nullptr)
        if (std::strncmp(line, key, length) == 0 && line[length] == ':')
            bytes = std::strtod(line + length + 1, nullptr) * 1024.0;
    std::fclose(file);
    return bytes;
}

struct process_memory_sample
{
    double rss = 0.0;
    // Heap blocks in use (arenas and the allocator's own large mappings).
    double heap = 0.0;
    // Free heap the allocator keeps mapped.
    double heap_free = 0.0;

    static process_memory_sample now()
    {
        const struct mallinfo2 info = mallinfo2();
        process_memory_sample s;
        s.rss = double(process_memory().resident_bytes);
        s.heap = double(info.uordblks + info.hblkhd);
        s.heap_free = double(info.fordblks);
        return s;
    }
};
