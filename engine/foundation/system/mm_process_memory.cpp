/*
 * Reads the process's memory figures from the system and tunes glibc's allocator; without glibc
 * the two allocator functions do nothing.
 */
#include "engine/foundation/system/mm_process_memory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

mm_process_memory process_memory()
{
    mm_process_memory memory;
    // "size resident shared ..." in pages.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        unsigned long long size = 0;
        unsigned long long resident = 0;
        const long page = ::sysconf(_SC_PAGESIZE);
        // Both fields must parse although only the second is used: 2560 resident pages of 4096
        // bytes give 10,485,760 bytes.
        if (std::fscanf(statm, "%llu %llu", &size, &resident) == 2 && page > 0)
            memory.resident_bytes = uint64_t(resident) * uint64_t(page);
        std::fclose(statm);
    }
    rusage usage{};
    // The peak in kibibytes.
    if (::getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > 0)
        memory.peak_bytes = uint64_t(usage.ru_maxrss) * 1024u;
    return memory;
}

void process_memory_configure()
{
#ifdef __GLIBC__
    // Setting the threshold explicitly also turns off glibc's own adjustment of it.
    constexpr int mapped_block_bytes = 1024 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, mapped_block_bytes);
#endif
}

void process_memory_release_free()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}
