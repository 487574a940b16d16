/*
 * Forwards each replaced entry point to the C library's `__libc_` function behind it, so a wrapper
 * never calls itself. New blocks then pass through `counted` and released ones through `uncount`,
 * which share one flag and two totals. The totals are never reset, so a caller takes
 * `allocation_counts_now` before and after the work and subtracts. Relaxed atomics keep each total
 * exact across threads, but the two values of a snapshot are read separately.
 */
#include "benchmarks/allocation_counter.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

// The C library's own allocator, under the names it exports for such wrappers.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);
extern "C" void __libc_free(void* block);

namespace
{

std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};
// Signed, because a block allocated while counting was off and freed while it is on takes the
// total below zero.
std::atomic<int64_t> live_bytes{0};

void* counted(void* block)
{
    if (block != nullptr && counting.load(std::memory_order_relaxed))
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        live_bytes.fetch_add(int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
    }
    return block;
}

void uncount(void* block)
{
    if (block != nullptr && counting.load(std::memory_order_relaxed))
        live_bytes.fetch_sub(int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
}

} // namespace

void allocation_counting(bool on)
{
    counting.store(on, std::memory_order_relaxed);
}

allocation_counts allocation_counts_now()
{
    return {allocations.load(std::memory_order_relaxed), live_bytes.load(std::memory_order_relaxed)};
}

extern "C"
{

void* malloc(std::size_t size)
{
    return counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size)
{
    return counted(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size)
{
    if (block == nullptr)
        return counted(__libc_realloc(nullptr, size));
    if (!counting.load(std::memory_order_relaxed))
        return __libc_realloc(block, size);
    // The old size must be read first, since the block may be gone after the call. A resize adds
    // only the difference (usable size 24 to 40 adds 16) and no allocation. A null result for a
    // nonzero size leaves the old block alive, so nothing is subtracted.
    const int64_t before = int64_t(malloc_usable_size(block));
    void* moved = __libc_realloc(block, size);
    if (moved != nullptr)
        live_bytes.fetch_add(int64_t(malloc_usable_size(moved)) - before, std::memory_order_relaxed);
    else if (size == 0)
        live_bytes.fetch_sub(before, std::memory_order_relaxed);
    return moved;
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void* memalign(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    void* block = counted(__libc_memalign(alignment, size));
    if (block == nullptr)
        return ENOMEM;
    *out = block;
    return 0;
}

void free(void* block)
{
    // Must come before the release: the usable size can only be read from a live block.
    uncount(block);
    __libc_free(block);
}
}
