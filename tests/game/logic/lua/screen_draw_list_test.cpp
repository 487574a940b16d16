/*
 * Checks how shapes and text turn into vertices in the batches of a draw list, and how a video
 * value carries its chain of scripts. The list tests mostly make the calls by hand, with a tiny
 * font whose positions can be worked out on paper, and read the batches back in drawing order. One
 * test lets Lua scripts draw through the test host until their time limit stops them. Two bounds
 * recur: the vertices in one batch and those in the whole list. The video tests use no list and
 * cover appending, copying, moving and clearing.
 */
#include "engine/foundation/system/mm_clock.h"
#include "engine/render/mm_font.h"
#include "game/logic/lua/c_screen_draw_list.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_video.h"

#include "support/microprocessor_script_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

namespace
{

const mm_color8 white{255, 255, 255, 255};

// Glyphs for "A", "B" and the space, each 4 x 5 with its own offsets, advancing 5.
mm_font grid_font()
{
    mm_font font;
    const uint32_t codes[] = {' ', 'A', 'B'};
    for (uint32_t c : codes)
    {
        mm_glyph g;
        g.code_point = c;
        // The space has no area but still advances the pen, and the text tests count it as a full
        // glyph of six vertices.
        g.width = c == ' ' ? 0 : 4;
        g.height = c == ' ' ? 0 : 5;
        g.x_offset = 0;
        // Pushes glyphs one pixel down, so each expected y below is one more than the line's own
        // y.
        g.y_offset = 1;
        g.x_advance = 5;
        g.u_left = 0.25f;
        g.u_right = 0.5f;
        // V grows upwards: the top edge has the larger value.
        g.v_top = 1.0f;
        g.v_bottom = 0.75f;
        font.glyphs.push_back(g);
    }
    return font;
}

} // namespace

TEST(screen_draw_list, batches_open_when_the_next_shape_would_pass_4095_vertices)
{
    struct row
    {
        uint32_t kind;
        // The most whole shapes that fit in 4095 vertices: 2047 lines of 2 make 4094, 1365
        // triangles of 3 make 4095, 682 glyphs of 6 make 4092. A 683rd glyph would need 4098.
        uint32_t per_batch;
    } rows[] = {{screen_draw_batch_lines, 2047}, {screen_draw_batch_triangles, 1365}, {screen_draw_batch_glyphs, 682}};
    const mm_font font = grid_font();
    const mm_glyph& glyph = *font.find_glyph('A');
    for (const row& r : rows)
    {
        c_screen_draw_list list;
        // Goes one shape past the limit, so only the last pass may find a second batch. A shape is
        // never split between two batches.
        for (uint32_t i = 0; i < r.per_batch + 1; ++i)
        {
            if (r.kind == screen_draw_batch_lines)
                list.add_line({0, 0}, {1, 1}, white);
            else if (r.kind == screen_draw_batch_triangles)
                list.add_triangle_filled({0, 0}, {1, 1}, {0, 1}, white);
            else
                list.add_glyph({0, 0}, glyph, white);
            EXPECT_EQ(list.batches.size(), i < r.per_batch ? 1u : 2u) << r.kind << " shape " << i + 1;
        }
    }

    // A batch of another kind in between opens a new one.
    c_screen_draw_list list;
    list.add_line({0, 0}, {1, 1}, white);
    list.begin_batch(screen_draw_batch_clear);
    list.add_line({0, 0}, {1, 1}, white);
    EXPECT_EQ(list.batches.size(), 3u);
    // Entry 1 is the clear batch, which was given no colour: a new batch starts as opaque white.
    EXPECT_EQ(math_color8_to_u32(list.batches.get(1)->color), 0xFFFFFFFFu);
}

