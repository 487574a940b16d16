/*
 * Walks texts forwards and backwards by code point and checks the byte offset at each stop, then
 * checks the helpers that cut a text between code points and give a code point's encoded length. A
 * forward walk must end exactly at the text's length, even when the last sequence is cut short.
 */
#include "engine/foundation/text/mm_string_utf8_iterator.h"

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
        // A step takes at least one byte, so more steps than bytes means that advance is stuck;
        // leaving the loop lets the test end rather than hang.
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
    // The stray 0x80 is read like a two-byte lead: its payload is 0 and that of 0x41 is 1, so both
    // bytes go in one step.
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
    // The 29 letters take a step each, and the two bytes of the cut sequence share the last one.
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

TEST(string_utf8_iterator, steps_back_over_whole_code_points_and_cuts_between_them)
{
    // a, e-acute (2 bytes), euro (3), a face (4), "!".
    mm_string text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80!");
    mm_string_utf8_iterator it(text, text.length);
    std::vector<uint32_t> starts;
    for (int i = 0; i < 8 && it.offset > 0; ++i)
    {
        it.retreat();
        starts.push_back(it.offset);
    }
    EXPECT_EQ(starts, (std::vector<uint32_t>{10, 6, 3, 1, 0}));
    // At the start of the text, stepping back does nothing, so the offset cannot wrap below 0.
    it.retreat();
    EXPECT_EQ(it.offset, 0u);

    struct cut
    {
        uint32_t max;
        uint32_t length;
    };
    // Code points end at 1, 3, 6, 10 and 11. A limit of 5 falls inside the euro sign and backs up
    // to 3; 99 is cut to the length, 11.
    for (const cut c : {cut{0, 0}, cut{1, 1}, cut{2, 1}, cut{3, 3}, cut{5, 3}, cut{6, 6}, cut{9, 6}, cut{10, 10},
                        cut{11, 11}, cut{99, 11}})
        EXPECT_EQ(utf8_whole_prefix_length(text, c.max), c.length) << c.max;
}

TEST(string_utf8_iterator, encoded_lengths_refuse_what_utf8_cannot_hold)
{
    struct sample
    {
        uint32_t code_point;
        uint32_t length;
    };
    // A length of 0 means that the value cannot be encoded, as for surrogates and anything above
    // 0x10FFFF. Code point 0 itself takes one byte, so the two cases stay apart.
    for (const sample s : {sample{0, 1}, sample{0x7F, 1}, sample{0x80, 2}, sample{0x141, 2}, sample{0x7FF, 2},
                           sample{0x800, 3}, sample{0xD7FF, 3}, sample{0xD800, 0}, sample{0xDFFF, 0},
                           sample{0xFFFF, 3}, sample{0x10000, 4}, sample{0x10FFFF, 4}, sample{0x110000, 0}})
        EXPECT_EQ(utf8_encoded_length(s.code_point), s.length) << s.code_point;
}
