#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/component_voxel_definition.h"

#include <cstdint>
#include <memory>

// A definition's cells as placing a block reads them (position and the voxel entry's
// flags), eight bytes a cell in one block behind one pointer: a large vehicle file meets
// hundreds of definitions in turn, each cold, and the full cell records take a cache line
// apiece. It stays empty, and the full list is read, when a position does not fit 16 bits
// or when the list has changed size since it was built.
class definition_cell_pack
{
public:
    struct cell
    {
        int16_t x;
        int16_t y;
        int16_t z;
        // component_voxel_definition::entry_flags.
        uint16_t flags;

        mm_vec3_s32 position() const { return {x, y, z}; }
    };

    void build(const mm_queue<component_voxel_definition>& voxels);
    void clear() { slots.reset(); }
    // Whether the pack was made for a list of `cell_count` cells.
    bool covers(uint32_t cell_count) const { return slots != nullptr && slots[0].count == cell_count; }
    // Only while built.
    uint32_t size() const { return slots[0].count; }
    const cell& get(uint32_t i) const { return slots[i + 1].value; }
    // The block of the count and the cells, or null.
    const void* data() const { return slots.get(); }

private:
    // The count, then the cells.
    union slot
    {
        uint32_t count = 0;
        cell value;
    };
    std::unique_ptr<slot[]> slots;
};
