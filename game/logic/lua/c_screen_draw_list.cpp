/*
 * Collects a monitor's shapes as vertices, grouped into batches of one kind. A shape first asks
 * has_room for all its vertices; batch_for then picks the last batch or opens a new one, and
 * vertex_count_ grows with what is appended. Circles and rectangles are built from the line and
 * triangle calls. Only the last batch is ever extended, which keeps the shapes in the order they
 * were added, so later ones are drawn over earlier ones.
 */
#include "game/logic/lua/c_screen_draw_list.h"

#include "engine/render/mm_font.h"

#include <cmath>
#include <vector>

namespace
{

constexpr float full_turn = 6.2831855f;

// The circle's points; `closed_turn` keeps the point at exactly 2pi. A count is never more
// than segments + 1, however the sum rounds.
void circle_points(const mm_vec2& center, float radius, uint32_t segments, bool closed_turn,
                   std::vector<mm_vec2>& out)
{
    out.clear();
    if (segments == 0)
        return;
    const float step = full_turn / float(segments);
    float t = 0.0f;
    // With 4 segments the summed angle lands exactly on full_turn: the closed form keeps five
    // points, the other form four. For other counts rounding can leave the sum just short of the
    // full turn, and the size test then stops the extra points.
    while ((closed_turn ? t <= full_turn : t < full_turn) && out.size() <= segments)
    {
        out.push_back({center.x + radius * std::cos(t), center.y + radius * std::sin(t)});
        t += step;
    }
    // Repeating the first point lets callers join points i and i + 1 without wrapping round. For 4
    // segments the outline gets five lines (10 vertices), the last of almost no length, and the
    // fill four triangles (12 vertices).
    if (!out.empty())
        out.push_back(out.front());
}

} // namespace

c_screen_draw_batch& c_screen_draw_list::begin_batch(uint32_t kind)
{
    // The queue holds pointers, so the returned reference stays good when the queue grows.
    auto* batch = new c_screen_draw_batch;
    batch->kind = kind;
    batches.push_back_owned(batch);
    return *batch;
}

c_screen_draw_batch* c_screen_draw_list::last_batch_of(uint32_t kind)
{
    if (batches.empty() || (*batches.back())->kind != kind)
        return nullptr;
    return *batches.back();
}

c_screen_draw_batch& c_screen_draw_list::batch_for(uint32_t kind, uint32_t vertices)
{
    c_screen_draw_batch* last = last_batch_of(kind);
    if (last != nullptr)
    {
        uint32_t held = kind == screen_draw_batch_glyphs ? last->glyph_vertices.size() : last->vertices.size();
        // The count asked for is that of a whole line, triangle or quad, so none is split between
        // two draw calls. Triangles fill a batch to 4095, lines stop at 4094 because another pair
        // would make 4096, and glyph quads stop at 4092.
        if (held + vertices <= max_batch_vertices)
            return *last;
    }
    return begin_batch(kind);
}

void c_screen_draw_list::push(c_screen_draw_batch& batch, const mm_vec2& p, const mm_color8& color)
{
    batch.vertices.push_back({p.x, p.y, 0.0f, color});
    ++vertex_count_;
}

void c_screen_draw_list::add_line(const mm_vec2& a, const mm_vec2& b, const mm_color8& color)
{
    if (!has_room(2))
        return;
    c_screen_draw_batch& batch = batch_for(screen_draw_batch_lines, 2);
    push(batch, a, color);
    push(batch, b, color);
}

void c_screen_draw_list::add_triangle_filled(const mm_vec2& a, const mm_vec2& b, const mm_vec2& c,
                                             const mm_color8& color)
{
    if (!has_room(3))
        return;
    c_screen_draw_batch& batch = batch_for(screen_draw_batch_triangles, 3);
    push(batch, a, color);
    push(batch, b, color);
    push(batch, c, color);
}

void c_screen_draw_list::add_glyph(const mm_vec2& position, const mm_glyph& glyph, const mm_color8& color)
{
    if (!has_room(6))
        return;
    c_screen_draw_batch& batch = batch_for(screen_draw_batch_glyphs, 6);
    const float x0 = position.x + float(glyph.x_offset);
    const float y0 = position.y + float(glyph.y_offset);
    const float x1 = x0 + float(glyph.width);
    const float y1 = y0 + float(glyph.height);
    // Two triangles sharing the diagonal from (x0, y0) to (x1, y1). Since y grows downward, the
    // top of the texture goes with the smaller y0.
    const screen_glyph_vertex quad[6] = {
        {x0, y0, 0.0f, color, glyph.u_left, glyph.v_top},     {x0, y1, 0.0f, color, glyph.u_left, glyph.v_bottom},
        {x1, y1, 0.0f, color, glyph.u_right, glyph.v_bottom}, {x1, y1, 0.0f, color, glyph.u_right, glyph.v_bottom},
        {x1, y0, 0.0f, color, glyph.u_right, glyph.v_top},    {x0, y0, 0.0f, color, glyph.u_left, glyph.v_top},
    };
    for (const screen_glyph_vertex& v : quad)
        batch.glyph_vertices.push_back(v);
    // Glyph vertices do not pass through push, so they are counted here; has_room relies on the
    // total.
    vertex_count_ += 6;
}

void c_screen_draw_list::add_circle(const mm_vec2& center, float radius, uint32_t segments, const mm_color8& color)
{
    std::vector<mm_vec2> points;
    circle_points(center, radius, segments, true, points);
    // Room is asked for the whole outline, so add_line's own check cannot fail halfway round.
    // Fewer than two points means that segments was 0.
    if (points.size() < 2 || !has_room(uint32_t(points.size() - 1) * 2))
        return;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        add_line(points[i], points[i + 1], color);
}

void c_screen_draw_list::add_circle_filled(const mm_vec2& center, float radius, uint32_t segments,
                                           const mm_color8& color)
{
    std::vector<mm_vec2> points;
    circle_points(center, radius, segments, false, points);
    if (points.size() < 2 || !has_room(uint32_t(points.size() - 1) * 3))
        return;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        add_triangle_filled(center, points[i + 1], points[i], color);
}

void c_screen_draw_list::add_rect(float x0, float x1, float y0, float y1, const mm_color8& color)
{
    // Two vertices for each of four sides. Without this check, a list with room for four more
    // would get only two sides.
    if (!has_room(8))
        return;
    add_line({x0, y0}, {x1, y0}, color);
    add_line({x1, y0}, {x1, y1}, color);
    add_line({x1, y1}, {x0, y1}, color);
    add_line({x0, y1}, {x0, y0}, color);
}

void c_screen_draw_list::add_rect_filled(float x0, float x1, float y0, float y1, const mm_color8& color)
{
    if (!has_room(6))
        return;
    add_triangle_filled({x0, y0}, {x1, y0}, {x1, y1}, color);
    add_triangle_filled({x0, y0}, {x1, y1}, {x0, y1}, color);
}
