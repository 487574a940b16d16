#include "engine/foundation/mm_string_utf8_iterator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// (offset, code point) for every step of a walk.
std::vector<std::pair<uint32_t, uint32_t>> walk(const mm_string& text)
{
    std::vector<std::pair<uint32_t, uint32_t>> steps;
    mm_string_utf8_iterator it(text);
    while (!it.at_end())
    {
        steps.emplace_back(it.offset, it.get_code_point());
        it.advance();
        if (steps.size() > text.length)
            break;
    }
    EXPECT_EQ(it.offset, text.length);
    return steps;
}

} // namespace

TEST(string_utf8_iterator, walks_one_code_point_per_step)
{
    mm_string text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80!");
    using steps = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(walk(text), (steps{{0, 'a'}, {1, 0xE9}, {3, 0x20AC}, {6, 0x1F600}, {10, '!'}}));

    // Decoding is lenient: an overlong form and a stray continuation byte still decode.
    EXPECT_EQ(walk(mm_string("\xC1\x81x")), (steps{{0, 0x41}, {2, 'x'}}));
    EXPECT_EQ(walk(mm_string("\x80\x41")), (steps{{0, 0x01}}));
}

TEST(string_utf8_iterator, truncated_tail_stops_at_the_text)
{
    // 31 bytes fill the 32-byte block exactly: decoding the four-byte lead in full would
    // read past the block.
    mm_string text((std::string(29, 'a') + "\xF0\x9F").c_str());
    ASSERT_EQ(text.capacity, 32u);
    auto steps = walk(text);
    ASSERT_EQ(steps.size(), 30u);
    EXPECT_EQ(steps.back(), (std::pair<uint32_t, uint32_t>{29, 0xFFFD}));

    mm_string cut_three("\xE2\x82");
    EXPECT_EQ(walk(cut_three), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0xFFFD}}));
}

TEST(string_utf8_iterator, empty_and_moved_from_texts_end_at_once)
{
    mm_string empty;
    mm_string source("x");
    mm_string taken(std::move(source));
    for (const mm_string* text : {&empty, &source})
    {
        mm_string_utf8_iterator it(*text);
        EXPECT_TRUE(it.at_end());
        EXPECT_EQ(it.get_code_point(), 0u);
        it.advance();
        EXPECT_EQ(it.offset, 0u);
    }
}
