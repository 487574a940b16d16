/*
 * Shows a fraction as a pie cut from a sprite. init finds the sprite, creates the buffers and
 * writes the indices once; set_fill then only moves the vertices, and render draws the mesh
 * centred in the box. A null vertex buffer marks a bar whose init found no sprite or resources,
 * and both set_fill and render do nothing then.
 */
#include "engine/ui/elements/c_ui_element_progress_bar.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

#include <cmath>
#include <cstdio>

c_ui_element_progress_bar::c_ui_element_progress_bar(float x_offset, float y_offset, float box_width,
                                                     float box_height, uint32_t anchor_kind, mm_color8 fill,
                                                     const mm_string& sprite)
    : mm_ui_element(x_offset, y_offset, box_width, box_height, anchor_kind), fill_color(fill), sprite_name(sprite)
{
}

void c_ui_element_progress_bar::init(mm_ui_context& ctx)
{
    const mm_ui_sprite* sprite = ctx.find_sprite(sprite_name);
    if (sprite == nullptr || ctx.resources == nullptr)
    {
        char line[256];
        std::snprintf(line, sizeof(line), "progress bar: no sprite \"%.160s\"; the bar draws nothing",
                      sprite_name.c_str());
        log_output_write(log_level_file, line);
        return;
    }
    height = sprite->height_for_width(width);
    sprite->texture_rectangle(pie_uv);
    pie_color = math_color8_to_u32(fill_color);

    pie.create_buffers(*ctx.resources, vertex_count, 3 * segment_count);
    uint16_t* indices = pie.index_buffer->indices();
    for (uint32_t i = 0; i < segment_count; ++i)
    {
        // Rim vertices run clockwise, so taking i + 2 before i + 1 winds each triangle
        // counter-clockwise. The last triangle uses vertices 33 and 32, the end of the buffer.
        indices[3 * i] = 0;
        indices[3 * i + 1] = uint16_t(i + 2);
        indices[3 * i + 2] = uint16_t(i + 1);
    }
    mm_vf_pos_uv_clr* vertices = pie.vertex_buffer->vertices();
    for (uint32_t i = 0; i < vertex_count; ++i)
        vertices[i].color = pie_color;
    // Needs the buffers, pie_uv and pie_color set above. Fraction 0 puts every rim vertex at 12
    // o'clock, so the pie has no area.
    set_fill(0.0f, width * 0.5f);
    texture = ctx.sprite_texture(*sprite);
}

void c_ui_element_progress_bar::set_fill(float f, float r)
{
    if (pie.vertex_buffer == nullptr)
        return;
    const float ua = pie_uv[0];
    const float ub = pie_uv[1];
    const float va = pie_uv[2];
    const float vb = pie_uv[3];
    mm_vf_pos_uv_clr* v = pie.vertex_buffer->vertices();
    v[0] = {0.0f, 0.0f, 0.0f, pie_color, ua + (ub - ua) * 0.5f, va + (vb - va) * 0.5f};
    for (uint32_t i = 0; i <= segment_count; ++i)
    {
        // Sine goes to x and cosine to y, which starts the angle at the top. With f = 0.25 and r =
        // 10 the last vertex lands at (10, 0), 3 o'clock, and samples the middle of the sprite's
        // right edge.
        const float a = 2.0f * 3.1415927f * f * float(i) / float(segment_count);
        const float s = float(std::sin(double(a)));
        const float c = float(std::cos(double(a)));
        v[i + 1] = {r * s, r * c, 0.0f, pie_color, ua + (ub - ua) * (0.5f + 0.5f * s),
                    va + (vb - va) * (0.5f + 0.5f * c)};
    }
}

void c_ui_element_progress_bar::release(mm_ui_context& ctx)
{
    if (ctx.resources != nullptr)
        pie.release_buffers(*ctx.resources);
}

void c_ui_element_progress_bar::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    if (pie.vertex_buffer == nullptr)
        return;
    ui_draw_textured_geometry(ctx, camera, pie, texture, x + width * 0.5f, y + height * 0.5f);
}
