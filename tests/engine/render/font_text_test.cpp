/*
 * Checks how mm_font_text turns a UTF-8 string into textured quads, using a made-up font whose
 * round numbers let positions be worked out by hand. The steps run in a fixed order on one layout:
 * shape fills its entries from the characters and style tags, break_lines groups the entries into
 * lines, and emit_quads places a quad for each drawn entry. build_geometry_data and set_text are
 * tested on top of that, as vertex and index bytes and as geometry queued in a resource manager.
 * The fixture's helpers run the first steps and leave their result in the shared layout, which
 * some tests then read directly.
 */
#include "engine/render/mm_font_text.h"
#include "engine/render/mm_resource_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Every printable ASCII character 30 texels wide, with a box of 20 x 40 and offsets
// (2, 10); "A" followed by "V" kerns by -6.
mm_font make_font()
{
    mm_font font;
    font.line_height = 50;
    font.base = 40;
    // Code points are appended in rising order, the order a font loaded from a descriptor also
    // has.
    for (uint32_t c = 32; c < 127; ++c)
    {
        mm_glyph* g = font.glyphs.push_back_slot();
        *g = mm_glyph();
        g->code_point = c;
        g->width = 20;
        g->height = 40;
        g->x_offset = 2;
        g->y_offset = 10;
        g->x_advance = 30;
        g->u_left = 0.25f;
        g->u_right = 0.5f;
        g->v_bottom = 0.125f;
        g->v_top = 0.375f;
    }
    // The key packs the first character into the high 16 bits and the second into the low 16.
    font.kernings.push_back({uint32_t('A') << 16 | 'V', -6});
    return font;
}

// One line as the tests compare it: its characters, and its width as a sum of advances.
struct laid_line
{
    std::string text;
    float width;
};

// googletest builds a new fixture for each test, so styles, anchors and box sizes changed in one
// test do not reach the next. Within a test they persist from call to call, and so does the
// measured size.
class font_text : public testing::Test
{
protected:
    void SetUp() override
    {
        text.font = &font;
        text.box_width = 100.0f;
        text.box_height = 200.0f;
    }

    std::vector<laid_line> lines_of(const char* utf8)
    {
        text.shape(mm_string(utf8), layout);
        text.break_lines(layout);
        std::vector<laid_line> out;
        for (const mm_font_text_line& line : layout.lines)
        {
            laid_line l{"", line.width};
            // Narrowing the code point to char is enough here because the strings given to this
            // helper are plain ASCII.
            for (uint32_t e = line.first; e < line.first + line.count; ++e)
                l.text.push_back(char(layout.entries.get(e).code_point));
            out.push_back(l);
        }
        return out;
    }

    std::vector<mm_font_quad> quads_of(const char* utf8)
    {
        text.shape(mm_string(utf8), layout);
        text.break_lines(layout);
        std::vector<mm_font_quad> out;
        text.emit_quads(layout, [&](uint32_t k, const mm_font_quad& q) {
            // The callback's index must count up from 0 without gaps, since it tells a writer
            // which quad slot to fill.
            EXPECT_EQ(k, out.size());
            out.push_back(q);
        });
        return out;
    }

    mm_font font = make_font();
    mm_font_text text;
    mm_font_text_layout layout;
};

} // namespace

TEST_F(font_text, lines_break_at_spaces_and_move_the_word_being_written_down)
{
    struct case_t
    {
        const char* text;
        std::vector<laid_line> lines;
    };
    // The box is 100 wide and a glyph advances 30, so the fourth glyph of a line, reaching 120, is
    // the one that overflows. In "ab cde" that is "c": the line is cut after the space at 90 and
    // "c" starts the next one. A closing newline adds no empty line, while one between two
    // newlines is kept with width 0.
    const case_t cases[] = {
        // The space stays at the end of the first line.
        {"aaa bbb", {{"aaa ", 120.0f}, {"bbb", 90.0f}}},
        // "c" overflows and goes down with the word it starts.
        {"ab cde", {{"ab ", 90.0f}, {"cde", 90.0f}}},
        {"ab cdefgh", {{"ab ", 90.0f}, {"cdef", 120.0f}, {"gh", 60.0f}}},
        // A word wider than the box breaks after the glyph that overflowed.
        {"abcdef", {{"abcd", 120.0f}, {"ef", 60.0f}}},
        {"a\n\nb", {{"a", 30.0f}, {"", 0.0f}, {"b", 30.0f}}},
        {"ab\n", {{"ab", 60.0f}}},
        {"", {}},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<laid_line> got = lines_of(c.text);
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(got[i].text, c.lines[i].text) << "line " << i;
            EXPECT_EQ(got[i].width, c.lines[i].width) << "line " << i;
        }
    }

    // Run for the layout it leaves behind. Three letters and the space precede the second line, so
    // its first character is number 4.
    lines_of("aaa bbb");
    EXPECT_EQ(layout.visible, 7u);
    EXPECT_EQ(layout.lines.get(1).first_character, 4u);
}