TEST(screen_draw_list, shapes_append_their_vertices_in_order)
{
    const mm_font font = grid_font();
    c_screen_draw_list list;
    const mm_color8 red{255, 0, 0, 255};
    // The arguments are left, right, top, bottom, not a corner and a size: x runs from 1 to 3 and
    // y from 2 to 4.
    list.add_rect(1, 3, 2, 4, red);
    list.add_rect_filled(1, 3, 2, 4, red);
    list.add_glyph({10, 20}, *font.find_glyph('A'), red);
    // Outline, fill and glyph are of different kinds, so each call opens its own batch.
    ASSERT_EQ(list.batches.size(), 3u);
    // Four separate lines, two vertices each, going round from the top left; every corner
    // therefore appears twice.
    const float rect[8][2] = {{1, 2}, {3, 2}, {3, 2}, {3, 4}, {3, 4}, {1, 4}, {1, 4}, {1, 2}};
    // Two triangles that share the diagonal from (1, 2) to (3, 4).
    const float fill[6][2] = {{1, 2}, {3, 2}, {3, 4}, {1, 2}, {3, 4}, {1, 4}};
    for (uint32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(list.batches.get(0)->vertices.get(i).x, rect[i][0]) << i;
        EXPECT_EQ(list.batches.get(0)->vertices.get(i).y, rect[i][1]) << i;
    }
    for (uint32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(list.batches.get(1)->vertices.get(i).x, fill[i][0]) << i;
        EXPECT_EQ(list.batches.get(1)->vertices.get(i).y, fill[i][1]) << i;
    }
    // x0 = 10, y0 = 21 (y offset 1), 4 x 5.
    const float quad[6][4] = {{10, 21, 0.25f, 1.0f}, {10, 26, 0.25f, 0.75f}, {14, 26, 0.5f, 0.75f},
                              {14, 26, 0.5f, 0.75f}, {14, 21, 0.5f, 1.0f},   {10, 21, 0.25f, 1.0f}};
    for (uint32_t i = 0; i < 6; ++i)
    {
        const screen_glyph_vertex& v = list.batches.get(2)->glyph_vertices.get(i);
        EXPECT_EQ(v.x, quad[i][0]) << i;
        EXPECT_EQ(v.y, quad[i][1]) << i;
        EXPECT_EQ(v.u, quad[i][2]) << i;
        EXPECT_EQ(v.v, quad[i][3]) << i;
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(math_color8_to_u32(v.color), math_color8_to_u32(red));
    }
}

// The expected counts are not simply the segment count. The angle is summed in floats, and
// rounding decides whether one more step fits before the full turn. With 15 segments the outline
// gets 16 lines and the fill 15 triangles, so a change to the arithmetic of either loop can show
// up here.
TEST(screen_draw_list, circle_point_counts_follow_the_single_precision_angle_sum)
{
    struct row
    {
        uint32_t segments;
        uint32_t lines;
        uint32_t triangles;
    } rows[] = {{8, 9, 9}, {10, 10, 10}, {15, 16, 15}};
    for (const row& r : rows)
    {
        c_screen_draw_list outline;
        outline.add_circle({50, 50}, 10, r.segments, white);
        c_screen_draw_list filled;
        filled.add_circle_filled({50, 50}, 10, r.segments, white);
        ASSERT_EQ(outline.batches.size(), 1u);
        ASSERT_EQ(filled.batches.size(), 1u);
        const mm_queue<screen_vertex>& lines = outline.batches.get(0)->vertices;
        EXPECT_EQ(lines.size(), 2 * r.lines) << r.segments;
        EXPECT_EQ(filled.batches.get(0)->vertices.size(), 3 * r.triangles) << r.segments;
        // Closed: the last line ends where the first began.
        EXPECT_EQ(lines.get(lines.size() - 1).x, lines.get(0).x);
        // The comparison is exact: an end point that differs from the start by a rounding error
        // would fail.
        EXPECT_EQ(lines.get(lines.size() - 1).y, lines.get(0).y);
        EXPECT_EQ(filled.batches.get(0)->vertices.get(0).x, 50.0f) << "fans start at the centre";
    }
}

