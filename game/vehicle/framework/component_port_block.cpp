/*
 * Keeps several lists of pointers end to end in one heap block, with a table of where each list
 * ends. Appending or removing shifts the slots of the later lists and may move the block, so slot
 * addresses do not survive a change. The block doubles when full, halves when less than half used
 * and is freed with its last item.
 */
#include "game/vehicle/framework/component_port_block.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

void component_port_block::set_capacity(uint32_t n)
{
    const bool fresh = block == nullptr;
    void* resized = fresh ? std::malloc(bytes_for(n)) : std::realloc(block, bytes_for(n));
    // The old block is still held here, so a failed resize leaves the lists as they were.
    if (resized == nullptr)
        throw std::bad_alloc();
    block = static_cast<header*>(resized);
    if (fresh)
        std::fill(std::begin(block->end), std::end(block->end), uint16_t(0));
    block->capacity = uint16_t(n);
}

void* component_port_block::append_slot(uint32_t list)
{
    const uint32_t total = get_total();
    if (total == get_capacity())
    {
        if (total == max_items)
            throw std::length_error("component_port_block: more ports than its counts hold");
        set_capacity(std::min(max_items, std::max(first_capacity, 2 * total)));
    }
    // With ends 2 and 5, an append to list 0 moves slots 2 to 4 up by one, makes the ends 3 and 6
    // and returns slot 2 for the caller to fill.
    const uint32_t at = block->end[list];
    std::memmove(slot(at + 1), slot(at), std::size_t(total - at) * sizeof(void*));
    for (uint32_t later = list; later < list_count; ++later)
        ++block->end[later];
    return slot(at);
}

void component_port_block::remove_slots(uint32_t from, uint32_t to)
{
    const uint32_t total = get_total();
    const uint32_t gone = to - from;
    std::memmove(slot(from), slot(to), std::size_t(total - to) * sizeof(void*));
    // Removing slots 2 and 3 turns ends 1, 3 and 6 into 1, 2 and 4.
    for (uint16_t& end : block->end)
    {
        if (end >= to)
            end = uint16_t(end - gone);
        else if (end > from)
            end = uint16_t(from);
    }
    if (total == gone)
    {
        std::free(block);
        block = nullptr;
    }
    else if (total - gone < block->capacity / 2u && block->capacity > first_capacity)
        set_capacity(block->capacity / 2u);
}

// The list's last item takes the freed place, so the order within the list changes; erase keeps
// it.
void component_port_block::erase_swap_last(uint32_t list, uint32_t i)
{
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

// Empties the lists before end_list, which must be at least 1; the later ones keep their items.
void component_port_block::clear_lists(uint32_t end_list)
{
    if (block != nullptr && block->end[end_list - 1] != 0)
        remove_slots(0, block->end[end_list - 1]);
}

void component_port_block::shrink_to_fit()
{
    if (block != nullptr && get_total() != block->capacity)
        set_capacity(get_total());
}
