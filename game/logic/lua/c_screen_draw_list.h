#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class mm_font;
struct mm_glyph;

enum e_screen_draw_batch_kind : uint32_t
{
    screen_draw_batch_lines = 1,
    screen_draw_batch_triangles = 2,
    screen_draw_batch_glyphs = 3,
    screen_draw_batch_map = 4,
    screen_draw_batch_clear = 5,
};

// The GPU reads it with a 16-byte stride: position at byte 0, colour at byte 12.
struct screen_vertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    mm_color8 color;
};
static_assert(sizeof(screen_vertex) == 16);

// The GPU reads it with a 24-byte stride: position at 0, colour at 12, texture coordinate at 16.
struct screen_glyph_vertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    mm_color8 color;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(screen_glyph_vertex) == 24);

// One draw call of a monitor's replay.
class c_screen_draw_batch
{
public:
    uint32_t kind = screen_draw_batch_lines; // e_screen_draw_batch_kind
    // Kinds 1 and 2.
    mm_queue<screen_vertex> vertices;
    // Kind 3.
    mm_queue<screen_glyph_vertex> glyph_vertices;
    // Kinds 4 and 5.
    mm_color8 color{255, 255, 255, 255};
};

// The drawing commands of one monitor for one frame, in pixels of the monitor, y down from
// the top-left corner. Every batch fits the replay's 4096-vertex upload buffers. The list
// is filled by scripts outside their memory cap, so it holds at most max_vertices: a shape
// that would pass that adds nothing, and the text builders stop there. Their work is
// bounded within one call too, where no script time limit reaches: they lay out at most
// max_text_bytes of a text and stop at a deadline on the get_time_ns clock (0: none).
class c_screen_draw_list
{
public:
    static constexpr uint32_t max_batch_vertices = 4095;
    static constexpr uint32_t max_vertices = 1u << 20;
    // Text calls lay out at most this much of their text: far more than a monitor shows,
    // and little enough that one call ends well within a script's time limit.
    static constexpr uint32_t max_text_bytes = 16u << 10;
    // How many bytes of a text are laid out between looks at the clock.
    static constexpr uint32_t text_bytes_between_clock_reads = 256;

    mm_queue_owned<c_screen_draw_batch> batches;

    // Vertices in all batches.
    uint32_t vertex_count() const { return vertex_count_; }

    c_screen_draw_batch& begin_batch(uint32_t kind);
    // The last batch when it is of `kind`, else null.
    c_screen_draw_batch* last_batch_of(uint32_t kind);

    void add_line(const mm_vec2& a, const mm_vec2& b, const mm_color8& color);
    void add_triangle_filled(const mm_vec2& a, const mm_vec2& b, const mm_vec2& c, const mm_color8& color);
    // The glyph's quad as two triangles at its offsets from `position`.
    void add_glyph(const mm_vec2& position, const mm_glyph& glyph, const mm_color8& color);
    // Points at angles 0, s, 2s, ... (s = 2pi / segments, summed in single precision) while
    // they stay within 2pi, closed with the first point.
    void add_circle(const mm_vec2& center, float radius, uint32_t segments, const mm_color8& color);
    // The same fan, with points while the angle stays below 2pi.
    void add_circle_filled(const mm_vec2& center, float radius, uint32_t segments, const mm_color8& color);
    void add_rect(float x0, float x1, float y0, float y1, const mm_color8& color);
    void add_rect_filled(float x0, float x1, float y0, float y1, const mm_color8& color);
    // Byte by byte on a grid of 5-pixel cells and 6-pixel lines.
    void add_text(const mm_font& font, const mm_vec2& position, const mm_string& text, const mm_color8& color,
                  uint64_t deadline_ns = 0);
    // Wrapped at `width` and placed in the box by `anchor` (0 to 8: column anchor mod 3,
    // row anchor / 3); glyphs spaced by their advances.
    void add_text_box(float width, const mm_font& font, const mm_vec2& position, float height, uint32_t anchor,
                      const mm_string& text, const mm_color8& color, uint64_t deadline_ns = 0);

private:
    bool has_room(uint32_t vertices) const { return vertices <= max_vertices - vertex_count_; }
    // The batch to append `vertices` to: the last one when it is of the kind and has room.
    c_screen_draw_batch& batch_for(uint32_t kind, uint32_t vertices);
    void push(c_screen_draw_batch& batch, const mm_vec2& p, const mm_color8& color);

    uint32_t vertex_count_ = 0;
};
