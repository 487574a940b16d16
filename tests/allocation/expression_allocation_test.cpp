// Its own program: it replaces the global operator new, which would otherwise count every
// other test's allocations too. The engine's containers take their blocks from the C
// allocator, so the program is also linked with the C allocation calls wrapped
// (-Wl,--wrap), and those are counted as well.
#include "engine/foundation/expression/c_logic_expression.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

extern "C" {
// With --wrap the linker sends calls to malloc to __wrap_malloc and resolves __real_malloc to the
// C library's function, so these four reach the allocator without being counted.
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void* __real_aligned_alloc(std::size_t alignment, std::size_t size);
}

namespace
{

// Constant-initialised, so it is ready even for allocations made by other static constructors
// before main.
std::atomic<long> allocations{0};

void* counted_alloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Goes to __real_malloc because plain malloc would pass through the wrapper and count one new
    // twice. Size 0 becomes 1 since malloc(0) may return null, which would be taken for a failure
    // here.
    void* block = __real_malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void* counted_aligned_alloc(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t align = std::size_t(alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at 32
    // become 71 / 32 * 32 = 64.
    void* block = __real_aligned_alloc(align, (size + align - 1) / align * align);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

extern "C" {

void* __wrap_malloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __real_malloc(size);
}

void* __wrap_calloc(std::size_t count, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __real_calloc(count, size);
}

void* __wrap_realloc(void* block, std::size_t size)
{
    // Counts one per call, even when the block grows in place, so a growing container shows up
    // too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __real_realloc(block, size);
}

void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __real_aligned_alloc(alignment, size);
}
}

void* operator new(std::size_t size) { return counted_alloc(size); }
void* operator new[](std::size_t size) { return counted_alloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The exception has to be caught here: leaving a noexcept function with it would end the
    // program.
    try { return counted_alloc(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return counted_alloc(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return counted_aligned_alloc(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return counted_aligned_alloc(size, alignment); }
// free takes blocks from both malloc and aligned_alloc, so the delete forms share it. Releases are
// not counted.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

// Compiling, converting to postfix and fetching the scratch contexts happen before the count
// starts, so the zero expected at the end covers evaluation alone.
TEST(logic_expression_allocation, evaluation_allocates_nothing)
{
    using token_list = c_logic_expression::token_list;
    token_list tokens, numeric, on_off;
    c_logic_expression::compile_numeric(
        mm_string("clamp(sin(x)*pi+y^2,-1,1)+max(z,w)*lerp(a,b,0.5)-round(c,0.25)%d+atan2(len(x,y),pi2)"),
        tokens, true);
    ASSERT_TRUE(c_logic_expression::to_postfix_numeric(tokens, numeric));
    c_logic_expression::compile_bool(mm_string("!x&y|z^(a&!b)|c&d|true"), tokens, true);
    ASSERT_TRUE(c_logic_expression::to_postfix_bool(tokens, on_off));
    c_logic_expression::context& numeric_scratch = logic_expression_numeric_context();
    c_logic_expression::context& bool_scratch = logic_expression_bool_context();

    // The counter sees both kinds of allocation.
    long before = allocations.load();
    // Proves the counter works before a zero is trusted: make_unique goes through operator new,
    // mm_string through the wrapped C calls. If the wrapping were missing from the link, the
    // second check would fail.
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(allocations.load() - before, 1);
    before = allocations.load();
    mm_string text("counted");
    EXPECT_EQ(allocations.load() - before, 1);

    before = allocations.load();
    float sum = 0;
    int on = 0;
    // Results are gathered in plain variables and checked after the count is read, because an
    // expectation inside the loop could allocate and spoil it.
    bool all_ok = true;
    for (int i = 0; i < 1000; ++i)
    {
        float v = float(i) * 0.01f;
        float out = 0;
        uint8_t bit = 0;
        all_ok &= c_logic_expression::evaluate_numeric(numeric_scratch, numeric, out, v, 1, 2, 3, 4, 5, v, 7);
        // The two low bits of i run x and y through their four combinations.
        all_ok &= c_logic_expression::evaluate_bool(bool_scratch, on_off, bit, i & 1, i & 2 ? 1 : 0, 0, 1, 1,
                                                    0, 0, 1);
        sum += out;
        on += bit;
    }
    long during = allocations.load() - before;
    EXPECT_TRUE(all_ok);
    EXPECT_EQ(during, 0);
    EXPECT_NE(sum, 0.0f);
    EXPECT_EQ(on, 1000); // "true" is or-ed in
}