TEST_F(font_text, markup_selects_styles_and_stray_brackets_are_drawn)
{
    struct case_t
    {
        const char* text;
        const char* drawn;
        std::vector<int> styles;
    };
    // A tag's number may have spaces around it or other characters after it: "< 2 >" and "<2x>"
    // both select style 2. An index out of range, a negative one or an empty tag selects style 0,
    // even when another style was active before. A tag that the text ends inside draws nothing.
    const case_t cases[] = {
        {"<1>AB<0>C", "ABC", {1, 1, 0}},
        {"<9>A<3>B< 2 >C<-1>D<2x>E<>F", "ABCDEF", {0, 3, 2, 0, 2, 0}},
        {"A<1", "A", {0}},
        // The second "<" cancels the first and is drawn, and so is what follows it.
        {"<1>A<<2>B", "A<2>B", {1, 1, 1, 1, 1}},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.text);
        text.shape(mm_string(c.text), layout);
        std::string drawn;
        std::vector<int> styles;
        for (const mm_font_text_glyph& e : layout.entries)
        {
            drawn.push_back(char(e.code_point));
            // An entry points at its style inside the text's own array, so subtracting the array's
            // start gives the index.
            styles.push_back(int(e.style - text.styles));
        }
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(styles, c.styles);
    }

    // Characters the font lacks get no entry but still count; tags do not.
    text.shape(mm_string("<1>a\xC3\xA9" "b"), layout);
    // The two-byte character takes index 1 without an entry, so "b" is entry 1 but character 2.
    // The literal is split before "b" because "b" is a hex digit and would otherwise be read as
    // part of the escape.
    ASSERT_EQ(layout.entries.size(), 2u);
    EXPECT_EQ(layout.entries.get(1).character_index, 2u);
    EXPECT_EQ(layout.character_count, 3u);
    // Kerning restarts after a tag.
    text.shape(mm_string("AV<0>AV"), layout);
    EXPECT_EQ(layout.entries.get(1).kerning, -6);
    EXPECT_EQ(layout.entries.get(2).kerning, 0);
}

