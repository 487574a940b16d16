/*
 * Checks how c_realtime_values turns text files in rom/data/realtime_values into typed tables of
 * named values. The tests write lines made of a type, a name and a value, call load_all and look
 * the names up in the table of that type. Each type has its own table, so one name can stand in
 * several of them. Lines with an unknown type or too few numbers add no entry and do not disturb
 * the lines around them. The number parsers are also called directly with input at and beyond
 * their limits.
 */
#include "engine/platform/c_realtime_values.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

namespace
{

// Compares names exactly and returns null when there is no match, so a missing entry differs from
// one whose value is zero. The pointer leads into the table and is good only while the table stays
// unchanged.
template <typename T>
const T* find(const c_realtime_value_table<T>& table, const char* name)
{
    for (const c_realtime_value_entry<T>& entry : table.entries)
    {
        if (entry.name.equals_c_string(name))
            return &entry.value;
    }
    return nullptr;
}

class realtime_values_files : public test_data_files
{
protected:
    realtime_values_files() { std::filesystem::create_directories(folder()); }

    // The full path, for calls to std::filesystem; write() names the same folder relative to the
    // data root.
    std::string folder() const { return m_folder.file("rom/data/realtime_values"); }

    void write(const std::string& name, const std::string& text) { put("rom/data/realtime_values/" + name, text); }

