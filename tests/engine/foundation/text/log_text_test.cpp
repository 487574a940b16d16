#include "engine/foundation/text/mm_log_text.h"

#include <gtest/gtest.h>

#include <string>

// Outside text in a log line: every control byte but tab becomes a visible \xNN and nothing
// else changes, so the text stays on its one line and keeps every byte readable.
TEST(log_text, control_bytes_become_visible_escapes_and_nothing_is_dropped)
{
    struct case_t
    {
        std::string text, escaped;
    };
    const case_t cases[] = {
        {"plain name", "plain name"},
        {"two\nlines\r\n", "two\\x0Alines\\x0D\\x0A"},
        {"\x1b[2Jcleared", "\\x1B[2Jcleared"},
        {std::string("zero\0byte", 9), "zero\\x00byte"},
        {"tab\tkept, del\x7f escaped, \x1f last", "tab\tkept, del\\x7F escaped, \\x1F last"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x9B\xB5", "\xC3\xA9t\xC3\xA9 \xE2\x9B\xB5"},
        {"", ""},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(log_text_escaped(c.text), c.escaped);
        mm_string held;
        held.resize(uint32_t(c.text.size()));
        std::copy(c.text.begin(), c.text.end(), held.data);
        EXPECT_EQ(log_text_escaped(held), c.escaped);
    }
}

// A bounded line holds whole escapes only and says how much of the text it took.
TEST(log_text, a_bounded_escape_stops_before_a_byte_that_does_not_fit_whole)
{
    const std::string text = "ab\ncd";
    struct case_t
    {
        std::size_t capacity;
        std::string out;
        std::size_t consumed;
    };
    const case_t cases[] = {
        {0, "", 0}, {2, "ab", 2}, {5, "ab", 2}, {6, "ab\\x0A", 3}, {7, "ab\\x0Ac", 4}, {100, "ab\\x0Acd", 5},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.capacity);
        char out[100] = {};
        std::size_t consumed = 99;
        const std::size_t used = log_text_escape(text.data(), text.size(), out, c.capacity, consumed);
        EXPECT_EQ(std::string(out, used), c.out);
        EXPECT_EQ(consumed, c.consumed);
    }
}
