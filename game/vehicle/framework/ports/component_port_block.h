#pragma once

#include <cstddef>
#include <cstdint>
#include "game/vehicle/framework/component_read_chunks.h"

#include <cstdlib>

// The seven pointer lists of a vehicle block (its logic, fluid, torque, electric, rope and
// sail ports, then its couplings) in one heap block: the end of each list and the capacity
// as 16-bit counts, then the items list after list. A block has a handful of ports and a
// vehicle thousands of blocks, so this costs one pointer where it is kept and one heap
// block, none while every list is empty, where seven separate lists cost seven of each.
// The lists fill with spare room (8 slots, then doubling) and are trimmed once filled. A
// block filled from empty all at once (a block's ports listed on load) can start with
// begin_fill instead: it borrows a roomy block kept per thread, and shrink_to_fit moves
// the items to a block of their size and keeps the roomy one for the next fill, so each
// fill costs one allocation of the final size (carved, during a read, as the block is:
// component_read_chunks.h).
// Adding to a list moves the items of the later lists up one slot; removing moves them
// down, so each list keeps its order, but a change to any list may move every item: no
// pointer into a list outlives one. The items are raw pointer slots: the typed lists
// (component_port_block_list) read and write them.
class component_port_block
{
public:
    static constexpr uint32_t list_count = 7;
    static constexpr uint32_t first_capacity = 8;
    // The counts are 16-bit; a block lists at most this many ports and couplings in all.
    static constexpr uint32_t max_items = UINT16_MAX;

    component_port_block() = default;
    ~component_port_block() { component_block_free(block); }
    component_port_block(const component_port_block&) = delete;
    component_port_block& operator=(const component_port_block&) = delete;

    uint32_t size(uint32_t list) const { return block != nullptr ? block->end[list] - first(list) : 0; }
    uint32_t get_total() const { return block != nullptr ? block->end[list_count - 1] : 0; }
    uint32_t get_capacity() const { return block != nullptr ? block->capacity : 0; }
    // The list's first slot; null while the block holds nothing.
    void* items(uint32_t list) const { return block != nullptr ? slot(first(list)) : nullptr; }
    // Only while the block holds something (the list may be empty).
    void* items_unchecked(uint32_t list) const { return slot(first(list)); }

    // A new last slot of the list, for the caller to write.
    void* append_slot(uint32_t list)
    {
        // Inline for the usual case of a fill: room is left and every later list is empty,
        // so the slot is the block's next one and nothing moves.
        if (block != nullptr)
        {
            const uint32_t total = block->end[list_count - 1];
            if (block->end[list] == total && total != block->capacity)
            {
                for (uint32_t later = list; later < list_count; ++later)
                    block->end[later] = uint16_t(total + 1);
                return slot(total);
            }
        }
        return append_slot_moving(list);
    }
    // Constant-time removal within the list: its last item takes the place of item i.
    void erase_swap_last(uint32_t list, uint32_t i);
    // Removes item i and closes the gap, keeping the order of the rest of the list.
    void erase(uint32_t list, uint32_t i);
    void clear(uint32_t list);
    // Empties every list below `end_list`, freeing the block once all are empty.
    void clear_lists(uint32_t end_list);
    // For an empty block: lends it the thread's roomy block (or makes one). Does nothing
    // for a block that holds something. Ends with shrink_to_fit.
    void begin_fill();
    // Drops the spare slots, for lists that are filled once and then only read; a block
    // left empty goes.
    void shrink_to_fit();

    // The slots of the roomy block a fill starts with; one that grew is kept for the next
    // fill while it has at most max_kept_capacity slots.
    static constexpr uint32_t fill_capacity = 64;
    static constexpr uint32_t max_kept_capacity = 1024;

private:
    struct header
    {
        uint16_t end[list_count];
        uint16_t capacity;
    };
    static_assert(sizeof(header) % alignof(void*) == 0, "the items follow the header aligned");

    static std::size_t bytes_for(uint32_t n) { return sizeof(header) + std::size_t(n) * sizeof(void*); }

    uint32_t first(uint32_t list) const { return list == 0 ? 0 : block->end[list - 1]; }
    void* slot(uint32_t at) const { return reinterpret_cast<char*>(block + 1) + std::size_t(at) * sizeof(void*); }
    void set_capacity(uint32_t n);
    // append_slot when the block grows or the later lists' items move up.
    void* append_slot_moving(uint32_t list);
    // The ends of `list` and of every later list one higher.
    void bump_ends_from(uint32_t list);
    // Takes the slots [from, to) out, moving the later slots down over them; the block
    // goes once empty and halves its capacity when less than half of it is used.
    void remove_slots(uint32_t from, uint32_t to);

    header* block = nullptr;
};