    c_realtime_values m_values;
};

TEST_F(realtime_values_files, lines_load_as_typed_values_and_malformed_ones_change_nothing)
{
    // Both kinds of line end are mixed here. The names "short" and "ignored" are each used with
    // two types, and neither table may hold them afterwards.
    write("tuning.txt", "vec3 wheel_offset 0.5, -1, 2\r\n"
                        "s32 count 12\n"
                        "f32 speed -3.25\n"
                        "vec3_s32 cell 1,-2,3\n"
                        "color8 tint 255,128,0,300\n"
                        "vec2 size 1,2,3\n"
                        "vec3 all_five 5\n"
                        "\n"
                        "\r\n"
                        "int ignored 5\n"
                        "F32 ignored 1\n"
                        "s32 word abc\n"
                        "f32 point .\n"
                        "s32 truncated 7.9\n"
                        "s32 spaced 1 2 3\n"
                        "s32 huge 99999999999\n"
                        "s32 no_value\n"
                        "vec3 short 1,2\n"
                        "color8 short 1,2,3\n");
    m_values.load_all(m_files);

    const mm_vec3* wheel = find(m_values.vec3, "wheel_offset");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->x, 0.5f);
    EXPECT_EQ(wheel->y, -1.0f);
    EXPECT_EQ(wheel->z, 2.0f);
    ASSERT_NE(find(m_values.s32, "count"), nullptr);
    EXPECT_EQ(*find(m_values.s32, "count"), 12);
    EXPECT_EQ(*find(m_values.f32, "speed"), -3.25f);
    const mm_vec3_s32* cell = find(m_values.vec3_s32, "cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->x, 1);
    EXPECT_EQ(cell->y, -2);
    EXPECT_EQ(cell->z, 3);
    const mm_color8* tint = find(m_values.color8, "tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->r, 255);
    EXPECT_EQ(tint->g, 128);
    EXPECT_EQ(tint->b, 0);
    // A component over 255 keeps its low byte and is not clamped: 300 becomes 44.
    EXPECT_EQ(tint->a, 300 & 0xff);
    const mm_vec2* size = find(m_values.vec2, "size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->x, 1.0f);
    // The third number on the line is ignored.
    EXPECT_EQ(size->y, 2.0f);
    const mm_vec3* five = find(m_values.vec3, "all_five");
    ASSERT_NE(five, nullptr);
    // A single number fills all three components, whereas two numbers for a vec3 load nothing.
    EXPECT_EQ(five->x, 5.0f);
    EXPECT_EQ(five->y, 5.0f);
    EXPECT_EQ(five->z, 5.0f);

    // Type names must match exactly, including case, so neither int nor F32 is known.
    EXPECT_EQ(find(m_values.s32, "ignored"), nullptr);
    EXPECT_EQ(find(m_values.f32, "ignored"), nullptr);
    // Text without a usable number still makes an entry with the value 0; only a line with no
    // value at all makes none.
    EXPECT_EQ(*find(m_values.s32, "word"), 0);
    EXPECT_EQ(*find(m_values.f32, "point"), 0.0f);
    EXPECT_EQ(*find(m_values.s32, "truncated"), 7);
    // Spaces inside the number are dropped before it is read, so "1 2 3" becomes 123.
    EXPECT_EQ(*find(m_values.s32, "spaced"), 123);
    // Values too large for the type stop at its limit and do not wrap.
    EXPECT_EQ(*find(m_values.s32, "huge"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(find(m_values.s32, "no_value"), nullptr);
    EXPECT_EQ(find(m_values.vec3, "short"), nullptr);
    EXPECT_EQ(find(m_values.color8, "short"), nullptr);
}

TEST_F(realtime_values_files, a_name_read_again_keeps_the_last_value_at_its_first_place)
{
    // Files are read in name order, lines in file order.
    write("b.txt", "f32 x 2\nf32 y 7\n");
    // Written second but read first. It sets x to 1 and X to 3; b.txt then replaces x with 2 in
    // its old place and appends y, giving the order x, X, y. The vec2 named x goes to another
    // table.
    write("a.txt", "f32 x 1\nf32 X 3\nvec2 x 4,5\n");
    // A folder whose name ends like a file's must be passed over.
    std::filesystem::create_directories(folder() + "/sub.txt");
    m_values.load_all(m_files);

    ASSERT_EQ(m_values.f32.entries.size(), 3u);
    EXPECT_TRUE(m_values.f32.entries.get(0).name.equals_c_string("x"));
    EXPECT_EQ(m_values.f32.entries.get(0).value, 2.0f);
    EXPECT_TRUE(m_values.f32.entries.get(1).name.equals_c_string("X"));
    EXPECT_TRUE(m_values.f32.entries.get(2).name.equals_c_string("y"));
    ASSERT_EQ(m_values.vec2.entries.size(), 1u);
    EXPECT_EQ(m_values.vec2.entries.get(0).value.y, 5.0f);
}

TEST_F(realtime_values_files, a_link_that_leads_out_of_rom_is_not_read)
{
    write("a.txt", "s32 kept 1\n");
    m_folder.put("outside.txt", "s32 leaked 2\n");
    // The target is relative to the link's own folder: three steps up from
    // rom/data/realtime_values is the folder that contains rom, where outside.txt lies.
    std::filesystem::create_symlink("../../../outside.txt", folder() + "/b.txt");
    // This link stays inside rom. Reading a.txt a second time through it would only set the same
    // name again, so one entry is right either way.
    std::filesystem::create_symlink("a.txt", folder() + "/c.txt");
    m_values.load_all(m_files);
    EXPECT_EQ(m_values.s32.entries.size(), 1u);
    EXPECT_EQ(find(m_values.s32, "leaked"), nullptr);
    EXPECT_NE(find(m_values.s32, "kept"), nullptr);
}

TEST(realtime_values, a_missing_folder_loads_nothing)
{
    test_data_folder empty;
    mm_file_system files;
    c_realtime_values values;
    // A missing folder is no error: the call returns and the tables stay empty.
    values.load_all(files);
    EXPECT_TRUE(values.s32.entries.empty());
    EXPECT_TRUE(values.f32.entries.empty());
}

TEST(realtime_values, numbers_stop_at_the_first_character_that_does_not_fit)
{
    struct number_case
    {
        const char* text;
        float expected;
    };
    // Reading stops at a second point, and a minus counts only as the first character, so "3-2"
    // gives 3 and "--4" gives 0. No digit is needed before the point.
    const number_case cases[] = {
        {"1.5.2", 1.5f}, {"--4", 0.0f}, {"3-2", 3.0f}, {"-.25", -0.25f}, {"", 0.0f}, {"12abc", 12.0f},
    };
    for (const number_case& c : cases)
        EXPECT_EQ(c_realtime_values::parse_f32(c.text), c.expected) << c.text;

    // A 1 with 400 zeros is beyond the range of float and double alike, so it must come out as
    // infinity with its sign kept. The tiny value further down underflows to 0 instead.
    std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(c_realtime_values::parse_f32(huge), std::numeric_limits<float>::infinity());
    EXPECT_EQ(c_realtime_values::parse_f32("-" + huge), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(c_realtime_values::parse_f32("0." + std::string(400, '0') + "1"), 0.0f);
    EXPECT_EQ(c_realtime_values::parse_s32("-99999999999"), std::numeric_limits<int32_t>::min());

    // Colours have no minus sign: it is dropped with the other foreign characters.
    mm_color8 c;
    // The fifth number is ignored, so alpha is 4.
    ASSERT_TRUE(c_realtime_values::parse_color8("-1, 2, 3, 4,5", c));
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.a, 4);
}

} // namespace
