#include "engine/foundation/serialise/mm_xml_pool_blocks.h"

#include "engine/foundation/memory/mm_huge_page_chunks.h"
#include "engine/foundation/memory/mm_memory.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace
{

constexpr std::size_t chunk_size = mm_huge_page_chunk_size;
// Before every block: whether it came from a chunk. Sixteen bytes keep the block aligned.
constexpr std::size_t block_header = 16;
constexpr std::uint64_t tag_own = 0;
constexpr std::uint64_t tag_chunk = 1;
// Requests above this get a block of their own, so a chunk always holds several.
constexpr std::size_t largest_carved = chunk_size / 4;

// At the start of every chunk, which is aligned to its size so that a block finds it.
struct chunk_head
{
    // One per live block, and one while a thread still carves from the chunk.
    std::atomic<std::uint32_t> holds{1};
};
constexpr std::size_t head_size = 16;
static_assert(sizeof(chunk_head) <= head_size);

void drop_hold(char* chunk)
{
    chunk_head* head = reinterpret_cast<chunk_head*>(chunk);
    if (head->holds.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        head->~chunk_head();
        mm_huge_page_chunk_give(chunk);
    }
}

// The chunk this thread carves from; its hold goes when the thread ends.
struct carving_chunk
{
    char* chunk = nullptr;
    std::size_t used = 0;

    ~carving_chunk()
    {
        if (chunk != nullptr)
            drop_hold(chunk);
        chunk = nullptr;
    }
};

thread_local carving_chunk carving;

} // namespace

void* mm_xml_pool_block_alloc(std::size_t size)
{
    if (size > largest_carved)
    {
        char* own = static_cast<char*>(mm_aligned_alloc(size + block_header));
        *reinterpret_cast<std::uint64_t*>(own) = tag_own;
        return own + block_header;
    }
    const std::size_t need = (size + block_header + 15) & ~std::size_t(15);
    carving_chunk& c = carving;
    if (c.chunk == nullptr || c.used + need > chunk_size)
    {
        char* fresh = static_cast<char*>(mm_huge_page_chunk_take());
        new (fresh) chunk_head();
        if (c.chunk != nullptr)
            drop_hold(c.chunk);
        c.chunk = fresh;
        c.used = head_size;
    }
    char* block = c.chunk + c.used;
    c.used += need;
    reinterpret_cast<chunk_head*>(c.chunk)->holds.fetch_add(1, std::memory_order_relaxed);
    *reinterpret_cast<std::uint64_t*>(block) = tag_chunk;
    return block + block_header;
}

void mm_xml_pool_block_free(void* block)
{
    if (block == nullptr)
        return;
    char* start = static_cast<char*>(block) - block_header;
    if (*reinterpret_cast<const std::uint64_t*>(start) == tag_own)
    {
        mm_aligned_free(start);
        return;
    }
    drop_hold(reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(start) & ~std::uintptr_t(chunk_size - 1)));
}
