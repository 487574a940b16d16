#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_program.h"

#include <cstdint>

// Draws of the depth materials, and the instanced draw of the g-buffer foliage, over geometry
// of 28-byte vertices with the position first.
// A material passes its program and the slots these draws read; "mat_view_proj" is set by
// the renderer before its draws. An index count of 0 means all of the geometry's indices;
// a range outside what the geometry uploaded draws nothing.

struct mm_depth_draw_slots
{
    const mm_resource_program* program = nullptr;
    const mm_program_slot* vertex_position_in = nullptr;
    // "mat_world" for plain draws, "instance_offset_world" for instanced ones.
    const mm_program_slot* placement = nullptr;
    // Read only by materials that colour and light their instances: the colour at 12 and
    // the normal at 16 of the vertex.
    const mm_program_slot* vertex_color_in = nullptr;
    const mm_program_slot* vertex_normal_in = nullptr;
};

// Instances are fed through the uniform block "instance_data", this many records a draw.
constexpr uint32_t mm_instance_batch = 1000;

void draw_geometry_positions(const mm_depth_draw_slots& material, const mm_resource_geometry& geometry,
                             uint32_t first_index, uint32_t index_count, const mm_mat4& world);

// One record of the instance buffer per instance, from byte `first_byte` of the buffer on,
// in batches of mm_instance_batch bound as ranges of the buffer; (x, y, z) offsets every
// instance in the world. Only records the GPU copy holds are drawn.
void draw_geometry_instanced(const mm_depth_draw_slots& material, const mm_resource_geometry& geometry,
                             uint32_t first_index, uint32_t index_count, const mm_resource_buffer_instance& instances,
                             uint32_t instance_count, float x, float y, float z, uint32_t first_byte = 0);
