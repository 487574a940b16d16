#pragma once

#include <malloc.h>

#include <cstddef>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

// The bytes the heap holds for live blocks: AddressSanitizer's own count when it runs,
// glibc's otherwise. Memory the allocator keeps for later is not counted.
inline size_t test_heap_bytes()
{
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
