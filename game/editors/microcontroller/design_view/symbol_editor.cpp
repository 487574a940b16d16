/*
 * Lets the user paint a one-bit picture and draws it as a mesh of coloured cells. The picture is
 * held in pixels, one word per row with one bit per column, and the mesh is a copy that
 * rebuild_mesh makes from it. Presses and drags find cells with cell_at, change bits with
 * set_pixel and then rebuild. A stroke lasts from on_press to on_release and keeps one paint value
 * throughout.
 */
#include "game/editors/microcontroller/design_view/symbol_editor.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/draw/mm_ui_material_bind.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using editor_type = c_ui_vehicle_editor_microprocessor_design_view::tab_symbol::symbol_editor;

editor_type::symbol_editor(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

editor_type::~symbol_editor()
{
    // Only the pixels are freed here; the mesh buffers need the context's resources and go in
    // release.
    delete[] pixels;
}

void editor_type::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // A second init keeps the picture, as the rows are allocated only when their count differs.
    // The parentheses zero the new words, so a new picture is dark.
    if (pixel_row_count != side)
    {
        delete[] pixels;
        pixels = new uint32_t[side]();
        pixel_row_count = side;
    }
    grid = add_child(ctx, new c_ui_element_grid(0.0f, 0.0f, width, height, 0, side, side,
                                                mm_color8{0xff, 0xff, 0xff, 0x20}));
    rebuild_mesh(ctx);
}

void editor_type::release(mm_ui_context& ctx)
{
    // The composite's release also forgets the editor as hovered or captured.
    c_ui_element_composite_ext::release(ctx);
    if (ctx.resources != nullptr)
        mesh.release_buffers(*ctx.resources);
}

void editor_type::rebuild_mesh(mm_ui_context& ctx)
{
    if (ctx.resources == nullptr)
        return;
    mesh.release_buffers(*ctx.resources);
    mesh.set_quad_count(*ctx.resources, side * side);
    // Without a buffer large enough for four vertices per cell, nothing is written.
    if (mesh.vertex_buffer == nullptr || mesh.vertex_buffer->count < 4 * side * side)
        return;
    mm_vf_pos_clr* v = mesh.vertex_buffer->vertices();
    const float cell = 1.0f / float(side);
    for (uint32_t i = 0; i < side; ++i)
        for (uint32_t j = 0; j < side; ++j)
        {
            const uint32_t color = math_color8_to_u32(get_pixel(int32_t(i), int32_t(j)) ? lit_color : dark_color);
            const float x0 = float(i) * cell - 0.5f;
            const float y0 = float(j) * cell - 0.5f;
            const float xs[4] = {x0, x0, x0 + cell, x0 + cell};
            const float ys[4] = {y0, y0 + cell, y0 + cell, y0};
            // Cells are stored column by column: column 0, row 2 starts at vertex 8, and column 1,
            // row 0 at 4 * side. The corners lie between -0.5 and 0.5, and render scales them to
            // the box.
            mm_vf_pos_clr* quad = v + 4 * (side * i + j);
            for (int k = 0; k < 4; ++k)
                quad[k] = mm_vf_pos_clr{xs[k], ys[k], 0.0f, color};
        }
}

void editor_type::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    // The material is begun last, only when there is something to draw, so that the unbind below
    // always has its match.
    if (mesh.vertex_buffer != nullptr && mesh.index_count() != 0 && ui_material_begin(ctx.basic, camera))
    {
        mm_mat4 world = math_mat4_make_identity();
        world.m[0] = width;
        world.m[5] = height;
        // The mesh is centred on zero, hence the half sizes: a corner at -0.5 lands on x, one at
        // 0.5 on x + width.
        world.m[12] = x + width * 0.5f;
        world.m[13] = y + height * 0.5f;
        ctx.basic.draw(mesh, world, alpha, mm_color8{255, 255, 255, 255});
        ctx.basic.program->unbind();
    }
    c_ui_element_composite_ext::render(platform, ctx, camera, x, y);
}

mm_ui_element* editor_type::hit_test(float x, float y)
{
    return x >= 0.0f && y >= 0.0f && x <= width && y <= height ? this : nullptr;
}

