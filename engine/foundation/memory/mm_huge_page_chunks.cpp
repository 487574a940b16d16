#include "engine/foundation/memory/mm_huge_page_chunks.h"

#include "engine/foundation/memory/mm_huge_pages.h"

#include <sys/mman.h>

#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace
{

constexpr uint32_t chunks_per_span = uint32_t(mm_huge_page_size / mm_huge_page_chunk_size);
static_assert(chunks_per_span == 32, "a span's chunks are the bits of one word");
// Empty spans kept for the next taker; more go back to the system.
constexpr uint32_t kept_empty_spans = 16;

struct span
{
    std::uintptr_t start;
    // Bit i: chunk i is taken.
    uint32_t taken;
};

struct span_list
{
    std::mutex lock;
    std::vector<span> spans;
    uint32_t empty = 0;
};

span_list& all_spans()
{
    // Never destroyed: chunks may come back from other statics' destructors.
    static span_list* list = new span_list();
    return *list;
}

// A span of one huge page, aligned to it: twice its size mapped, the ends given back.
std::uintptr_t map_span()
{
    void* mapped = mmap(nullptr, 2 * mm_huge_page_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (first + mm_huge_page_size - 1) & ~std::uintptr_t(mm_huge_page_size - 1);
    if (start != first)
        munmap(mapped, start - first);
    const std::uintptr_t tail = start + mm_huge_page_size;
    const std::uintptr_t end = first + 2 * mm_huge_page_size;
    if (end != tail)
        munmap(reinterpret_cast<void*>(tail), end - tail);
    // A hint: without it the span is ordinary memory.
    madvise(reinterpret_cast<void*>(start), mm_huge_page_size, MADV_HUGEPAGE);
    return start;
}

} // namespace

void* mm_huge_page_chunk_take()
{
    span_list& list = all_spans();
    std::lock_guard<std::mutex> held(list.lock);
    // The fullest span first keeps the others empty for giving back.
    span* best = nullptr;
    for (span& s : list.spans)
        if (s.taken != ~uint32_t(0) && (best == nullptr || std::popcount(s.taken) > std::popcount(best->taken)))
            best = &s;
    if (best == nullptr)
    {
        list.spans.push_back({map_span(), 0});
        best = &list.spans.back();
        ++list.empty;
    }
    if (best->taken == 0)
        --list.empty;
    const uint32_t index = uint32_t(std::countr_zero(~best->taken));
    best->taken |= uint32_t(1) << index;
    return reinterpret_cast<void*>(best->start + std::uintptr_t(index) * mm_huge_page_chunk_size);
}

void mm_huge_page_chunk_give(void* chunk)
{
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(chunk);
    const std::uintptr_t start = mm_huge_page_of(chunk);
    span_list& list = all_spans();
    std::lock_guard<std::mutex> held(list.lock);
    for (std::size_t i = 0; i < list.spans.size(); ++i)
    {
        span& s = list.spans[i];
        if (s.start != start)
            continue;
        s.taken &= ~(uint32_t(1) << ((at - start) / mm_huge_page_chunk_size));
        if (s.taken != 0)
            return;
        if (list.empty < kept_empty_spans)
        {
            ++list.empty;
            return;
        }
        munmap(reinterpret_cast<void*>(s.start), mm_huge_page_size);
        list.spans[i] = list.spans.back();
        list.spans.pop_back();
        return;
    }
}
