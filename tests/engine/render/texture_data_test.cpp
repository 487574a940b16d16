/*
 * Writes small texture files byte by byte and checks which of them load. header and level build
 * the bytes, and the fixture's load stores them in a temporary folder and reads them into one
 * texture object. That object lives for the whole test, so a later load meets what an earlier one
 * left. load returns true on failure, which makes EXPECT_FALSE the check for a good file.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_texture_data.h"

#include "support/temp_folder.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

namespace
{

// Header up to and including the level count.
test_bytes header(uint32_t kind, uint16_t width, uint16_t height, uint16_t levels, uint32_t version = 3)
{
    test_bytes b;
    b.tag("TXTR").u32(version).u32(kind).u8(1).u16(width).u16(height).u16(levels);
    return b;
}

// Appends a 4-byte size and then that many bytes counting up from first, so a test can tell levels
// apart: 16 bytes from 100 end in 115. Values wrap after 255.
test_bytes& level(test_bytes& b, uint32_t count, uint8_t first = 0)
{
    b.u32(count);
    for (uint32_t i = 0; i < count; ++i)
        b.u8(uint8_t(first + i));
    return b;
}

class texture_file : public testing::Test
{
protected:
    bool load(const std::string& bytes)
    {
        test_write_file(m_folder.file("t.txtr"), bytes);
        return texture.load(files, mm_file_path(mm_file_root_absolute, m_folder.file("t.txtr").c_str()));
    }

    mm_file_system files;
    mm_texture_data texture;

private:
    test_temp_folder m_folder;
};

TEST_F(texture_file, valid_files_load_every_level)
{
    test_bytes b = header(mm_texture_kind_rgba8, 4, 4, 3);
    level(b, 64, 0);
    level(b, 16, 100);
    level(b, 4, 200);
    ASSERT_FALSE(load(b.bytes));
    EXPECT_EQ(texture.kind, mm_texture_kind_rgba8);
    EXPECT_TRUE(texture.srgb);
    EXPECT_EQ(texture.width, 4);
    ASSERT_EQ(texture.levels.size(), 3u);
    EXPECT_EQ(texture.levels.get(0).size, 64u);
    EXPECT_EQ(texture.levels.get(1).data[15], 115);
    EXPECT_EQ(texture.levels.get(2).data[3], 203);

    // One texel of one byte; a second load replaces the levels.
    test_bytes one = header(mm_texture_kind_r8, 1, 1, 1);
    level(one, 1, 9);
    ASSERT_FALSE(load(one.bytes));
    ASSERT_EQ(texture.levels.size(), 1u);
    EXPECT_EQ(texture.levels.get(0).data[0], 9);
}

TEST_F(texture_file, level_sizes_follow_the_kind)
{
    // DXT5 stores whole 4 x 4 blocks, so an 8 x 8 texture's levels are 4, 1, 1, 1 blocks.
    test_bytes dxt = header(mm_texture_kind_dxt5, 8, 8, 4);
    for (uint32_t n : {64u, 16u, 16u, 16u})
        level(dxt, n);
    EXPECT_FALSE(load(dxt.bytes));

    // 16 bytes a texel: 2 x 2 needs 64 and 1 x 1 needs 16.
    test_bytes floats = header(mm_texture_kind_rgba32f, 2, 2, 2);
    level(floats, 64);
    level(floats, 16);
    EXPECT_FALSE(load(floats.bytes));

    // Kind 4 uploads nothing, so its levels may hold anything.
    test_bytes none = header(mm_texture_kind_none, 2, 2, 1);
    level(none, 3);
    EXPECT_FALSE(load(none.bytes));
}

TEST_F(texture_file, wrong_tag_or_version_reads_nothing_further)
{
    // 77 is a marker: if it is still there after a failed load, the kind was never read into the
    // texture.
    texture.kind = 77;
    test_bytes old = header(2, 1, 1, 1, 2);
    level(old, 4);
    EXPECT_TRUE(load(old.bytes));
    EXPECT_EQ(texture.kind, 77u);

    test_bytes tag;
    tag.tag("TXTX").u32(3).u32(2).u8(0).u16(1).u16(1).u16(1);
    level(tag, 4);
    EXPECT_TRUE(load(tag.bytes));
    EXPECT_EQ(texture.kind, 77u);
}

TEST_F(texture_file, invalid_headers_fail)
{
    struct
    {
        const char* what;
        uint32_t kind;
        uint16_t width;
        uint16_t height;
        uint16_t levels;
    } cases[] = {
        {"not square", 2, 64, 32, 1},
        {"kind 6", 6, 64, 64, 1},
        {"kind 0", 0, 64, 64, 1},
        {"no level", 2, 64, 64, 0},
        {"not a power of two", 1, 3, 3, 1},
        {"zero size", 1, 0, 0, 1},
        {"more levels than the size has", 1, 1, 1, 2},
        {"level count above any size", 1, 4, 4, 40000},
    };
    for (const auto& c : cases)
    {
        test_bytes b = header(c.kind, c.width, c.height, c.levels);
        // The one level written fits the header's dimensions, 64 x 32 x 4 = 8,192 bytes for the
        // first case, so its size is not what makes the load fail.
        level(b, uint32_t(c.width) * c.height * (c.kind == 2 ? 4 : 1));
        EXPECT_TRUE(load(b.bytes)) << c.what;
    }
}

TEST_F(texture_file, truncated_and_oversized_files_fail)
{
    test_bytes whole = header(mm_texture_kind_r8, 2, 2, 2);
    level(whole, 4);
    level(whole, 1);
    ASSERT_FALSE(load(whole.bytes));

    for (std::size_t cut : {1u, 2u, 5u, 6u, 10u})
    {
        // The whole file is 32 bytes: 19 of header, 4 + 4 for level 0 and 4 + 1 for level 1.
        // Taking 1 off loses the last texel, 2 breaks into level 1's size, 5 removes that level, 6
        // cuts level 0's texels and 10 its size.
        test_bytes b = whole;
        EXPECT_TRUE(load(b.cut(cut).bytes)) << cut;
    }
    // Cut inside the header.
    EXPECT_TRUE(load(std::string(whole.bytes, 0, 18)));
    EXPECT_TRUE(load(std::string(whole.bytes, 0, 6)));
    EXPECT_TRUE(load(""));

    // A level that claims more bytes than its size needs, or than the file holds.
    test_bytes big = header(mm_texture_kind_r8, 2, 2, 1);
    level(big, 5);
    EXPECT_TRUE(load(big.bytes));
    // This kind accepts levels of any size, so the claim has to fail against the 8 bytes that are
    // left.
    test_bytes huge = header(mm_texture_kind_none, 2, 2, 1);
    huge.u32(0xffffffffu).fill(8, 0);
    EXPECT_TRUE(load(huge.bytes));
}

TEST_F(texture_file, missing_file_fails)
{
    EXPECT_TRUE(texture.load(files, mm_file_path(mm_file_root_absolute, "/nonexistent/t.txtr")));
}

} // namespace
