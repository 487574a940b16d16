/*
 * Draws the sun and moon dial as five textured quads. init writes their corners once in local
 * coordinates, and the time of day only changes the matrices: set_day_fraction sets the angle,
 * rotation turns it into the disc's turn, and render asks quad_placement for a matrix for each
 * quad. Colour and alpha live in the vertices, so set_alpha has to rewrite those. A quad without a
 * texture or vertex buffer is left out of the drawing.
 */
#include "game/ui/hud/c_ui_element_map_sun_moon.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/draw/mm_ui_material_bind.h"
#include "engine/ui/mm_ui_context.h"

#include <cmath>

namespace
{

constexpr float pi = 3.14159265f;
constexpr float full_turn = 6.2831855f;

// Translation (tx, ty), then the turn, then the offset (px, py) in the turned frame.
mm_mat4 turned_placement(float tx, float ty, float turn, float px, float py)
{
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    mm_mat4 m = math_mat4_make_identity();
    m.m[0] = c;
    m.m[1] = s;
    m.m[4] = -s;
    m.m[5] = c;
    // The offset is turned before it is added, so the quad swings around (tx, ty). With a quarter
    // turn and offset (0, 0.05) the origin lands at (tx - 0.05, ty).
    m.m[12] = tx + c * px - s * py;
    m.m[13] = ty + s * px + c * py;
    return m;
}

// uv holds left, right, bottom and top in that order. The vertex buffer must exist already.
void write_quad(mm_drawable_geometry_quad<mm_vf_pos_uv_clr>& quad, float x0, float x1, float y0, float y1,
                const float uv[4], uint32_t color)
{
    mm_vf_pos_uv_clr* v = quad.vertex_buffer->vertices();
    // Lower-left, lower-right, upper-right, upper-left.
    v[0] = {x0, y0, 0.0f, color, uv[0], uv[2]};
    v[1] = {x1, y0, 0.0f, color, uv[1], uv[2]};
    v[2] = {x1, y1, 0.0f, color, uv[1], uv[3]};
    v[3] = {x0, y1, 0.0f, color, uv[0], uv[3]};
}

} // namespace

c_ui_element_map_sun_moon::c_ui_element_map_sun_moon(float x_offset, float y_offset, float box_width,
                                                     float box_height)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 0, mm_color8{})
{
}

mm_color8 c_ui_element_map_sun_moon::quad_color(uint32_t quad) const
{
    // The quads run night, day, sun, moon, frame, but the colours run sun, moon, frame, day,
    // night; this table joins the two orders. Night, quad 0, takes colour 4.
    static const uint32_t color_of_quad[quad_count] = {4, 3, 0, 1, 2};
    return colors[color_of_quad[quad]];
}

void c_ui_element_map_sun_moon::init(mm_ui_context& ctx)
{
    float circle_uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float semicircle_uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float sundial_uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    ctx.take_sprite(mm_string("main_ui_circle"), circle_texture, circle_uv);
    ctx.take_sprite(mm_string("main_ui_semicircle"), semicircle_texture, semicircle_uv);
    ctx.take_sprite(mm_string("main_ui_sundial"), sundial_texture, sundial_uv);
    // Without resources there are no buffers to fill; render and set_alpha both check for that.
    if (ctx.resources == nullptr)
        return;
    const float w = width;
    const float h = height;
    for (uint32_t q = 0; q < quad_count; ++q)
        quads[q].create_buffers(*ctx.resources);
    // Night and day get the same semicircle in the same box; only the half turn in quad_placement
    // puts them on opposite sides.
    write_quad(quads[quad_night], 0.0f, w, 0.0f, h, semicircle_uv, math_color8_to_u32(quad_color(quad_night)));
    write_quad(quads[quad_day], 0.0f, w, 0.0f, h, semicircle_uv, math_color8_to_u32(quad_color(quad_day)));
    write_quad(quads[quad_frame], 0.0f, w, 0.0f, h, sundial_uv, math_color8_to_u32(quad_color(quad_frame)));
    // The discs are centred on their own origin.
    for (uint32_t q : {uint32_t(quad_sun), uint32_t(quad_moon)})
        write_quad(quads[q], -w / 8.0f, w / 8.0f, -h / 8.0f, h / 8.0f, circle_uv, math_color8_to_u32(quad_color(q)));
}

