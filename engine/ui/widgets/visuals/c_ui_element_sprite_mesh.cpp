/*
 * Holds the vertices, texture and colour of a quad mesh for widgets that derive from it. A derived
 * init calls create_mesh first, then write_quad_texture for each quad and place_quads for the
 * positions. Later changes edit the vertices in memory and then pass through upload_vertices.
 * Before the buffers exist the quad writers and the upload do nothing, so a size set early is
 * simply stored and used by init.
 */
#include "engine/ui/widgets/visuals/c_ui_element_sprite_mesh.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

c_ui_element_sprite_mesh::c_ui_element_sprite_mesh(float x_offset, float y_offset, float box_width,
                                                   float box_height, uint32_t anchor_kind, mm_color8 vertex_color)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      color(vertex_color)
{
}

void c_ui_element_sprite_mesh::release(mm_ui_context& ctx)
{
    // The buffers go back to the same resource manager that create_mesh took them from.
    if (ctx.resources != nullptr)
        geometry.release_buffers(*ctx.resources);
    c_ui_element_composite_ext::release(ctx);
}

void c_ui_element_sprite_mesh::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    if (geometry.vertex_buffer != nullptr)
        ui_draw_textured_geometry(ctx, camera, geometry, texture, x, y, ui_alpha_factor(alpha));
}

void c_ui_element_sprite_mesh::set_alpha(mm_ui_context&, uint8_t value)
{
    store_alpha(alpha, value);
}

void c_ui_element_sprite_mesh::set_color(mm_ui_context& ctx, mm_color8 vertex_color)
{
    // The packed values are compared, so a change in alpha alone also counts as a new colour.
    if (math_color8_to_u32(vertex_color) == math_color8_to_u32(color))
        return;
    color = vertex_color;
    geometry.set_color(math_color8_to_u32(color));
    upload_vertices(ctx);
}

void c_ui_element_sprite_mesh::create_mesh(mm_ui_context& ctx, const mm_string& sprite, uint32_t quads,
                                           float uv[4])
{
    // Zeroed first because a lookup that finds no sprite leaves the array as it was, and the
    // caller computes with these values in any case.
    for (int i = 0; i < 4; ++i)
        uv[i] = 0.0f;
    ctx.take_sprite(sprite, texture, uv);
    if (ctx.resources != nullptr)
        geometry.create_buffers(*ctx.resources, quads);
}

bool c_ui_element_sprite_mesh::has_quad(uint32_t q) const
{
    // Each quad has four vertices, so a buffer of 36 holds quads 0 to 8 and q = 9 is refused.
    return geometry.vertex_buffer != nullptr && q < geometry.vertex_buffer->count / 4;
}

// Corners in the order bottom-left, top-left, top-right, bottom-right.

void c_ui_element_sprite_mesh::write_quad_texture(uint32_t q, float u0, float u1, float v0, float v1)
{
    if (!has_quad(q))
        return;
    // Quad 2, for instance, owns vertices 8 to 11. The corner order here must match move_quad, or
    // the picture would be turned or mirrored within its quad.
    mm_vf_pos_uv_clr* v = geometry.vertex_buffer->vertices() + 4 * q;
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v0, v1, v1, v0};
    for (int i = 0; i < 4; ++i)
    {
        v[i].z = 0.0f;
        v[i].color = math_color8_to_u32(color);
        v[i].u = us[i];
        v[i].v = vs[i];
    }
}

void c_ui_element_sprite_mesh::move_quad(uint32_t q, float x0, float x1, float y0, float y1)
{
    if (!has_quad(q))
        return;
    // Only x and y are written, so colour and texture coordinates survive any number of resizes.
    mm_vf_pos_uv_clr* v = geometry.vertex_buffer->vertices() + 4 * q;
    const float xs[4] = {x0, x0, x1, x1};
    const float ys[4] = {y0, y1, y1, y0};
    for (int i = 0; i < 4; ++i)
    {
        v[i].x = xs[i];
        v[i].y = ys[i];
    }
}

void c_ui_element_sprite_mesh::build_geometry(mm_ui_context& ctx)
{
    // The derived class moves the quads first, so that the upload queued next covers the new
    // positions.
    place_quads();
    upload_vertices(ctx);
}

void c_ui_element_sprite_mesh::upload_vertices(mm_ui_context& ctx)
{
    if (geometry.vertex_buffer != nullptr && ctx.resources != nullptr)
        ctx.resources->watch_resource(geometry.vertex_buffer);
}
