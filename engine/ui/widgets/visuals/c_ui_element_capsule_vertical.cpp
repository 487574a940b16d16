/*
 * Draws an upright pill by splitting a round sprite at its middle row and stretching only that
 * row. init fixes the texture coordinates and the first radius, and the setters then change the
 * size members and call build_geometry. The radius depends on the width alone, so only a width
 * change touches it.
 */
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"

#include <algorithm>

c_ui_element_capsule_vertical::c_ui_element_capsule_vertical(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind,
                                                             mm_color8 vertex_color)
    : c_ui_element_sprite_mesh(x_offset, y_offset, box_width, std::max(box_width, box_height), anchor_kind,
                               vertex_color)
{
}

void c_ui_element_capsule_vertical::init(mm_ui_context& ctx)
{
    height = std::max(width, height);
    float uv[4];
    create_mesh(ctx, mm_string("main_ui_circle"), 3, uv);
    radius = width * 0.5f;
    v_extent = uv[3] - uv[2];
    const float middle = uv[2] + v_extent * 0.5f;
    write_quad_texture(0, uv[0], uv[1], uv[2], middle);
    // Both v edges are the middle row, so the body can take any height without distorting the
    // ends.
    write_quad_texture(1, uv[0], uv[1], middle, middle);
    write_quad_texture(2, uv[0], uv[1], middle, uv[3]);
    place_quads();
}

void c_ui_element_capsule_vertical::place_quads()
{
    const float w = width;
    const float h = height;
    const float r = radius;
    move_quad(0, 0.0f, w, 0.0f, r);
    // In a 0.14 by 0.5 box the body runs from 0.07 to 0.43. In a square box r equals h - r and the
    // body has no height.
    move_quad(1, 0.0f, w, r, h - r);
    move_quad(2, 0.0f, w, h - r, h);
}

void c_ui_element_capsule_vertical::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    // The width goes first because set_height compares against the stored width: going from 0.14
    // by 0.3 to 0.2 by 0.1 ends at 0.2 by 0.2.
    set_width(ctx, new_width);
    set_height(ctx, new_height);
}

void c_ui_element_capsule_vertical::set_width(mm_ui_context& ctx, float new_width)
{
    if (new_width == width)
        return;
    width = new_width;
    radius = new_width * 0.5f;
    build_geometry(ctx);
}

void c_ui_element_capsule_vertical::set_height(mm_ui_context& ctx, float new_height)
{
    if (new_height == height)
        return;
    height = std::max(new_height, width);
    build_geometry(ctx);
}