void editor_type::cell_at(float x, float y, int32_t& column, int32_t& row) const
{
    float u = width > 0.0f ? x / width : 0.0f;
    float v = height > 0.0f ? y / height : 0.0f;
    // Not-greater-than-zero also catches a NaN.
    u = !(u > 0.0f) ? 0.0f : std::min(u, 1.0f);
    v = !(v > 0.0f) ? 0.0f : std::min(v, 1.0f);
    // The far edge gives u = 1 and so column side, one too many; the minimum brings it back to the
    // last cell. Positions outside the box land on its edge cells.
    column = std::min(int32_t(std::floor(u * float(side))), int32_t(side) - 1);
    row = std::min(int32_t(std::floor(v * float(side))), int32_t(side) - 1);
}

bool editor_type::get_pixel(int32_t column, int32_t row) const
{
    if (pixels == nullptr || column < 0 || row < 0 || column >= int32_t(side) || row >= int32_t(pixel_row_count))
        return false;
    // The shift is applied before the mask: in a row of value 5, columns 0 and 2 are lit. Cells
    // outside the picture read as dark.
    return (pixels[row] >> column & 1u) != 0;
}

void editor_type::set_pixel(int32_t column, int32_t row, bool lit)
{
    if (pixels == nullptr || column < 0 || row < 0 || column >= int32_t(side) || row >= int32_t(pixel_row_count))
        return;
    // Changes the bit alone; the caller has to rebuild the mesh. Clearing column 2 in a row of
    // value 5 leaves 1.
    if (lit)
        pixels[row] |= 1u << column;
    else
        pixels[row] &= ~(1u << column);
}

void editor_type::set_words(mm_ui_context& ctx, const uint32_t* words)
{
    // Null clears the picture; otherwise words must hold pixel_row_count entries. Before init
    // there are no pixels and the words are dropped.
    if (pixels != nullptr)
        for (uint32_t j = 0; j < pixel_row_count; ++j)
            pixels[j] = words != nullptr ? words[j] : 0u;
    rebuild_mesh(ctx);
}

void editor_type::on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue&)
{
    pointer_x = x;
    pointer_y = y;
    int32_t column = 0;
    int32_t row = 0;
    cell_at(x, y, column, row);
    // The first cell is inverted and sets the value for the whole stroke, so a drag begun on a lit
    // cell erases.
    paint_value = !get_pixel(column, row);
    set_pixel(column, row, paint_value);
    rebuild_mesh(ctx);
    drawing = true;
}

void editor_type::on_release(mm_ui_context& ctx, float, float, mm_ui_command_queue&)
{
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 0);
    drawing = false;
}

void editor_type::on_mouse_move(mm_ui_context& ctx, float, float, float dx, float dy, int32_t)
{
    if (!drawing)
        return;
    const float old_x = pointer_x;
    const float old_y = pointer_y;
    // The position is summed without clamping, so a pointer that leaves the box must come back the
    // same distance before the cell changes.
    pointer_x += dx;
    pointer_y += dy;
    int32_t c0 = 0;
    int32_t r0 = 0;
    int32_t c1 = 0;
    int32_t r1 = 0;
    cell_at(old_x, old_y, c0, r0);
    cell_at(pointer_x, pointer_y, c1, r1);
    set_pixel(c0, r0, paint_value);
    if (c1 != c0 || r1 != r0)
    {
        // The old cell up to, not including, the new one: the next motion starts there.
        const int32_t steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
        // The longer axis sets the count, so it advances one cell a step and leaves no gaps. From
        // (2, 1) to (5, 2) there are 3 steps, which paint (2, 1), (3, 1) and (4, 1). The check
        // above guarantees at least one step, so there is no division by zero.
        const float step_x = float(c1 - c0) / float(steps);
        const float step_y = float(r1 - r0) / float(steps);
        float cx = float(c0);
        float cy = float(r0);
        for (int32_t k = 1; k <= steps; ++k)
        {
            set_pixel(int32_t(std::trunc(cx)), int32_t(std::trunc(cy)), paint_value);
            cx += step_x;
            cy += step_y;
        }
    }
    rebuild_mesh(ctx);
}

void editor_type::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (grid != nullptr)
        grid->set_alpha(ctx, value);
    // render passes the alpha to the draw call as a fraction, so 255 becomes 1.
    alpha = float(value) / 255.0f;
}