TEST(screen_draw_list, text_runs_on_a_five_pixel_grid_and_six_pixel_lines)
{
    const mm_font font = grid_font();
    c_screen_draw_list list;
    // The pen starts at (2.5, 3.5). The first A lands at y 3.5 + 1 = 4.5; the line break returns x
    // to 2.5 and adds 6 to y, giving 10.5. From there each glyph, the space included, moves x by
    // 5.
    list.add_text(font, {2.5f, 3.5f}, mm_string("A\nB A\tA"), white);
    ASSERT_EQ(list.batches.size(), 1u);
    const mm_queue<screen_glyph_vertex>& v = list.batches.get(0)->glyph_vertices;
    // A; B one line down at the start column; a space glyph; A; the tab takes no room; A.
    ASSERT_EQ(v.size(), 5u * 6u);
    const float starts[5][2] = {{2.5f, 4.5f}, {2.5f, 10.5f}, {7.5f, 10.5f}, {12.5f, 10.5f}, {17.5f, 10.5f}};
    for (uint32_t g = 0; g < 5; ++g)
    {
        // The first of a glyph's six vertices is its top left corner.
        EXPECT_EQ(v.get(g * 6).x, starts[g][0]) << g;
        EXPECT_EQ(v.get(g * 6).y, starts[g][1]) << g;
    }

    c_screen_draw_list none;
    // A tab, a line break and a character the font lacks yield no vertices, and no empty batch may
    // be left behind either.
    none.add_text(font, {0, 0}, mm_string("\t\n?"), white);
    none.add_text(font, {0, 0}, mm_string(""), white);
    EXPECT_TRUE(none.batches.empty());
}

TEST(screen_draw_list, text_boxes_align_lines_by_the_fixed_cell_and_space_glyphs_by_advance)
{
    const mm_font font = grid_font();
    struct row
    {
        // The anchor is three times the row plus the column: 4 is middle row, centre column, and 8
        // is bottom row, right column.
        uint32_t anchor;
        float first_x;
        float first_y;
    } rows[] = {
        // Box at (10, 20), 40 x 30: centre (30, 35). "AB" is 9 pixels wide; two lines are 11 tall;
        // glyphs sit at a whole pixel - 0.5, and these one pixel lower by their y offset.
        {0, 9.5f, 20.5f},   // left, top: x = -20, y = 0 - 15
        {1, 24.5f, 20.5f},  // centred: x = -4.5
        {2, 40.5f, 20.5f},  // right: x = 20 - 9
        {4, 24.5f, 29.5f},  // middle: y = -5.5
        {8, 40.5f, 39.5f},  // bottom right: y = 15 - 11
        {9, 29.5f, 35.5f},  // past 8: no offsets
    };
    for (const row& r : rows)
    {
        c_screen_draw_list list;
        // The width comes before the position and the height after it. For anchor 1 the first line
        // starts at 30 - 4.5 = 25.5, which drops to the whole pixel 25 and then to 24.5.
        list.add_text_box(40, font, {10, 20}, 30, r.anchor, mm_string("AB\nA"), white);
        ASSERT_EQ(list.batches.size(), 1u);
        const mm_queue<screen_glyph_vertex>& v = list.batches.get(0)->glyph_vertices;
        ASSERT_EQ(v.size(), 3u * 6u) << r.anchor;
        EXPECT_EQ(v.get(0).x, r.first_x) << r.anchor;
        EXPECT_EQ(v.get(0).y, r.first_y) << r.anchor;
        // Vertex 6 begins the B, one advance to the right of the A.
        EXPECT_EQ(v.get(6).x, r.first_x + 5.0f) << r.anchor;
        if (r.anchor <= 8)
        {
            // Vertex 12 begins the second line, six pixels down. For anchor 9 only the first line
            // is checked.
            EXPECT_EQ(v.get(12).y, r.first_y + 6.0f) << r.anchor;
        }
    }
}

