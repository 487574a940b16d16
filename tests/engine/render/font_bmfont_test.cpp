/*
 * Loads small BMFont XML descriptors into an mm_font and checks the glyph and kerning tables that
 * come out. Each test first writes its descriptors with put under "system/" and then loads them by
 * bare name through mm_file_root_system. A font can take several descriptors in turn, and a glyph
 * it already holds wins over a later one with the same code point.
 */
#include "engine/render/mm_font.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <string>

using font_bmfont = test_data_files;

TEST_F(font_bmfont, descriptor_gives_sorted_glyphs_and_kerning_pairs)
{
    put("system/small.xml",
        "<?xml version=\"1.0\"?><font><info face=\"x\"/>"
        "<common lineHeight=\"14\" base=\"11\" scaleW=\"128\" scaleH=\"64\" pages=\"1\"/>"
        "<chars count=\"4\">"
        "<char id=\"66\" x=\"32\" y=\"16\" width=\"8\" height=\"12\" xoffset=\"1\" yoffset=\"-2\" xadvance=\"9\"/>"
        "<char id=\"65\" x=\"0\" y=\"0\" width=\"6\"/>"
        "<glyph id=\"67\" x=\"64\"/>"
        "<char id=\"66\" x=\"99\" width=\"99\"/>"
        "</chars>"
        "<kernings><kerning first=\"66\" second=\"65\" amount=\"-1\"/>"
        "<kerning first=\"65\" second=\"66\" amount=\"2\"/></kernings></font>");
    mm_font font;
    font.load_bmfont(m_files, mm_file_path(mm_file_root_system, "small.xml"));

    EXPECT_EQ(font.line_height, 14);
    EXPECT_EQ(font.base, 11);
    EXPECT_EQ(font.texture_width, 128);
    EXPECT_EQ(font.texture_height, 64);
    ASSERT_EQ(font.glyphs.size(), 3u);
    // The descriptor lists 66, 65, 67 and 66 again, so loading must both sort by code point and
    // drop the repeat. 67 comes from a "glyph" element, which counts like a "char".
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(font.glyphs.get(i).code_point, 65u + i);

    const mm_glyph* b = font.find_glyph('B');
    ASSERT_NE(b, nullptr);
    // The first "B" of the file is kept.
    EXPECT_EQ(b->width, 8);
    EXPECT_EQ(b->height, 12);
    EXPECT_EQ(b->x_offset, 1);
    EXPECT_EQ(b->y_offset, -2);
    EXPECT_EQ(b->x_advance, 9);
    // Texture coordinates are the texel box over the page size, with v turned upwards: x = 32 of
    // 128 gives 0.25, and the lower edge at y = 16 + 12 = 28 of 64 gives 1 - 28/64 = 0.5625. Page
    // sizes that are powers of two make these floats exact, so EXPECT_EQ holds.
    EXPECT_EQ(b->u_left, 0.25f);
    EXPECT_EQ(b->u_right, 40.0f / 128.0f);
    EXPECT_EQ(b->v_bottom, 1.0f - 28.0f / 64.0f);
    EXPECT_EQ(b->v_top, 0.75f);
    EXPECT_EQ(font.find_glyph('D'), nullptr);
    // The char element for "A" has no height, and a missing attribute reads as 0.
    EXPECT_EQ(font.find_glyph('A')->height, 0);

    // Pairs are ordered: (A, B) and (B, A) are separate entries, and a pair the font lacks gives
    // 0.
    EXPECT_EQ(font.find_kerning('A', 'B'), 2);
    EXPECT_EQ(font.find_kerning('B', 'A'), -1);
    EXPECT_EQ(font.find_kerning('A', 'A'), 0);

    // A second descriptor adds only what the font lacks.
    put("system/more.xml", "<font><chars><char id=\"65\" width=\"50\"/><char id=\"32\"/></chars></font>");
    font.load_bmfont(m_files, mm_file_path(mm_file_root_system, "more.xml"));
    ASSERT_EQ(font.glyphs.size(), 4u);
    EXPECT_EQ(font.glyphs.get(0).code_point, 32u);
    EXPECT_EQ(font.find_glyph('A')->width, 6);
}

TEST_F(font_bmfont, files_without_a_font_add_nothing)
{
    put("system/other.xml", "<atlas><chars><char id=\"65\"/></chars></atlas>");
    put("system/broken.xml", "<font><chars><char id=\"65\"");
    put("system/zero.xml", "<font><common scaleW=\"0\"/><chars><char id=\"65\" x=\"4\" width=\"99999\"/></chars></font>");
    // The three names stand for a wrong root element, a document cut off inside a tag and a file
    // that was not written.
    for (const char* name : {"other.xml", "broken.xml", "none.xml"})
    {
        SCOPED_TRACE(name);
        mm_font font;
        font.load_bmfont(m_files, mm_file_path(mm_file_root_system, name));
        EXPECT_TRUE(font.glyphs.empty());
        EXPECT_EQ(font.line_height, 0);
    }
    // A page size of 0 and numbers beyond 16 bits still give finite coordinates.
    mm_font font;
    font.load_bmfont(m_files, mm_file_path(mm_file_root_system, "zero.xml"));
    ASSERT_EQ(font.glyphs.size(), 1u);
    // 99999 wraps to 99999 - 2 x 65536 = -31073. With a page width of 0, x = 4 comes out as u =
    // 4.0, as if divided by 1.
    EXPECT_EQ(font.glyphs.get(0).width, int16_t(99999));
    EXPECT_EQ(font.glyphs.get(0).u_left, 4.0f);
}
