#include "engine/ui/c_editable_float.h"

#include "engine/foundation/text/mm_c_locale.h"

#include "engine/templates/mm_queue.h"

#include "support/comma_locale.h"
#include "support/record_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace
{

// Typed numbers must read and print the same whatever the user's locale.
class editable_float : public test_comma_locale
{
};

std::string text_of(const c_editable_float& f)
{
    return std::string(f.text());
}

// Texts on both sides of the inline limit, and a zero byte a binary file may hold.
const std::string limit_texts[] = {
    "",
    "7",
    std::string(c_editable_float::inline_capacity - 1, '1') + "5",
    std::string(c_editable_float::inline_capacity, '2') + ".5",
    std::string(700, '3'),
    std::string("1\0" "5", 3),
};

c_editable_float made_from(const std::string& text)
{
    c_editable_float f;
    f.set_text(std::string_view(text));
    f.value = float(text.size());
    return f;
}

// Every way of reading the text agrees with the bytes it was given.
void expect_text(const c_editable_float& f, const std::string& text)
{
    EXPECT_EQ(text_of(f), text);
    EXPECT_EQ(f.length(), text.size());
    EXPECT_EQ(f.empty(), text.empty());
    EXPECT_STREQ(f.c_str(), text.c_str());
    const mm_string copy = f.text_string();
    EXPECT_EQ(std::string(copy.c_str(), copy.length), text);
}

TEST_F(editable_float, values_print_with_g_and_a_decimal_point)
{
    struct print_case
    {
        float value;
        const char* text;
    };
    const print_case cases[] = {
        {0.5f, "0.5"}, {100000.0f, "100000"}, {1000000.0f, "1e+06"}, {-2.25f, "-2.25"}, {0.0f, "0"},
    };
    for (const print_case& c : cases)
    {
        c_editable_float f = c_editable_float::construct_from_value(c.value);
        EXPECT_EQ(text_of(f), c.text) << c.value;
        EXPECT_EQ(f.value, c.value);
    }
}

// Whole numbers take a shorter way than the formatter: both must print the same text, up
// to the edge where "%g" turns to an exponent, and for negative zero.
TEST_F(editable_float, whole_numbers_print_as_the_formatter_does)
{
    const float values[] = {-0.0f,    1.0f,      -1.0f,    7.0f,      10.0f,      -100.0f,  4096.0f,
                            99999.0f, 999999.0f, -999999.0f, 1000000.0f, -1000000.0f, 16777216.0f, 0.999f};
    for (float value : values)
    {
        char expected[64];
        mm_c_snprintf(expected, sizeof expected, "%g", double(value));
        EXPECT_EQ(text_of(c_editable_float::construct_from_value(value)), expected) << value;
    }
}

TEST_F(editable_float, texts_keep_their_text_and_read_the_number_they_start_with)
{
    struct parse_case
    {
        const char* text;
        float value;
    };
    const parse_case cases[] = {
        {"12.5abc", 12.5f}, {"  -3.25", -3.25f}, {"abc", 0.0f}, {"", 0.0f},
        {"1,5", 1.0f},  // the comma ends the number in every locale
        {"2e3", 2000.0f}, {"+.5", 0.5f}, {".", 0.0f},
    };
    for (const parse_case& c : cases)
    {
        c_editable_float f = c_editable_float::construct_from_text(mm_string(c.text));
        EXPECT_EQ(text_of(f), c.text);
        EXPECT_EQ(f.value, c.value) << c.text;
    }
}

TEST_F(editable_float, texts_of_any_length_are_kept_whole)
{
    for (const std::string& text : limit_texts)
    {
        SCOPED_TRACE(text.size());
        expect_text(made_from(text), text);
        mm_string typed;
        typed.resize(uint32_t(text.size()));
        std::memcpy(typed.data, text.data(), text.size());
        const c_editable_float from_text = c_editable_float::construct_from_text(typed);
        expect_text(from_text, text);
        EXPECT_EQ(from_text.value, text.empty() ? 0.0f : typed.to_float());
    }
    const c_editable_float long_value = c_editable_float::construct_from_value(-1.17549435e-38f);
    expect_text(long_value, "-1.17549e-38");
}

// Copies and moves between every pair of texts, so that each form replaces each other one.
TEST_F(editable_float, copies_and_moves_carry_the_text_between_inline_and_heap_forms)
{
    for (const std::string& text : limit_texts)
    {
        SCOPED_TRACE(text.size());
        const c_editable_float source = made_from(text);
        c_editable_float copy(source);
        expect_text(copy, text);
        c_editable_float moved(std::move(copy));
        expect_text(moved, text);
        expect_text(copy, "");
        EXPECT_EQ(moved.value, source.value);
        for (const std::string& before : limit_texts)
        {
            SCOPED_TRACE(before.size());
            c_editable_float assigned = made_from(before);
            assigned = source;
            expect_text(assigned, text);
            EXPECT_EQ(assigned.value, source.value);
            c_editable_float taken = made_from(text);
            c_editable_float move_assigned = made_from(before);
            move_assigned = std::move(taken);
            expect_text(move_assigned, text);
            expect_text(taken, "");
            c_editable_float reset = made_from(before);
            reset.set_text(std::string_view(text));
            expect_text(reset, text);
            EXPECT_EQ(reset.value, float(before.size())) << "set_text leaves the value";
        }
        expect_text(source, text);
        c_editable_float self = made_from(text);
        const c_editable_float& same = self;
        self = same;
        expect_text(self, text);
    }
}

// A long text cut down from its own bytes is read before its block goes.
TEST_F(editable_float, set_text_takes_bytes_of_its_own_text)
{
    const std::string text(40, '4');
    for (std::size_t keep : {std::size_t(3), std::size_t(30)})
    {
        c_editable_float f = made_from(text);
        f.set_text(f.text().substr(1, keep));
        expect_text(f, text.substr(1, keep));
    }
}

// The queue moves these by their bytes when it grows.
TEST_F(editable_float, queue_growth_keeps_every_text)
{
    mm_queue<c_editable_float> queue;
    for (uint32_t i = 0; i < 64; ++i)
        queue.push_back(made_from(limit_texts[i % std::size(limit_texts)]));
    for (uint32_t i = 0; i < 64; ++i)
        expect_text(*queue.at(i), limit_texts[i % std::size(limit_texts)]);
}

TEST_F(editable_float, saved_texts_read_back_byte_for_byte)
{
    for (const std::string& text : limit_texts)
    {
        SCOPED_TRACE(text.size());
        c_editable_float written = made_from(text);
        written.value = 2.5f;
        c_editable_float from_bytes = c_editable_float::construct_from_value(9.0f);
        ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(written)));
        expect_text(from_bytes, text);
        EXPECT_EQ(from_bytes.value, 2.5f);
        // XML attributes end at a zero byte, as they always have.
        if (text.find('\0') != std::string::npos)
            continue;
        c_editable_float from_xml = c_editable_float::construct_from_value(9.0f);
        ASSERT_TRUE(read_record_xml(from_xml, record_xml(written)));
        expect_text(from_xml, text);
        EXPECT_EQ(from_xml.value, 2.5f);
    }
    c_editable_float typed = c_editable_float::construct_from_text(mm_string("-7561.7"));
    EXPECT_EQ(record_xml(typed), "<object text=\"-7561.7\" value=\"-7561.7\"/>");
}

} // namespace