TEST(screen_draw_list, the_list_stops_at_its_vertex_cap)
{
    const mm_font font = grid_font();
    c_screen_draw_list list;
    // As many letters as the list may hold vertices, so at six vertices each the text could never
    // fit whole.
    std::string huge(c_screen_draw_list::max_vertices, 'A');
    const mm_string huge_text(huge.c_str());
    // Each call lays out the start of the text; calls go on until the list is full.
    list.add_text(font, {0, 0}, huge_text, white);
    EXPECT_EQ(list.vertex_count(), 6u * c_screen_draw_list::max_text_bytes);
    for (int i = 0; i < 20; ++i)
        list.add_text(font, {0, 0}, huge_text, white);
    const uint32_t after_text = list.vertex_count();
    EXPECT_LE(after_text, c_screen_draw_list::max_vertices);
    // Fewer than six vertices are left, too few for another glyph: the list fills up as far as
    // whole glyphs allow.
    EXPECT_GT(after_text, c_screen_draw_list::max_vertices - 6);
    list.add_text_box(1000, font, {0, 0}, 1000, 0, mm_string(huge.c_str()), white);
    for (int i = 0; i < 10; ++i)
    {
        list.add_line({0, 0}, {1, 1}, white);
        list.add_rect(0, 1, 0, 1, white);
        list.add_circle({0, 0}, 5, 16, white);
    }
    // A line needs only two vertices and may still fit in the remainder, so just the upper bound
    // is checked here.
    EXPECT_LE(list.vertex_count(), c_screen_draw_list::max_vertices);
    uint32_t counted = 0;
    for (const c_screen_draw_batch* b : list.batches)
    {
        EXPECT_LE(b->vertices.size() + b->glyph_vertices.size(), c_screen_draw_list::max_batch_vertices);
        // Adding both queues works for every kind of batch, since the vertices of a shape lie in
        // just one of them.
        counted += b->vertices.size() + b->glyph_vertices.size();
    }
    EXPECT_EQ(counted, list.vertex_count());
}

TEST(screen_draw_list, text_calls_lay_out_nothing_more_once_their_deadline_has_passed)
{
    const mm_font font = grid_font();
    const mm_string text(std::string(1000, 'A').c_str());
    struct row
    {
        const char* name;
        // Zero means no deadline. Any other value is a time on the get_time_ns clock, so 1 has
        // long passed.
        uint64_t deadline_ns;
        uint32_t glyphs;
    } rows[] = {
        {"none", 0, 1000},
        {"far ahead", get_time_ns() + 3600ull * 1000000000ull, 1000},
        {"passed", 1, 0},
    };
    for (const row& r : rows)
    {
        c_screen_draw_list text_list;
        text_list.add_text(font, {0, 0}, text, white, r.deadline_ns);
        EXPECT_EQ(text_list.vertex_count(), 6 * r.glyphs) << r.name;
        c_screen_draw_list box_list;
        // 1000 letters of 5 pixels take 5000, so the text stays on one line in a box 100000 wide.
        box_list.add_text_box(100000, font, {0, 0}, 100, 0, text, white, r.deadline_ns);
        EXPECT_EQ(box_list.vertex_count(), 6 * r.glyphs) << r.name;
    }
}

TEST(screen_draw_list, scripts_that_draw_without_end_leave_the_list_at_its_cap)
{
    const mm_font font = grid_font();
    // None of these loops ends by itself; drawing returns only because the host stops the script.
    const char* const sources[] = {
        "function onDraw() while true do screen.drawLine(1, 2, 3, 4) end end",
        "function onDraw() local t = string.rep('A', 1 << 20) while true do screen.drawText(0, 0, t) end end",
        // A text a box call lays out whole each time: long enough to wrap many lines, short
        // enough that a loaded machine makes several calls within the time limit.
        "function onDraw() local t = string.rep('AB ', 1 << 12) while true do screen.drawTextBox(0, 0, 90, 60, t) end "
        "end",
    };
    for (const char* source : sources)
    {
        test_microprocessor_script s;
        ASSERT_TRUE(s.start(source)) << s.host.error_text.c_str();
        // Most of the list is filled beforehand, so reaching the cap does not depend on how
        // fast a loaded machine runs the script before its time limit.
        while (s.list.vertex_count() < c_screen_draw_list::max_vertices - 12000)
            s.list.add_line({0, 0}, {1, 1}, white);
        const auto start = std::chrono::steady_clock::now();
        s.draw(&font);
        // A generous bound that shows the draw call returns, not a measure of the script's time
        // limit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10000)) << source;
        EXPECT_LE(s.list.vertex_count(), c_screen_draw_list::max_vertices) << source;
        EXPECT_GT(s.list.vertex_count(), c_screen_draw_list::max_vertices - 6) << source;
    }
}

