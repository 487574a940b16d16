#include "engine/foundation/mm_huge_page_chunks.h"
#include "engine/foundation/mm_huge_pages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace
{

unsigned char fill_of(std::size_t i)
{
    return static_cast<unsigned char>(i * 13 + 5);
}

} // namespace

// Chunks over several spans are aligned to their size, never overlap and keep their bytes
// while the others are taken and given back; a chunk given back is handed out again.
TEST(huge_page_chunks, chunks_are_aligned_apart_and_reused)
{
    // Past one span's 32 chunks, twice.
    std::vector<unsigned char*> chunks;
    for (std::size_t i = 0; i < 70; ++i)
    {
        auto* chunk = static_cast<unsigned char*>(mm_huge_page_chunk_take());
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunk) % mm_huge_page_chunk_size, 0u) << i;
        std::memset(chunk, fill_of(i), mm_huge_page_chunk_size);
        chunks.push_back(chunk);
    }
    EXPECT_EQ(std::set<unsigned char*>(chunks.begin(), chunks.end()).size(), chunks.size());
    // Every third chunk back, out of order; the rest keep their bytes.
    std::set<unsigned char*> given;
    for (std::size_t i = 0; i < chunks.size(); i += 3)
    {
        mm_huge_page_chunk_give(chunks[i]);
        given.insert(chunks[i]);
    }
    for (std::size_t i = 0; i < chunks.size(); ++i)
    {
        if (given.count(chunks[i]) != 0)
            continue;
        const unsigned char* c = chunks[i];
        EXPECT_TRUE(c[0] == fill_of(i) && c[mm_huge_page_chunk_size / 2] == fill_of(i) &&
                    c[mm_huge_page_chunk_size - 1] == fill_of(i))
            << i;
    }
    // The spans taken have room again: no new ones are mapped for as many chunks.
    std::vector<unsigned char*> again;
    for (std::size_t i = 0; i < given.size(); ++i)
        again.push_back(static_cast<unsigned char*>(mm_huge_page_chunk_take()));
    for (unsigned char* chunk : again)
        EXPECT_EQ(given.count(chunk), 1u);
    for (unsigned char* chunk : again)
        given.erase(chunk);
    for (unsigned char* chunk : chunks)
        if (std::find(again.begin(), again.end(), chunk) == again.end() && given.count(chunk) == 0)
            mm_huge_page_chunk_give(chunk);
    for (unsigned char* chunk : again)
        mm_huge_page_chunk_give(chunk);
}

// Collapsing is a hint: whether or not the kernel does it, the bytes stay; an address that
// is not a huge page's start is refused.
TEST(huge_pages, collapse_keeps_the_contents)
{
    void* mapped = mmap(nullptr, 2 * mm_huge_page_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const std::uintptr_t page = mm_huge_page_of(static_cast<char*>(mapped) + mm_huge_page_size - 1);
    ASSERT_GE(page, reinterpret_cast<std::uintptr_t>(mapped));
    auto* bytes = reinterpret_cast<unsigned char*>(page);
    // Every other 4 KiB page written, the rest never touched.
    for (std::size_t at = 0; at < mm_huge_page_size; at += 8192)
        std::memset(bytes + at, fill_of(at / 8192), 4096);
    mm_huge_page_collapse(page);
    for (std::size_t at = 0; at < mm_huge_page_size; at += 4096)
    {
        const unsigned char want = (at / 4096) % 2 == 0 ? fill_of(at / 8192) : 0;
        ASSERT_TRUE(bytes[at] == want && bytes[at + 4095] == want) << at;
    }
    EXPECT_FALSE(mm_huge_page_collapse(page + 4096));
    EXPECT_FALSE(mm_huge_page_collapse(0));
    munmap(mapped, 2 * mm_huge_page_size);
}