TEST_F(font_text, quads_follow_the_anchor_kerning_and_lean_in_italic)
{
    // The box is centred on the origin, so its 100 x 200 spans -50 to 50 and -100 to 100. Corner 0
    // is bottom left, 1 top left, and 2 lies on the right edge.
    text.anchor = 0;
    std::vector<mm_font_quad> q = quads_of("AV");
    ASSERT_EQ(q.size(), 2u);
    // Top-left anchor: the pen starts at -50 and the line's top at 100.
    EXPECT_EQ(q[0].x[0], -48.0f);
    EXPECT_EQ(q[0].x[2], -28.0f);
    EXPECT_EQ(q[0].y[0], 50.0f);
    EXPECT_EQ(q[0].y[1], 90.0f);
    // Kerning is stored with the second glyph of a pair and moves the pen before that glyph is
    // placed.
    EXPECT_EQ(q[1].x[0], -50.0f + 30.0f - 6.0f + 2.0f);
    EXPECT_EQ(q[0].u[0], 0.25f);
    EXPECT_EQ(q[0].v[0], 0.125f);
    EXPECT_EQ(q[0].v[1], 0.375f);
    EXPECT_EQ(q[0].colour, 0xffffffffu);
    // The width is the plain sum of advances, 30 + 30; the kerning of -6 moves the second quad but
    // does not enter the measure.
    EXPECT_EQ(text.measured_width, 60.0f);
    EXPECT_EQ(text.measured_height, 50.0f);

    // Centre anchor, scale 2, two lines: each centred on its own width.
    text.anchor = 4;
    text.scale = 2.0f;
    text.line_spacing = 1.5f;
    q = quads_of("a\nbc");
    ASSERT_EQ(q.size(), 3u);
    // The last line counts its height once without spacing: (1.5 + 1) x 50 x 2 = 250, so the
    // block's top is at 125. The second line starts 1.5 x 50 x 2 = 150 lower, and glyph offsets
    // double with the scale.
    EXPECT_EQ(text.measured_height, (1.5f + 1.0f) * 50.0f * 2.0f);
    EXPECT_EQ(q[0].x[0], -30.0f + 4.0f);
    EXPECT_EQ(q[0].y[1], 125.0f - 20.0f);
    EXPECT_EQ(q[1].x[0], -60.0f + 4.0f);
    EXPECT_EQ(q[1].y[1], 125.0f - 150.0f - 20.0f);

    // Bottom-right anchor.
    text.anchor = 8;
    text.scale = 1.0f;
    text.line_spacing = 1.0f;
    q = quads_of("ab");
    // The line's 60 end at the box's right edge, so the pen starts at -10. The 50 high block
    // stands on the box's bottom at -100, which puts its top at -50 and the glyph's top edge at
    // -60.
    EXPECT_EQ(q[0].x[0], 50.0f - 60.0f + 2.0f);
    EXPECT_EQ(q[0].y[1], 50.0f - 100.0f - 10.0f);

    // Italic: each corner moves by 0.3 x its height below the line's top, so the bottom
    // edge lies 0.3 x the glyph's height left of the top edge.
    text.anchor = 0;
    text.set_style(2, mm_color8{10, 20, 30, 40}, true);
    q = quads_of("<2>a");
    ASSERT_EQ(q.size(), 1u);
    // The colour word holds red in the lowest byte and alpha in the highest: 10, 20, 30, 40 are
    // 0x0a, 0x14, 0x1e, 0x28.
    EXPECT_EQ(q[0].colour, 0x281e140au);
    EXPECT_FLOAT_EQ(q[0].x[1], -48.0f + 0.3f * -10.0f);
    EXPECT_FLOAT_EQ(q[0].x[0], -48.0f + 0.3f * -50.0f);
    EXPECT_FLOAT_EQ(q[0].x[1] - q[0].x[0], 0.3f * 40.0f);
}

TEST_F(font_text, text_without_drawn_glyphs_keeps_the_measured_size)
{
    // Sets the size that the strings below must leave alone: three advances of 30 and one line of
    // 50. The strings are empty, a character the font lacks, a lone tag, and newlines only.
    quads_of("abc");
    EXPECT_EQ(text.measured_width, 90.0f);
    for (const char* nothing : {"", "\xE4\xB8\xAD", "<1>", "\n\n"})
    {
        SCOPED_TRACE(nothing);
        EXPECT_TRUE(quads_of(nothing).empty());
        EXPECT_EQ(text.measured_width, 90.0f);
        EXPECT_EQ(text.measured_height, 50.0f);
    }
    mm_font_text fontless;
    fontless.shape(mm_string("abc"), layout);
    EXPECT_TRUE(layout.entries.empty());
}

TEST_F(font_text, any_bytes_lay_out_within_the_entries_and_long_text_is_cut)
{
    // Explicit lengths keep the zero byte in the fifth case, where building from a C string would
    // stop.
    const std::string cases[] = {
        std::string("\x80\x80\x80\xBF", 4),          // continuation bytes alone
        std::string("a\xE2\x82", 3),                 // a sequence cut off by the end
        std::string("\xF0\x9F\x98", 3),
        std::string("\xFF\xFE\xFD\xF8\x88\x80\x80\x80\x80", 9),
        std::string("\xC0\xAF<\xC0\xBE>1\x00 b", 10), // overlong forms, a zero byte
        std::string("\xED\xA0\x80\xED\xB0\x80", 6),  // encoded surrogates
    };
    for (const std::string& bytes : cases)
    {
        mm_string s;
        // Copied byte by byte so that a zero byte gets into the string as well.
        for (char c : bytes)
            s.push_back(c);
        text.shape(s, layout);
        uint32_t code_points = layout.entries.size();
        // An entry uses up at least one byte, so malformed input can never give more entries than
        // the string has bytes.
        EXPECT_LE(code_points, s.length);
        text.break_lines(layout);
        uint32_t quads = 0;
        text.emit_quads(layout, [&](uint32_t, const mm_font_quad&) { ++quads; });
        // quad_count must agree with what emit_quads really hands out, as the two together decide
        // how much is allocated and how much is written.
        EXPECT_EQ(quads, mm_font_text::quad_count(layout));
    }

    // Past the 16-bit index range the text is cut at the last quad that fits.
    std::string many(mm_font_text::max_quads + 100, 'x');
    // A very wide box keeps the whole text on one line. The layout still counts all the characters
    // as visible; the cut comes when quads are emitted.
    text.box_width = 1.0e9f;
    std::vector<mm_font_quad> q = quads_of(many.c_str());
    EXPECT_EQ(layout.visible, mm_font_text::max_quads + 100);
    EXPECT_EQ(q.size(), mm_font_text::max_quads);
}

