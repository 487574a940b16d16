#include "engine/ui/c_editable_float.h"

#include "engine/foundation/mm_c_locale.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Typed numbers must read and print the same whatever the user's locale.
class editable_float : public test_comma_locale
{
};

std::string text_of(const c_editable_float& f)
{
    return std::string(f.text.c_str(), f.text.length);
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

} // namespace
