/*
 * Packs several lists of pointers back to back in one heap block, whose header holds each list's
 * end and the capacity. A list starts where the one before it ends, so adding or removing an entry
 * shifts the later lists and adjusts their ends. A bulk fill calls begin_fill, appends, then calls
 * shrink_to_fit, which leaves an exact-size block and may park the roomy one for the thread's next
 * fill. Slot addresses last only until the next change.
 */
#include "game/vehicle/framework/ports/component_port_block.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

namespace
{

// The roomy block a fill borrows, one per thread: fills on one thread follow each other,
// and one that meets another still running makes a block of its own.
struct kept_fill_block
{
    void* block = nullptr;
    ~kept_fill_block() { component_block_free(block); }
};

thread_local kept_fill_block kept;

// Per list, the ends from that list on each one higher, as two 64-bit adds over the header's
// eight 16-bit counts (the last being the capacity, never added to).
struct end_bumps
{
    uint64_t low[component_port_block::list_count] = {};
    uint64_t high[component_port_block::list_count] = {};

    // For list 2, low gets ones at bits 32 and 48 (ends 2 and 3), and high gets one for each end
    // from 4 on.
    constexpr end_bumps()
    {
        for (uint32_t list = 0; list < component_port_block::list_count; ++list)
            for (uint32_t later = list; later < component_port_block::list_count; ++later)
            {
                if (later < 4)
                    low[list] |= uint64_t(1) << (16 * later);
                else
                    high[list] |= uint64_t(1) << (16 * (later - 4));
            }
    }
};

constexpr end_bumps bumps;

} // namespace

void component_port_block::set_capacity(uint32_t n)
{
    // A new block's ends must be zeroed, while a resized block's ends still describe its contents
    // and have to stay.
    const bool fresh = block == nullptr;
    block = static_cast<header*>(fresh ? component_block_allocate_plain(bytes_for(n))
                                       : component_block_resize(block, bytes_for(n)));
    if (fresh)
        std::fill(std::begin(block->end), std::end(block->end), uint16_t(0));
    block->capacity = uint16_t(n);
}

// Returns the slot for the caller to fill; until then it may hold a stale pointer, though the list
// already counts it.
void* component_port_block::append_slot_moving(uint32_t list)
{
    const uint32_t total = get_total();
    if (total == get_capacity())
    {
        if (total == max_items)
            throw std::length_error("component_port_block: more ports than its counts hold");
        set_capacity(std::min(max_items, std::max(first_capacity, 2 * total)));
    }
    const uint32_t at = block->end[list];
    // With ends 2 and 5, appending to list 0 moves slots 2 to 4 up by one, returns slot 2 and
    // makes the ends 3 and 6.
    if (at != total)
        std::memmove(slot(at + 1), slot(at), std::size_t(total - at) * sizeof(void*));
    bump_ends_from(list);
    return slot(at);
}

void component_port_block::bump_ends_from(uint32_t list)
{
    // No count carries into the next: the total, the largest end, is below max_items here.
    static_assert(std::endian::native == std::endian::little && sizeof(header) == 2 * sizeof(uint64_t));
    uint64_t halves[2];
    std::memcpy(halves, block, sizeof(halves));
    halves[0] += bumps.low[list];
    halves[1] += bumps.high[list];
    std::memcpy(block, halves, sizeof(halves));
}

void component_port_block::remove_slots(uint32_t from, uint32_t to)
{
    const uint32_t total = get_total();
    const uint32_t gone = to - from;
    std::memmove(slot(from), slot(to), std::size_t(total - to) * sizeof(void*));
    // Removing slots 2 to 5 (5 excluded) turns an end of 7 into 4 and an end of 4 into 2, while an
    // end of 2 stays.
    for (uint16_t& end : block->end)
    {
        if (end >= to)
            end = uint16_t(end - gone);
        else if (end > from)
            end = uint16_t(from);
    }
    // Removing the last entry gives up the block, so block may be null afterwards. Otherwise the
    // capacity halves once fewer than half the slots are used: 7 left of 16 shrinks to 8 if 16
    // exceeds first_capacity.
    if (total == gone)
    {
        component_block_free(block);
        block = nullptr;
    }
    else if (total - gone < block->capacity / 2u && block->capacity > first_capacity)
        set_capacity(block->capacity / 2u);
}

void component_port_block::erase_swap_last(uint32_t list, uint32_t i)
{
    // The list must not be empty, and its order is not kept: the last entry takes the place of
    // entry i. Use erase where order matters.
    const uint32_t last = block->end[list] - 1u;
    std::memcpy(slot(first(list) + i), slot(last), sizeof(void*));
    remove_slots(last, last + 1);
}

void component_port_block::erase(uint32_t list, uint32_t i)
{
    const uint32_t at = first(list) + i;
    remove_slots(at, at + 1);
}

void component_port_block::clear(uint32_t list)
{
    if (size(list) != 0)
        remove_slots(first(list), block->end[list]);
}

void component_port_block::clear_lists(uint32_t end_list)
{
    // Empties lists 0 to end_list - 1, so end_list must be at least 1; the last cleared list's end
    // covers them all in one removal.
    if (block != nullptr && block->end[end_list - 1] != 0)
        remove_slots(0, block->end[end_list - 1]);
}

void component_port_block::begin_fill()
{
    if (block != nullptr)
        return;
    if (kept.block == nullptr)
    {
        set_capacity(fill_capacity);
        return;
    }
    block = static_cast<header*>(kept.block);
    // Taking the block out of the keeper makes an overlapping fill on this thread allocate its
    // own. Its capacity is still valid, but its ends are left over from the previous fill.
    kept.block = nullptr;
    std::fill(std::begin(block->end), std::end(block->end), uint16_t(0));
}

void component_port_block::shrink_to_fit()
{
    if (block == nullptr)
        return;
    const uint32_t total = get_total();
    if (total == block->capacity)
        return;
    // Parked only if the keeper is vacant and the capacity is within bounds, so a thread never
    // holds on to an oversized block.
    const bool keep = kept.block == nullptr && block->capacity >= fill_capacity && block->capacity <= max_kept_capacity;
    if (!keep && total != 0)
    {
        set_capacity(total);
        return;
    }
    header* roomy = block;
    if (total != 0)
    {
        block = static_cast<header*>(component_block_allocate(bytes_for(total)));
        // Copies header and slots together, which brings the ends along but also the roomy
        // capacity, corrected on the next line.
        std::memcpy(block, roomy, bytes_for(total));
        block->capacity = uint16_t(total);
    }
    else
        block = nullptr;
    if (keep)
        kept.block = roomy;
    else
        component_block_free(roomy);
}
