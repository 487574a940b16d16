#include "game/vehicle/definitions/library/definition_name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::string_view_literals;

// Names differing only in length, a zero byte or letter case, the empty name among them,
// each keep a payload of their own while thousands of others make the table grow several
// times: find_or_add adds a name once, then hands back the payload written the first time.
TEST(definition_name_table, keeps_each_exact_name_s_payload_through_growth)
{
    definition_name_table<uint32_t, 4> table;
    const std::string_view kept[] = {""sv, "a"sv, "a\0"sv, "a\0b"sv, "A"sv, "ab"sv, "a "sv};
    const auto other = [](uint32_t i) { return "block_" + std::to_string(i); };
    constexpr uint32_t others = 3000;

    for (uint32_t i = 0; i < std::size(kept); ++i)
    {
        const auto first = table.find_or_add(kept[i]);
        EXPECT_TRUE(first.added) << i;
        EXPECT_EQ(first.payload, 0u) << i;
        first.payload = 100 + i;
    }
    for (uint32_t i = 0; i < others; ++i)
        table.find_or_add(other(i)).payload = i;
    ASSERT_EQ(table.size(), std::size(kept) + others);

    for (uint32_t i = 0; i < std::size(kept); ++i)
    {
        const auto again = table.find_or_add(kept[i]);
        EXPECT_FALSE(again.added) << i;
        EXPECT_EQ(again.payload, 100 + i) << i;
        const uint32_t* found = std::as_const(table).find(kept[i]);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, 100 + i) << i;
    }
    for (uint32_t i = 0; i < others; ++i)
        ASSERT_EQ(*table.find(other(i)), i) << i;
    EXPECT_EQ(table.size(), std::size(kept) + others);
    for (std::string_view missing : {"b"sv, "\0"sv, "a\0c"sv, "block_3000"sv, "block_"sv})
        EXPECT_EQ(table.find(missing), nullptr) << missing;
    EXPECT_EQ((definition_name_table<uint32_t, 4>().find("")), nullptr) << "an empty table";
}
