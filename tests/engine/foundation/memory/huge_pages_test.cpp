#include "engine/foundation/memory/mm_huge_page_chunks.h"
#include "engine/foundation/memory/mm_huge_pages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cerrno>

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

// Whether the system still maps the huge page at `span`.
bool is_mapped(std::uintptr_t span)
{
    unsigned char resident[mm_huge_page_size / 4096];
    return mincore(reinterpret_cast<void*>(span), mm_huge_page_size, resident) == 0 || errno != ENOMEM;
}

} // namespace

// Chunks over several spans are aligned to their size, never overlap and keep their bytes
// while others are given back out of order; chunks given back are handed out again before
// any span is mapped, whatever other spans earlier parses of this process left.
TEST(huge_page_chunks, chunks_are_aligned_apart_and_reused)
{
    // More than the spans earlier tests may have left with room, and three spans of its own.
    constexpr std::size_t count = 100;
    std::vector<unsigned char*> chunks;
    std::set<std::uintptr_t> spans;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* chunk = static_cast<unsigned char*>(mm_huge_page_chunk_take());
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunk) % mm_huge_page_chunk_size, 0u) << i;
        std::memset(chunk, fill_of(i), mm_huge_page_chunk_size);
        chunks.push_back(chunk);
        spans.insert(mm_huge_page_of(chunk));
    }
    EXPECT_EQ(std::set<unsigned char*>(chunks.begin(), chunks.end()).size(), chunks.size());
    // Two of every three back, so that more come back than one span holds; every third stays
    // taken, and with it every span these chunks lie on.
    std::vector<unsigned char*> kept;
    std::size_t given = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i % 3 == 0 || i == count - 1)
        {
            kept.push_back(chunks[i]);
            continue;
        }
        mm_huge_page_chunk_give(chunks[i]);
        ++given;
    }
    for (std::size_t i = 0; i < count; i += 3)
    {
        const unsigned char* c = chunks[i];
        EXPECT_TRUE(c[0] == fill_of(i) && c[mm_huge_page_chunk_size / 2] == fill_of(i) &&
                    c[mm_huge_page_chunk_size - 1] == fill_of(i))
            << i;
    }
    // Those spans have room for as many again: none is mapped, and no empty one is used.
    std::vector<unsigned char*> again;
    for (std::size_t i = 0; i < given; ++i)
    {
        again.push_back(static_cast<unsigned char*>(mm_huge_page_chunk_take()));
        EXPECT_EQ(spans.count(mm_huge_page_of(again.back())), 1u) << i;
    }
    for (unsigned char* chunk : again)
        mm_huge_page_chunk_give(chunk);
    for (unsigned char* chunk : kept)
        mm_huge_page_chunk_give(chunk);
}

// Spans emptied past the kept bound go back to the system, and none of them is handed out
// again: chunks taken afterwards all lie on mapped spans and hold what is written to them.
TEST(huge_page_chunks, spans_past_the_kept_bound_are_unmapped_and_never_reused)
{
    // Twenty spans' worth, more than the sixteen empty ones kept.
    constexpr std::size_t count = 20 * (mm_huge_page_size / mm_huge_page_chunk_size);
    std::vector<unsigned char*> chunks;
    std::set<std::uintptr_t> spans;
    for (std::size_t i = 0; i < count; ++i)
    {
        chunks.push_back(static_cast<unsigned char*>(mm_huge_page_chunk_take()));
        chunks.back()[0] = 1;
        spans.insert(mm_huge_page_of(chunks.back()));
    }
    for (unsigned char* chunk : chunks)
        mm_huge_page_chunk_give(chunk);
    std::size_t unmapped = 0;
    for (std::uintptr_t span : spans)
        unmapped += is_mapped(span) ? 0 : 1;
    EXPECT_GE(unmapped + 16, spans.size()) << "at most sixteen empty spans kept";

    chunks.clear();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* chunk = static_cast<unsigned char*>(mm_huge_page_chunk_take());
        ASSERT_TRUE(is_mapped(mm_huge_page_of(chunk))) << i;
        std::memset(chunk, fill_of(i), mm_huge_page_chunk_size);
        chunks.push_back(chunk);
    }
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(chunks[i][mm_huge_page_chunk_size - 1], fill_of(i)) << i;
    for (unsigned char* chunk : chunks)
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