TEST_F(font_text, geometry_records_hold_the_quads_as_textured_coloured_vertices)
{
    text.set_style(1, mm_color8{1, 2, 3, 4}, false);
    mm_geometry_data<24> data(0, 0);
    text.build_geometry_data(mm_string("a<1>b"), data);
    ASSERT_EQ(data.vertex_count, 8u);
    ASSERT_EQ(data.index_count, 12u);
    // Sizes are in bytes: 8 vertices of 24, and 12 indices of 2.
    ASSERT_EQ(data.vertices.size, 8u * 24u);
    ASSERT_EQ(data.indices.size, 24u);
    // A quad's corners go round its outline, and its two triangles share the diagonal from corner
    // 1 to corner 3. The second quad repeats the pattern with 4 added.
    const uint16_t expected_indices[12] = {1, 0, 3, 3, 2, 1, 5, 4, 7, 7, 6, 5};
    EXPECT_EQ(std::memcmp(data.indices.data, expected_indices, sizeof expected_indices), 0);

    // The second quad's top-left corner: position, colour word, then texture coordinates.
    float position[3];
    uint32_t colour = 0;
    float uv[2];
    // Vertex 5 is corner 1 of the second quad. The fields are copied out with memcpy because the
    // block is raw bytes, not an array of a vertex type.
    const uint8_t* vertex = data.vertices.data + 5 * 24;
    std::memcpy(position, vertex, 12);
    std::memcpy(&colour, vertex + 12, 4);
    std::memcpy(uv, vertex + 16, 8);
    EXPECT_EQ(position[0], -50.0f + 30.0f + 2.0f);
    EXPECT_EQ(position[1], 90.0f);
    EXPECT_EQ(position[2], 0.0f);
    EXPECT_EQ(colour, 0x04030201u);
    EXPECT_EQ(uv[0], 0.25f);
    EXPECT_EQ(uv[1], 0.375f);

    // Blocks of an unchanged size are reused.
    const uint8_t* vertices_before = data.vertices.data;
    // "cd" makes two quads like the text before it, so the block sizes match and the pointer must
    // stay the same.
    text.build_geometry_data(mm_string("cd"), data);
    EXPECT_EQ(data.vertices.data, vertices_before);
    text.build_geometry_data(mm_string(""), data);
    EXPECT_EQ(data.vertex_count, 0u);
    EXPECT_EQ(data.vertices.size, 0u);
}

TEST_F(font_text, each_text_replaces_the_geometry_and_one_without_glyphs_leaves_none)
{
    mm_resource_manager manager;
    text.set_text(manager, mm_string("abc"));
    ASSERT_NE(text.geometry, nullptr);
    EXPECT_EQ(text.geometry->pending_vertex_count, 12u);
    EXPECT_EQ(text.geometry->pending_vertex_stride, 24u);
    EXPECT_EQ(text.geometry->pending_index_count, 18u);
    EXPECT_EQ(text.geometry->pending_vertices.size, 12u * 24u);
    EXPECT_EQ(manager.geometry.pending.count, 1u);
    EXPECT_TRUE(manager.geometry.update_list.contains(text.geometry));

    text.set_text(manager, mm_string("de"));
    // The first geometry was still waiting to be created. Replacing it has to take it off the
    // pending list, or the count would be 2.
    EXPECT_EQ(manager.geometry.pending.count, 1u);
    EXPECT_EQ(text.geometry->pending_vertex_count, 8u);

    text.set_text(manager, mm_string("\xE4\xB8\xAD"));
    EXPECT_EQ(text.geometry, nullptr);
    EXPECT_EQ(manager.geometry.pending.count, 0u);
    // Still the width of "de", two advances of 30: a text without glyphs drops the geometry but
    // not the measure.
    EXPECT_EQ(text.measured_width, 60.0f);
}
