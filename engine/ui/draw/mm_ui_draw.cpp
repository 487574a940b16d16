/*
 * Turns UI draw requests, given as a position, size, colour and opacity, into draws with the
 * context's materials. Each function first makes sure the material can be used, which also binds
 * its program, then builds a world matrix, draws and unbinds. A failed begin leaves nothing bound,
 * so the early returns need no unbind, while every path past a successful begin must reach one.
 */
#include "engine/ui/draw/mm_ui_draw.h"

#include "engine/ui/draw/mm_ui_material_bind.h"
#include "engine/ui/mm_ui_context.h"

namespace
{

// White leaves the geometry's own vertex colours to show, with only the opacity applied.
constexpr mm_color8 untinted{255, 255, 255, 255};

void draw_sprite(mm_ui_context& ctx, const mm_camera& camera, const mm_mat4& world, const mm_resource_texture* texture,
                 const float uv[4], mm_color8 color, float opacity)
{
    // The null test comes first, so a missing texture never causes a bind that would then need
    // undoing.
    if (texture == nullptr || !ui_material_begin_textured(ctx.quad_texture, camera))
        return;
    ctx.quad_texture.draw(world, texture, uv, math_color8_to_u32(color), opacity);
    ctx.quad_texture.program->unbind();
}

} // namespace

void ui_draw_flat_quad(mm_ui_context& ctx, const mm_camera& camera, float x, float y, float w, float h,
                       mm_color8 color, float opacity)
{
    if (!ui_material_begin(ctx.quad, camera))
        return;
    ctx.quad.draw(ui_box_matrix(x, y, w, h), math_color8_to_u32(color), opacity);
    ctx.quad.program->unbind();
}

void ui_draw_sprite_quad(mm_ui_context& ctx, const mm_camera& camera, float x, float y, float w, float h,
                         const mm_resource_texture* texture, const float uv[4], mm_color8 color, float opacity)
{
    draw_sprite(ctx, camera, ui_box_matrix(x, y, w, h), texture, uv, color, opacity);
}

void ui_draw_sprite_quad_rotated(mm_ui_context& ctx, const mm_camera& camera, float cx, float cy, float side,
                                 float angle, const mm_resource_texture* texture, const float uv[4], mm_color8 color,
                                 float opacity)
{
    // Only the matrix differs from the upright sprite; the same unit quad and texture rectangle
    // are used, so the image turns with the square.
    draw_sprite(ctx, camera, ui_rotated_box_matrix(cx, cy, side, angle), texture, uv, color, opacity);
}

void ui_draw_render_target_quad(mm_ui_context& ctx, const mm_camera& camera, float x, float y, float w, float h,
                                const mm_resource_target* target, const float uv[4], mm_color8 color, float opacity)
{
    if (target == nullptr || !ui_material_begin_textured(ctx.quad_texture, camera))
        return;
    ctx.quad_texture.draw_render_target(ui_box_matrix(x, y, w, h), target, uv, math_color8_to_u32(color), opacity);
    ctx.quad_texture.program->unbind();
}

void ui_draw_textured_geometry(mm_ui_context& ctx, const mm_camera& camera, const mm_resource_geometry& geometry,
                               const mm_resource_texture* texture, float x, float y, float opacity)
{
    if (texture == nullptr || !ui_material_begin_textured(ctx.basic_texture, camera))
        return;
    // A box of size 1 by 1 makes the matrix a pure translation: the geometry keeps its own size
    // and its origin lands on (x, y).
    ctx.basic_texture.draw_geometry(geometry, *texture, ui_box_matrix(x, y, 1.0f, 1.0f), opacity, untinted);
    ctx.basic_texture.program->unbind();
}

void ui_draw_textured_geometry(mm_ui_context& ctx, const mm_camera& camera,
                               const mm_drawable_geometry<mm_vf_pos_uv_clr>& geometry,
                               const mm_resource_texture* texture, float x, float y, float opacity)
{
    if (texture == nullptr || !ui_material_begin_textured(ctx.basic_texture, camera))
        return;
    ctx.basic_texture.draw(geometry, *texture, ui_box_matrix(x, y, 1.0f, 1.0f), opacity, untinted);
    ctx.basic_texture.program->unbind();
}
