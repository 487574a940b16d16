/*
 * Stores surface colours as one common colour until a surface differs, then as a heap block of
 * count colours. A null own pointer is what selects the common colour, so each change of size or
 * content must keep own, count and common in step. The list owns its block alone: moves transfer
 * it and release frees it.
 */
#include "game/vehicle/framework/surface_color_list.h"

#include "engine/foundation/memory/mm_memory.h"

#include <algorithm>

namespace
{

bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

} // namespace

surface_color_list::~surface_color_list()
{
    release();
}

surface_color_list::surface_color_list(surface_color_list&& other) noexcept
    : own(other.own), count(other.count), common(other.common)
{
    other.own = nullptr;
    other.count = 0;
}

surface_color_list& surface_color_list::operator=(surface_color_list&& other) noexcept
{
    // Moving onto itself would free the block it is about to take.
    if (this != &other)
    {
        release();
        own = other.own;
        count = other.count;
        common = other.common;
        other.own = nullptr;
        other.count = 0;
    }
    return *this;
}

void surface_color_list::release()
{
    // Count and common are left alone; callers set what they need afterwards.
    mm_aligned_free(own);
    own = nullptr;
}

void surface_color_list::set(uint32_t i, mm_color8 color)
{
    if (own == nullptr)
    {
        if (same_color(color, common))
            return;
        const mm_color8 every = common;
        // The new block starts unwritten, so every slot gets the common colour before one is
        // changed.
        std::fill_n(own_block(count), count, every);
    }
    own[i] = color;
}

void surface_color_list::fill(uint32_t n, mm_color8 color)
{
    release();
    count = n;
    common = color;
}

void surface_color_list::resize(uint32_t n, mm_color8 color)
{
    if (n == count)
        return;
    if (own == nullptr && (count == 0 || same_color(common, color)))
    {
        fill(n, color);
        return;
    }
    const uint32_t kept = std::min(n, count);
    mm_color8* block = n != 0 ? static_cast<mm_color8*>(mm_aligned_alloc(std::size_t(n) * sizeof(mm_color8))) : nullptr;
    // get still reads the old colours here, so the release must wait until after this loop.
    // Growing from 2 to 4 copies slots 0 and 1 and gives 2 and 3 the new colour.
    for (uint32_t i = 0; i < n; ++i)
        block[i] = i < kept ? get(i) : color;
    release();
    own = block;
    count = n;
}

mm_color8* surface_color_list::own_block(uint32_t n)
{
    if (own == nullptr || n != count)
    {
        release();
        count = n;
        if (n != 0)
            own = static_cast<mm_color8*>(mm_aligned_alloc(std::size_t(n) * sizeof(mm_color8)));
    }
    return own;
}

void surface_color_list::assign(const mm_color8* source, uint32_t n)
{
    // The source must not lie in this list's own block, which own_block frees when n differs from
    // the count.
    std::copy_n(source, n, own_block(n));
}
