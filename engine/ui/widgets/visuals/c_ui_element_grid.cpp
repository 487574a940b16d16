/*
 * Covers a box with one quad whose texture coordinates run past 1, so that a repeating texture
 * forms the cells. init takes the texture from the context's resources and release gives it back,
 * so the two calls must be paired.
 */
#include "engine/ui/widgets/visuals/c_ui_element_grid.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

c_ui_element_grid::c_ui_element_grid(float x_offset, float y_offset, float box_width, float box_height,
                                     uint32_t anchor_kind, uint32_t column_count, uint32_t row_count,
                                     mm_color8 tint)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      columns(column_count), rows(row_count), color(tint)
{
}

void c_ui_element_grid::init(mm_ui_context& ctx)
{
    // A second init keeps the texture already held; taking it again would need a second release.
    if (ctx.resources == nullptr || texture != nullptr)
        return;
    // Repeating, so texture coordinates beyond 1 tile the cell.
    texture = ctx.resources->get_texture({mm_file_path(mm_file_root_rom, "graphics/ui/grid_d.txtr"), 1, 2, 0});
}

void c_ui_element_grid::release(mm_ui_context& ctx)
{
    if (texture != nullptr && ctx.resources != nullptr)
        ctx.resources->textures.release(texture);
    // Cleared so that a repeated release does not give the texture back twice.
    texture = nullptr;
    c_ui_element_composite_ext::release(ctx);
}

void c_ui_element_grid::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    // One texture repeat makes one cell: a box 1.6 wide with 16 columns has cells 0.1 wide.
    const float tiles[4] = {0.0f, float(columns), 0.0f, float(rows)};
    ui_draw_sprite_quad(ctx, camera, x, y, width, height, texture, tiles, color, ui_alpha_factor(alpha));
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
}

void c_ui_element_grid::set_alpha(mm_ui_context&, uint8_t value)
{
    // The value is used for the grid quad only and is not passed on to the children.
    store_alpha(alpha, value);
}