TEST(video_value, the_chain_appends_scripts_and_flags_a_repeat_or_a_33rd)
{
    c_microprocessor_lua_script scripts[33];
    c_vehicle_logic_data_video video;
    video.construct();
    for (uint32_t i = 0; i < 32; ++i)
        video.append_script(i + 100, &scripts[i]);
    EXPECT_EQ(video.script_count, 32u);
    EXPECT_EQ(video.feedback_loop, 0);
    // The last of the 32 entries, numbered 31 + 100.
    EXPECT_EQ(video.scripts[31].vehicle_id, 131u);
    video.append_script(7, &scripts[32]);
    // The 33rd script is dropped, not stored over an older entry; only the flag tells of it.
    EXPECT_EQ(video.script_count, 32u);
    EXPECT_EQ(video.feedback_loop, 1);

    c_vehicle_logic_data_video copy;
    copy.camera_vehicle_id = 5;
    copy.signal_strength = 0.5f;
    copy.assign(video);
    // Assigning replaces the whole value: the 5 set above gives way to the source's 0.
    EXPECT_EQ(copy.camera_vehicle_id, 0u);
    EXPECT_EQ(copy.scripts[31].script, &scripts[31]);
    EXPECT_EQ(copy.feedback_loop, 1);

    c_vehicle_logic_data_video repeat;
    repeat.append_script(1, &scripts[0]);
    repeat.append_script(2, &scripts[1]);
    repeat.append_script(1, &scripts[0]);
    // The repeated script is not stored a second time.
    EXPECT_EQ(repeat.script_count, 2u);
    EXPECT_EQ(repeat.feedback_loop, 1);
    repeat.clear();
    EXPECT_EQ(repeat.script_count, 0u);
    EXPECT_EQ(repeat.feedback_loop, 0);
    // Clearing also empties the entries, so no old script pointer can be read afterwards.
    EXPECT_EQ(repeat.scripts[0].script, nullptr);
}

// A value that never carried a script keeps no room for them; copies between values with
// and without scripts read as whole copies, and a copy does not share its source's entries.
TEST(video_value, copies_between_values_with_and_without_scripts_read_whole)
{
    c_microprocessor_lua_script scripts[2];
    c_vehicle_logic_data_video chained;
    chained.append_script(1, &scripts[0]);
    chained.append_script(2, &scripts[1]);

    c_vehicle_logic_data_video plain;
    plain.camera_vehicle_id = 9;
    // Entries can be read even when no script was ever appended; they give null.
    EXPECT_EQ(plain.scripts[31].script, nullptr);

    c_vehicle_logic_data_video target = chained;
    // The target held two scripts, and none of their pointers may survive the copy.
    target.assign(plain);
    EXPECT_EQ(target.camera_vehicle_id, 9u);
    EXPECT_EQ(target.script_count, 0u);
    for (uint32_t i = 0; i < c_vehicle_logic_data_video::max_scripts; ++i)
        EXPECT_EQ(target.scripts[i].script, nullptr) << i;

    target.assign(chained);
    // Emptying the source must leave the copy's entries alone.
    chained.clear();
    EXPECT_EQ(target.script_count, 2u);
    EXPECT_EQ(target.scripts[1].script, &scripts[1]);
    EXPECT_EQ(target.scripts[1].vehicle_id, 2u);

    c_vehicle_logic_data_video moved = std::move(target);
    EXPECT_EQ(moved.scripts[0].script, &scripts[0]);
    moved.append_script(3, &scripts[1]);
    // Script 1 was stored under vehicle 2 and comes back under vehicle 3: a repeat is recognised
    // by the script, not by the vehicle id.
    EXPECT_EQ(moved.feedback_loop, 1);
}
