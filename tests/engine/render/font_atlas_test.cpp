/*
 * Checks that fonts become glyph tables and texture pages that agree with each other, using the
 * built game data and a few unusable font files. One test rasterises a set of code points, then
 * reads the grey texels back through each glyph's texture coordinates. Another makes rasterising
 * fail at two points and checks what the outputs still hold. The last loads ready-made bitmap
 * fonts and compares their descriptors with their pages. Each test gets a fresh fixture, so no
 * font or atlas carries over.
 */
#include "engine/render/mm_font_atlas.h"
#include "engine/render/mm_texture_data.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The game data folder the build made, where the font files are.
class font_atlas_data : public testing::Test
{
protected:
    mm_file_system files;
    mm_font font;
    mm_image atlas;
};

// Reads one byte per texel in row-major order: x 5 in row 2 is byte 2 * font_atlas_size + 5.
// Nothing is range-checked, so callers must stay inside the atlas.
uint8_t alpha_at(const mm_image& atlas, uint32_t x, uint32_t row)
{
    return atlas.pixels.data[row * font_atlas_size + x];
}

} // namespace

TEST_F(font_atlas_data, printable_ascii_and_cjk_glyphs_are_all_placed_apart)
{
    mm_queue<uint32_t> set;
    for (uint32_t c : {9u, 10u, 13u})
        set.push_back(c);
    for (uint32_t c = 32; c < 127; ++c)
        set.push_back(c);
    set.push_back(0x378);  // unassigned: in neither font
    set.push_back(0x4E2D); // only in the CJK font
    ASSERT_TRUE(font_rasterise_atlas(files, set, font, atlas));

    EXPECT_EQ(font.line_height, 96);
    EXPECT_EQ(font.base, 72);
    EXPECT_TRUE(font.kernings.empty());
    // 32 to 126 gives 95 glyphs and 0x4E2D one more. The three control codes and 0x378 were in the
    // set but add none.
    EXPECT_EQ(font.glyphs.size(), 95u + 1u);
    EXPECT_EQ(font.find_glyph('\t'), nullptr);
    EXPECT_EQ(font.find_glyph(0x378), nullptr);
    // Format and width are asserted because alpha_at assumes one byte per texel and rows of
    // font_atlas_size.
    ASSERT_EQ(atlas.format, mm_image_format_grey);
    ASSERT_EQ(atlas.width, font_atlas_size);

    for (uint32_t c = 32; c < 127; ++c)
    {
        SCOPED_TRACE(c);
        const mm_glyph* g = font.find_glyph(c);
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->x_advance, 0);
        // A space has an advance but no ink, so the coverage count below would fail for it.
        if (c == ' ')
            continue;
        // The glyph's texels hold coverage; the padding around it holds none.
        const uint32_t x0 = uint32_t(g->u_left * font_atlas_size);
        const uint32_t top = uint32_t(g->v_top * font_atlas_size);
        // The casts truncate, so both edges must convert back to whole texels for the loops below
        // to cover exactly width by height.
        ASSERT_EQ(uint32_t(g->u_right * font_atlas_size), x0 + g->width);
        ASSERT_EQ(uint32_t(g->v_bottom * font_atlas_size), top + g->height);
        uint32_t inside = 0;
        for (uint32_t row = top; row < top + g->height; ++row)
        {
            for (uint32_t x = x0; x < x0 + g->width; ++x)
                inside += alpha_at(atlas, x, row) != 0;
            // Needs x0 to be at least 1, since the subtraction is unsigned.
            EXPECT_EQ(alpha_at(atlas, x0 - 1, row), 0);
        }
        EXPECT_GT(inside, 0u);
        // Glyphs stand on the baseline 72 texels down: a flat-bottomed capital ends there.
        if (c == 'E' || c == 'H' || c == 'L' || c == 'T')
        {
            EXPECT_EQ(g->y_offset + g->height, 72);
        }
    }
    for (uint32_t i = 0; i < font.glyphs.size(); ++i)
    {
        const mm_glyph& a = font.glyphs.get(i);
        for (uint32_t j = i + 1; j < font.glyphs.size(); ++j)
        {
            const mm_glyph& b = font.glyphs.get(j);
            // Touching edges count as apart: a right edge at 0.25 beside a left edge at 0.25
            // passes. One separating axis is enough.
            const bool apart = a.u_right <= b.u_left || b.u_right <= a.u_left || a.v_bottom <= b.v_top ||
                               b.v_bottom <= a.v_top;
            EXPECT_TRUE(apart) << a.code_point << " overlaps " << b.code_point;
        }
    }
    EXPECT_EQ(atlas.pixels.data[0], 0);

    // The CJK glyph comes from the second font at twice the scale: about an em of 80.
    const mm_glyph* zhong = font.find_glyph(0x4E2D);
    ASSERT_NE(zhong, nullptr);
    EXPECT_GT(zhong->x_advance, 70);
    EXPECT_GT(zhong->height, 60);
}

