#include "engine/templates/mm_vertex_formats.h"
#include "engine/ui/text/mm_rich_text.h"

#include "metrics_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// A layout 1 unit wide and high (top-left anchor) on the metrics font: an advance is 0.1,
// a line 0.2, and the column starts at x = -0.5, the first line's top at y = 0.5.
class rich_text : public testing::Test
{
protected:
    void SetUp() override
    {
        make_metrics_font(font);
        layout.setup(0.01f, 1.0f, &font, 1.0f, 0, 1.0f, 4);
    }

    void lay_out(const std::string& text)
    {
        layout.shape(mm_string(text.c_str()), glyphs);
        layout.break_lines(glyphs, lines);
        layout.emit_quads(chunks, glyphs, lines);
    }

    // The text of each line, with its wrap flag as a leading "~".
    std::vector<std::string> line_texts() const
    {
        std::vector<std::string> out;
        for (const mm_rich_text_line& line : lines)
        {
            std::string s = line.wrapped ? "~" : "";
            for (uint32_t k = line.first; k < line.first + line.count; ++k)
                s += char(glyphs[k].code_point);
            out.push_back(s);
        }
        return out;
    }

    mm_font font;
    mm_rich_text layout;
    std::vector<mm_rich_text_glyph> glyphs;
    std::vector<mm_rich_text_line> lines;
    std::vector<mm_rich_text_chunk> chunks;
};

TEST_F(rich_text, an_empty_text_has_no_lines)
{
    lay_out("");
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(chunks.empty());
    EXPECT_EQ(layout.measured_height, 0.0f);
    EXPECT_EQ(layout.index_at_point({0.3f, -0.2f}, glyphs, lines), 0u);
    const mm_vec2 p = layout.position_of_index(0, glyphs, lines);
    EXPECT_FLOAT_EQ(p.x, -0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(rich_text, the_caret_stands_on_the_empty_line_after_a_final_newline)
{
    lay_out("ab\n");
    ASSERT_EQ(line_texts(), (std::vector<std::string>{"ab\n", ""}));
    const mm_vec2 end = layout.position_of_index(3, glyphs, lines);
    EXPECT_FLOAT_EQ(end.x, -0.5f);
    EXPECT_FLOAT_EQ(end.y, layout.line_y(1));
    EXPECT_EQ(layout.index_at_point({0.4f, layout.line_y(1)}, glyphs, lines), 3u);
    // On the first line the caret stops before the newline.
    EXPECT_EQ(layout.index_at_point({0.4f, layout.line_y(0)}, glyphs, lines), 2u);
    EXPECT_FLOAT_EQ(layout.measured_height, 0.4f);
}

TEST_F(rich_text, tabs_missing_glyphs_and_kerning)
{
    lay_out("\tA@V");
    // "@" has no glyph: no record, but "V" still counts it.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].glyph, &layout.tab_glyph);
    EXPECT_EQ(glyphs[2].char_index, 3u);
    EXPECT_EQ(glyphs[2].kerning, -2);
    // The tab is four spaces; "V" kerns back by 0.02 from the end of "A".
    EXPECT_FLOAT_EQ(layout.position_of_index(1, glyphs, lines).x, -0.5f + 0.4f);
    EXPECT_NEAR(layout.position_of_index(3, glyphs, lines).x, -0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(lines[0].width, 0.6f);
}

TEST_F(rich_text, markup_selects_sixteen_entries)
{
    layout.markup_enabled = true;
    lay_out("<12>a<20>b<<c<99999999999999999999>d");
    // "<<" draws the second "<"; an endless number selects entry 0.
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[0].color, &layout.colors[12]);
    EXPECT_EQ(glyphs[1].color, &layout.colors[0]);
    EXPECT_EQ(glyphs[2].code_point, uint32_t('<'));
    EXPECT_EQ(glyphs[2].char_index, 11u);
    EXPECT_EQ(glyphs[4].code_point, uint32_t('d'));
    EXPECT_EQ(glyphs[4].color, &layout.colors[0]);
}

TEST_F(rich_text, wrapping_moves_words_and_cuts_long_ones)
{
    layout.setup(0.01f, 0.45f, &font, 1.0f, 0, 1.0f, 4);
    lay_out("ab cd\nabcdefghij");
    EXPECT_EQ(line_texts(), (std::vector<std::string>{"ab ", "~cd\n", "abcd", "~efgh", "~ij"}));
    // Every char index maps to a position and back, wrap points included.
    for (uint32_t c = 0; c <= 16; ++c)
    {
        const mm_vec2 p = layout.position_of_index(c, glyphs, lines);
        EXPECT_EQ(layout.index_at_point({p.x + 0.001f, p.y}, glyphs, lines), c) << "char " << c;
    }
}

TEST_F(rich_text, quads_carry_entry_colours_and_italic_slant)
{
    layout.colors[0] = {{10, 20, 30, 255}, 1};
    lay_out("a");
    ASSERT_EQ(chunks.size(), 1u);
    mm_vf_pos_uv_clr v[4];
    std::memcpy(v, chunks[0].vertices.data, sizeof(v));
    EXPECT_EQ(v[0].color, math_color8_to_u32(mm_color8{10, 20, 30, 255}));
    // Top corners sit 0.02 below the line top (y offset 2), bottom corners 0.16 lower.
    EXPECT_FLOAT_EQ(v[1].y, 0.48f);
    EXPECT_FLOAT_EQ(v[0].y, 0.32f);
    EXPECT_FLOAT_EQ(v[1].x, -0.49f + 0.3f * -0.02f);
    EXPECT_FLOAT_EQ(v[0].x, -0.49f + 0.3f * -0.18f);
}

TEST_F(rich_text, long_texts_are_emitted_in_chunks_of_16384_glyphs)
{
    lay_out(std::string(20000, 'x'));
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].vertex_count, 4u * 16384u);
    EXPECT_EQ(chunks[1].vertex_count, 4u * 3616u);
    EXPECT_EQ(chunks[1].index_count, 6u * 3616u);
    uint16_t first[3];
    std::memcpy(first, chunks[1].indices.data, sizeof(first));
    EXPECT_EQ(first[0], 1u);
    EXPECT_EQ(first[1], 0u);
    EXPECT_EQ(first[2], 3u);
}

TEST_F(rich_text, malformed_utf8_shapes_cleanly)
{
    const char* cases[] = {
        "\x80", "\xC3", "a\xE2\x82", "\xF0\x9F\x98", "\xFF\xFF\xFF\xFF\xFF", "\xC3\xA9\x80\x80x",
        "<\xE2\x82<", "\xF4\x90\x80\x80\n\t", "x\xE0",
    };
    layout.markup_enabled = true;
    for (const char* text : cases)
    {
        lay_out(text);
        uint32_t previous = 0;
        for (uint32_t k = 0; k < glyphs.size(); ++k)
        {
            ASSERT_NE(glyphs[k].glyph, nullptr);
            if (k > 0)
            {
                EXPECT_GT(glyphs[k].char_index, previous) << "in case " << text;
            }
            previous = glyphs[k].char_index;
        }
        const mm_vec2 p = layout.position_of_index(99, glyphs, lines);
        EXPECT_LE(layout.index_at_point(p, glyphs, lines), uint32_t(std::strlen(text)));
    }
}

} // namespace
