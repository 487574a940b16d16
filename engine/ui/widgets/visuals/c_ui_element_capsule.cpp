/*
 * Draws a pill whose round ends keep their proportions while the body stretches. The texture split
 * is chosen once in init; after that the setters only update width, height and radius and call
 * build_geometry. place_quads reads those three members, so they must agree before the geometry is
 * built.
 */
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"

#include <algorithm>

c_ui_element_capsule::c_ui_element_capsule(float x_offset, float y_offset, float box_width, float box_height,
                                           uint32_t anchor_kind, mm_color8 vertex_color, const mm_string& sprite)
    : c_ui_element_sprite_mesh(x_offset, y_offset, std::max(box_width, box_height), box_height, anchor_kind,
                               vertex_color),
      sprite_name(sprite)
{
}

void c_ui_element_capsule::init(mm_ui_context& ctx)
{
    width = std::max(width, height);
    float uv[4];
    create_mesh(ctx, sprite_name, 3, uv);
    radius = height * 0.5f;
    u_extent = uv[1] - uv[0];
    const float middle = uv[0] + u_extent * 0.5f;
    write_quad_texture(0, uv[0], middle, uv[2], uv[3]);
    // Both u edges are the middle column, so a longer body repeats that column and never stretches
    // the curve of the ends.
    write_quad_texture(1, middle, middle, uv[2], uv[3]);
    write_quad_texture(2, middle, uv[1], uv[2], uv[3]);
    place_quads();
}

void c_ui_element_capsule::place_quads()
{
    const float w = width;
    const float h = height;
    const float r = radius;
    // In a 0.5 by 0.14 box the ends cover 0 to 0.07 and 0.43 to 0.5, and the body the 0.36 between
    // them.
    move_quad(0, 0.0f, r, 0.0f, h);
    move_quad(1, r, w - r, 0.0f, h);
    move_quad(2, w - r, w, 0.0f, h);
}

void c_ui_element_capsule::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    if (new_width == width && new_height == height)
        return;
    height = new_height;
    radius = new_height * 0.5f;
    width = std::max(new_width, new_height);
    build_geometry(ctx);
}

void c_ui_element_capsule::set_width(mm_ui_context& ctx, float new_width)
{
    if (new_width == width)
        return;
    // The minimum is the current height, so a caller changing both dimensions one by one should
    // set the height first.
    width = std::max(new_width, height);
    build_geometry(ctx);
}

void c_ui_element_capsule::set_height(mm_ui_context& ctx, float new_height)
{
    if (new_height == height)
        return;
    height = new_height;
    radius = new_height * 0.5f;
    build_geometry(ctx);
}
