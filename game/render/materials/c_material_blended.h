#pragma once

#include "engine/render/mm_material.h"
#include "game/render/frame/c_clip_plane.h"

// The steps the materials drawn over the lit scene share: coloured positions and a section
// plane. Field names differ per material, so the steps are templates over its own handles.
class c_material_blended : public mm_material
{
protected:
    template <class M>
    static void add_position_color_attributes(M& m)
    {
        m.vertex_position_in = m.program->add_attribute("vertex_position_in");
        m.vertex_color_in = m.program->add_attribute("vertex_color_in");
    }
    // Position at 0 and colour at 12 of vertices `stride` bytes long, then the range drawn.
    template <class M>
    static void draw_position_color(const M& m, const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                    uint32_t stride)
    {
        if (!m.begin_draw(geometry))
            return;
        attribute_floats(m.vertex_position_in, 3, stride, 0);
        attribute_color(m.vertex_color_in, stride, 12);
        draw_range(geometry, first, count);
    }
    static void set_clip_plane(const mm_program_slot* slot, const c_clip_plane& plane);
};
