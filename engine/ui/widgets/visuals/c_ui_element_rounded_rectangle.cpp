/*
 * Lays a sprite out as a 3 x 3 grid whose corners keep a fixed size while the rest stretches. The
 * texture coordinates are written once in init, and place_quads alone sets the positions, so a
 * resize only moves vertices. Both steps walk the same cell table, which keeps each quad's picture
 * and place matched.
 */
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"

#include <algorithm>

namespace
{

// Quads in order: top row left to right, middle row, bottom row; each gives its column and
// row of the 3 x 3 grid (row 0 at the bottom).
constexpr uint32_t quad_cells[9][2] = {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};

} // namespace

c_ui_element_rounded_rectangle::c_ui_element_rounded_rectangle(float x_offset, float y_offset, float box_width,
                                                               float box_height, uint32_t anchor_kind,
                                                               mm_color8 vertex_color, const mm_string& sprite)
    : c_ui_element_sprite_mesh(x_offset, y_offset, box_width, box_height, anchor_kind, vertex_color),
      sprite_name(sprite)
{
}

void c_ui_element_rounded_rectangle::init(mm_ui_context& ctx)
{
    // The radius is set before place_quads reads it. The minimum side is 0.085, which keeps the
    // two corner columns from overlapping.
    radius = corner_radius;
    width = std::max(width, 2.0f * corner_radius);
    height = std::max(height, 2.0f * corner_radius);
    float uv[4];
    create_mesh(ctx, sprite_name, 9, uv);
    // The edges and the centre stretch the sprite's middle column and row.
    const float um = uv[0] + (uv[1] - uv[0]) * 0.5f;
    // The middle value appears twice, so the middle cells sample a single line of the sprite: with
    // u from 0.2 to 0.6 the columns take 0.2 to 0.4, 0.4 to 0.4 and 0.4 to 0.6.
    const float vm = uv[2] + (uv[3] - uv[2]) * 0.5f;
    const float us[4] = {uv[0], um, um, uv[1]};
    const float vs[4] = {uv[2], vm, vm, uv[3]};
    for (uint32_t q = 0; q < 9; ++q)
    {
        const uint32_t c = quad_cells[q][0];
        const uint32_t r = quad_cells[q][1];
        write_quad_texture(q, us[c], us[c + 1], vs[r], vs[r + 1]);
    }
    place_quads();
}

void c_ui_element_rounded_rectangle::place_quads()
{
    const float r = radius;
    // For a width of 0.2 the column borders are 0, 0.0425, 0.1575 and 0.2.
    const float xs[4] = {0.0f, r, width - r, width};
    const float ys[4] = {0.0f, r, height - r, height};
    for (uint32_t q = 0; q < 9; ++q)
    {
        const uint32_t c = quad_cells[q][0];
        const uint32_t row = quad_cells[q][1];
        move_quad(q, xs[c], xs[c + 1], ys[row], ys[row + 1]);
    }
}

void c_ui_element_rounded_rectangle::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                            float y)
{
    c_ui_element_sprite_mesh::render(platform, ctx, camera, x, y);
    // The mesh's own render leaves the children out, so they are drawn here, on top of it.
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
}

void c_ui_element_rounded_rectangle::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    if (new_width == width && new_height == height)
        return;
    // Before init the radius is 0 and sets no minimum; init then applies it. Afterwards a width of
    // 0.05 is stored as 0.085.
    width = std::max(new_width, 2.0f * radius);
    height = std::max(new_height, 2.0f * radius);
    build_geometry(ctx);
}