void c_ui_element_map_sun_moon::release(mm_ui_context& ctx)
{
    // The quads are not children of the element, so they are released here before the base class
    // does its part.
    if (ctx.resources != nullptr)
        for (auto& quad : quads)
            quad.release_buffers(*ctx.resources);
    c_ui_element_composite_ext::release(ctx);
}

float c_ui_element_map_sun_moon::rotation() const
{
    // Midnight, angle 0, gives half a turn and puts the sun at the bottom. A fraction of 0.25
    // gives a quarter turn with the sun on the left, 0.5 gives none with the sun at the top, and
    // 0.75 puts it on the right.
    return pi - angle;
}

mm_mat4 c_ui_element_map_sun_moon::quad_placement(uint32_t quad, float x, float y) const
{
    const float w = width;
    const float h = height;
    const float theta = rotation();
    const float cx = x + w / 2.0f;
    const float cy = y + h / 2.0f;
    switch (quad)
    {
    case quad_day:
        // Moving the box back by half its size puts its middle on the pivot, so the half disc
        // turns about the dial's centre.
        return turned_placement(cx, cy, theta, -w / 2.0f, -h / 2.0f);
    case quad_night:
        return turned_placement(cx, cy, theta + pi, -w / 2.0f, -h / 2.0f);
    case quad_sun:
        // The sun's quad is centred on its own origin, so it needs only the distance from the
        // pivot. For a dial of 0.2 by 0.2 at (0, 0), noon puts the sun at (0.1, 0.15) and the
        // moon, half a turn on, at (0.1, 0.05).
        return turned_placement(cx, cy, theta, 0.0f, h / 4.0f);
    case quad_moon:
        return turned_placement(cx, cy, theta + pi, 0.0f, h / 4.0f);
    default:
        // The frame keeps its lower-left corner at (x, y) and never turns.
        return turned_placement(x, y, 0.0f, 0.0f, 0.0f);
    }
}

void c_ui_element_map_sun_moon::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    c_ui_element_composite_ext::render(platform, ctx, camera, x, y);
    struct step
    {
        uint32_t quad;
        const mm_resource_texture* texture;
    };
    // Painting order, back to front: the halves, then the discs on them, then the frame over
    // everything. It is not the order of the enum.
    const step steps[] = {{quad_day, semicircle_texture},
                          {quad_night, semicircle_texture},
                          {quad_sun, circle_texture},
                          {quad_moon, circle_texture},
                          {quad_frame, sundial_texture}};
    for (const step& s : steps)
    {
        // The material is begun last, only once the quad is known to be drawable, so each
        // successful begin is matched by the unbind below.
        if (s.texture == nullptr || quads[s.quad].vertex_buffer == nullptr ||
            !ui_material_begin_textured(ctx.basic_texture, camera))
            continue;
        // White and 1.0 are passed because the tint and the alpha are already in the vertices.
        ctx.basic_texture.draw(quads[s.quad], *s.texture, quad_placement(s.quad, x, y), 1.0f,
                               mm_color8{255, 255, 255, 255});
        ctx.basic_texture.program->unbind();
    }
}

void c_ui_element_map_sun_moon::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The starting alpha of 255 matches the starting colours, so a first call with 255 has nothing
    // to do.
    if (value == alpha)
        return;
    alpha = value;
    // Kept in the colours as well, so an alpha set before init goes into the vertices that init
    // writes.
    for (mm_color8& color : colors)
        color.a = value;
    for (uint32_t q = 0; q < quad_count; ++q)
    {
        if (quads[q].vertex_buffer == nullptr)
            continue;
        mm_vf_pos_uv_clr* v = quads[q].vertex_buffer->vertices();
        for (uint32_t i = 0; i < 4; ++i)
            v[i].color = math_color8_to_u32(quad_color(q));
        // Comes after the vertices are rewritten, so that the resources are told of a buffer with
        // its new colours.
        if (ctx.resources != nullptr)
            ctx.resources->watch_resource(quads[q].vertex_buffer);
    }
    visible = value != 0;
}

void c_ui_element_map_sun_moon::set_day_fraction(float fraction)
{
    // The fraction is neither clamped nor wrapped; 1.25 turns the dial to the same place as 0.25.
    // No vertex changes, as the next render works out the matrices anew.
    day_fraction = fraction;
    angle = fraction * full_turn;
}
