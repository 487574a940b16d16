#pragma once

#include <cstddef>
#include <cstdint>

// Huge pages (2 MiB) for memory that is read all over, again and again, after it is made:
// spread over 4 KiB pages it misses the TLB at nearly every touch.

constexpr std::size_t mm_huge_page_size = std::size_t(2) << 20;

// The huge page that holds the address.
inline std::uintptr_t mm_huge_page_of(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(mm_huge_page_size - 1);
}

// Asks the kernel to move the pages of the huge page starting at `page` (a multiple of the
// huge page size) onto one huge page now, in place: the contents stay as they are. Only a
// hint: false where the kernel cannot or will not (too old, huge pages off, not mapped
// whole), which changes nothing but speed.
bool mm_huge_page_collapse(std::uintptr_t page);
