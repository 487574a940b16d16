#pragma once

#include "engine/render/mm_draw_geometry.h"
#include "engine/render/mm_material.h"

// What the depth materials share: the full or reduced program chosen at init, and the draw of
// positions from 28-byte vertices.
class c_material_depth_base : public mm_material
{
protected:
    // "graphics/shaders/" + name, or name + "_cheap" when `full` is clear; the names
    // registered after it are the same for both.
    void create_depth_program(mm_resource_manager& manager, const char* name, bool full);

    // "mat_world" set, then the range drawn (count 0: all indices from `first`).
    void draw_positions(const mm_program_slot* position, const mm_program_slot* world_slot,
                        const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                        const mm_mat4& world) const
    {
        draw_geometry_positions(mm_depth_draw_slots{program, position, world_slot}, geometry, first, count, world);
    }
};
