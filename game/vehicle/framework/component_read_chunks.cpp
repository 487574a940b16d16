#include "game/vehicle/framework/component_read_chunks.h"

#include "engine/foundation/memory/mm_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A chunk's room outside its live blocks is marked unusable, so a block read after its
// delete, or past its end, is caught as a C library block would be.
#define COMPONENT_CHUNK_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define COMPONENT_CHUNK_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define COMPONENT_CHUNK_POISON(at, bytes) ((void)(at), (void)(bytes))
#define COMPONENT_CHUNK_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace
{

constexpr std::size_t chunk_size = 64 * 1024;

struct chunk
{
    // The blocks carved from it and still alive, plus one while its thread fills it.
    std::atomic<uint32_t> holders;
};

// The word in front of each block: its chunk (none for a block of the C library's) and
// its bytes, the word included.
struct block_word
{
    chunk* owner;
    std::size_t bytes;
};
// The block after the word stays aligned as the C library's are.
constexpr std::size_t word_size = mm_memory_alignment;
static_assert(sizeof(block_word) == word_size);
// A block larger than this comes from the C library: it would leave too much of a chunk empty.
constexpr std::size_t largest_carved = chunk_size / 8;

constexpr std::size_t chunk_head_size = (sizeof(chunk) + word_size - 1) / word_size * word_size;

void release(chunk* c)
{
    if (c->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        c->~chunk();
        COMPONENT_CHUNK_UNPOISON(c, chunk_size);
        std::free(c);
    }
}

// The chunk a thread fills: kept from one read to the next, let go when the thread ends.
struct filling_chunk
{
    chunk* current = nullptr;
    std::size_t used = 0;
    uint32_t scopes = 0;

    ~filling_chunk()
    {
        if (current != nullptr)
            release(current);
    }

    void* carve(std::size_t bytes)
    {
        if (current == nullptr || chunk_size - used < bytes)
        {
            void* made = std::malloc(chunk_size);
            if (made == nullptr)
                throw std::bad_alloc();
            if (current != nullptr)
                release(current);
            current = new (made) chunk{1};
            used = chunk_head_size;
            COMPONENT_CHUNK_POISON(static_cast<char*>(made) + used, chunk_size - used);
        }
        current->holders.fetch_add(1, std::memory_order_relaxed);
        void* at = reinterpret_cast<char*>(current) + used;
        used += bytes;
        COMPONENT_CHUNK_UNPOISON(at, bytes);
        return at;
    }
};

thread_local filling_chunk filling;

} // namespace

namespace
{

std::size_t word_and_block(std::size_t size)
{
    return word_size + (size + word_size - 1) / word_size * word_size;
}

void* plain_block(std::size_t bytes)
{
    void* word = std::malloc(bytes);
    if (word == nullptr)
        throw std::bad_alloc();
    *static_cast<block_word*>(word) = {nullptr, bytes};
    return static_cast<char*>(word) + word_size;
}

} // namespace

void* component_block_allocate(std::size_t size)
{
    const std::size_t bytes = word_and_block(size);
    if (filling.scopes == 0 || bytes > largest_carved)
        return plain_block(bytes);
    void* word = filling.carve(bytes);
    *static_cast<block_word*>(word) = {filling.current, bytes};
    return static_cast<char*>(word) + word_size;
}

void* component_block_allocate_plain(std::size_t size)
{
    return plain_block(word_and_block(size));
}

void* component_block_resize(void* block, std::size_t size)
{
    if (block == nullptr)
        return component_block_allocate_plain(size);
    void* word = static_cast<char*>(block) - word_size;
    const block_word held = *static_cast<block_word*>(word);
    const std::size_t bytes = word_and_block(size);
    if (held.owner == nullptr)
    {
        void* moved = std::realloc(word, bytes);
        if (moved == nullptr)
            throw std::bad_alloc();
        static_cast<block_word*>(moved)->bytes = bytes;
        return static_cast<char*>(moved) + word_size;
    }
    void* moved = plain_block(bytes);
    std::memcpy(moved, block, std::min(held.bytes, bytes) - word_size);
    component_block_free(block);
    return moved;
}

void component_block_free(void* block) noexcept
{
    if (block == nullptr)
        return;
    void* word = static_cast<char*>(block) - word_size;
    const block_word held = *static_cast<block_word*>(word);
    if (held.owner == nullptr)
    {
        std::free(word);
        return;
    }
    COMPONENT_CHUNK_POISON(word, held.bytes);
    release(held.owner);
}

component_read_chunks_scope::component_read_chunks_scope()
{
    ++filling.scopes;
}

component_read_chunks_scope::~component_read_chunks_scope()
{
    --filling.scopes;
}
