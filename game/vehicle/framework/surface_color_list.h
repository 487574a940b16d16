#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/memory/mm_relocatable.h"

#include <cstdint>

// A block's paint, one colour per surface of its definition. Nearly every block has every
// surface in one colour (a fresh or repainted block, a file's lone count), so such a list
// keeps that colour and no heap block; it takes one, sized to its count, the first time a
// surface gets a colour of its own. Readers see the same colours either way.
class surface_color_list
{
public:
    surface_color_list() = default;
    ~surface_color_list();
    surface_color_list(const surface_color_list&) = delete;
    surface_color_list& operator=(const surface_color_list&) = delete;
    // Moving hands the colours over; the source is left empty.
    surface_color_list(surface_color_list&& other) noexcept;
    surface_color_list& operator=(surface_color_list&& other) noexcept;

    uint32_t size() const { return count; }
    // No bounds check: the caller keeps i < size().
    mm_color8 get(uint32_t i) const { return own != nullptr ? own[i] : common; }
    void set(uint32_t i, mm_color8 color);

    // n surfaces, every one of `color`.
    void fill(uint32_t n, mm_color8 color);
    // n surfaces; with n equal to the size nothing changes, otherwise the first surfaces
    // keep their colours and the added ones take `color`.
    void resize(uint32_t n, mm_color8 color);
    // n surfaces taking, in order, the colours of n calls to next(). Colours that all match
    // (a file naming one colour for every surface) keep the list without a block.
    template <typename Next>
    void overwrite(uint32_t n, Next&& next);
    // n surfaces with the colours of `source`.
    void assign(const mm_color8* source, uint32_t n);
    // True while every surface shares one colour and the list holds no block.
    bool one_color() const { return own == nullptr; }

private:
    void release();
    // n surfaces whose colours the caller writes, every one, into the block returned.
    mm_color8* own_block(uint32_t n);

    // Null while every surface has `common`.
    mm_color8* own = nullptr;
    uint32_t count = 0;
    mm_color8 common{};
};

// Every block holds one, so its size weighs on the vehicle's heap.
static_assert(sizeof(surface_color_list) == 16);

template <typename Next>
void surface_color_list::overwrite(uint32_t n, Next&& next)
{
    if (n == 0)
    {
        release();
        count = 0;
        return;
    }
    fill(n, next());
    // set() leaves the list without a block while the colour matches the first one.
    for (uint32_t i = 1; i < n; ++i)
        set(i, next());
}

// No pointer into itself: records holding one may move by byte copy.
MM_DECLARE_TRIVIALLY_RELOCATABLE(surface_color_list);
