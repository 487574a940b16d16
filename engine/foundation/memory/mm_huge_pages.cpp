#include "engine/foundation/memory/mm_huge_pages.h"

#include <sys/mman.h>

// Linux 6.1 and later; the C library's headers may be older than the kernel.
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

bool mm_huge_page_collapse(std::uintptr_t page)
{
    if (page == 0 || page % mm_huge_page_size != 0)
        return false;
    return madvise(reinterpret_cast<void*>(page), mm_huge_page_size, MADV_COLLAPSE) == 0;
}
