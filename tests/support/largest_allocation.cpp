/*
 * Keeps an atomic maximum of requested block sizes, raised by a malloc hook while a flag is set.
 * The hook outlives each object; constructor and destructor only switch the flag. Both atomics are
 * process-wide, so objects must not overlap in time.
 */
#include "support/largest_allocation.h"

#include <atomic>

// Provided by the sanitizer runtimes; absent from a plain build.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace
{

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};

void on_malloc(const volatile void*, std::size_t size)
{
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once the stored maximum is at least
    // `size`: with 4096 stored, 100 writes nothing.
    while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
    {
    }
}

void on_free(const volatile void*)
{
}

bool install_hooks()
{
    // The runtime keeps a few hook pairs for the whole process: install ours once.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                  __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
    return installed;
}

} // namespace

test_largest_allocation::test_largest_allocation()
{
    install_hooks();
    // Zeroed before watching starts, or a block just counted could be wiped.
    g_largest.store(0);
    g_watching.store(true);
}

test_largest_allocation::~test_largest_allocation()
{
    g_watching.store(false);
}

bool test_largest_allocation::available()
{
    return install_hooks();
}

std::size_t test_largest_allocation::largest() const
{
    return g_largest.load();
}