using font_atlas_files = test_data_files;

TEST_F(font_atlas_files, missing_or_broken_font_files_build_nothing)
{
    mm_queue<uint32_t> set;
    set.push_back('A');
    mm_font font;
    font.line_height = 5;
    // A recognisable old glyph and line height show whether a failed call touched the font.
    font.glyphs.emplace_back()->code_point = 'A';
    mm_image atlas;

    put("rom/graphics/fonts/noto.ttf", "not a font, but long enough to be looked at");
    EXPECT_FALSE(font_rasterise_atlas(m_files, set, font, atlas));
    // This failure comes before the font is changed, so the old glyph survives.
    EXPECT_EQ(font.glyphs.size(), 1u);
    EXPECT_EQ(font.line_height, 5);

    put("rom/graphics/fonts/noto_cjk.otf", "");
    EXPECT_FALSE(font_rasterise_atlas(m_files, set, font, atlas));
    // With both files present the call gets further: the old glyphs are gone when it fails, but
    // the line height is not yet replaced.
    EXPECT_TRUE(font.glyphs.empty());
    EXPECT_EQ(font.line_height, 5);
    EXPECT_EQ(atlas.format, mm_image_format_none);
}

TEST_F(font_atlas_data, built_bitmap_fonts_hold_printable_ascii_on_their_pages)
{
    struct case_t
    {
        uint8_t root;
        const char* descriptor;
        const char* page;
    };
    const case_t cases[] = {
        {mm_file_root_system, "small.xml", "small_0.txtr"},
        {mm_file_root_rom, "graphics/fonts/fixed_width.xml", "graphics/fonts/fixed_width_0.txtr"},
        {mm_file_root_rom, "graphics/fonts/reg.xml", "graphics/fonts/reg_0.txtr"},
        {mm_file_root_rom, "graphics/fonts/tiny.xml", "graphics/fonts/tiny_0.txtr"},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.descriptor);
        // A new font for each case, so glyphs from an earlier descriptor cannot satisfy the
        // lookups.
        mm_font bitmap;
        bitmap.load_bmfont(files, mm_file_path(c.root, c.descriptor));
        EXPECT_GT(bitmap.line_height, 0);
        for (uint32_t code = 32; code < 127; ++code)
        {
            const mm_glyph* g = bitmap.find_glyph(code);
            ASSERT_NE(g, nullptr) << code;
            EXPECT_GE(g->u_left, 0.0f);
            EXPECT_LE(g->u_right, 1.0f);
            EXPECT_GE(g->v_bottom, 0.0f);
            EXPECT_LE(g->v_top, 1.0f);
        }
        // Compares pointers, not text; this works because c refers to an element of cases. The
        // index depends on the table's order, so reordering the rows moves this check to another
        // font.
        if (c.descriptor == cases[1].descriptor)
        {
            // The loop above has already asserted that both glyphs exist.
            EXPECT_EQ(bitmap.find_glyph('i')->x_advance, bitmap.find_glyph('W')->x_advance);
        }
        // Monitor text runs on a grid of 5-pixel cells and 6-pixel lines.
        if (c.descriptor == cases[3].descriptor)
        {
            EXPECT_EQ(bitmap.line_height, 6);
            for (const mm_glyph& g : bitmap.glyphs)
            {
                EXPECT_EQ(g.x_advance, 5) << g.code_point;
                // At most 4 of 5 pixels across and 5 of 6 down leaves at least one spare each way
                // between neighbours.
                EXPECT_LE(g.width, 4) << g.code_point;
                EXPECT_LE(g.height, 5) << g.code_point;
                EXPECT_GE(g.x_offset, 0) << g.code_point;
                EXPECT_GE(g.y_offset, 0) << g.code_point;
            }
        }

        // The page is a square RGBA texture of the size the descriptor names.
        mm_texture_data page;
        // load returns false on success, and the page's fields are read only after that.
        ASSERT_FALSE(page.load(files, mm_file_path(c.root, c.page)));
        EXPECT_EQ(page.kind, mm_texture_kind_rgba8);
        EXPECT_EQ(page.width, uint32_t(bitmap.texture_width));
        EXPECT_EQ(page.height, page.width);
    }
}
