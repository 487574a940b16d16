/*
 * Runs numeric and boolean expressions through the markup functions and compares the tagged text:
 * <1> opens function names, <2> variables and constants, <3> operators, and <0> everything else.
 */
#include "engine/ui/widgets/inputs/ui_expression_markup.h"

#include <gtest/gtest.h>

#include <string>

TEST(expression_markup, every_token_gets_the_colour_tag_of_its_kind)
{
    struct sample
    {
        bool numeric;
        const char* text;
        const char* marked;
    };
    // A leading minus takes <2> like an operand, and the next token repeats the tag.
    const sample samples[] = {
        {true, "sin(x)+2", "<1>sin<0>(<2>x<0>)<3>+<2>2"},
        {true, "-a*pi2 % clamp(b,1.5)", "<2>-<2>a<3>*<2>pi2<0> <3>%<0> <1>clamp<0>(<2>b<0>,<2>1.5<0>)"},
        {true, "x ^ y#", "<2>x<0> <3>^<0> <2>y<0>#"},
        {false, "!x&(true|d)", "<3>!<2>x<3>&<0>(<2>true<3>|<2>d<0>)"},
        {false, "a ^ false,", "<2>a<0> <3>^<0> <2>false<0>,"},
    };
    for (const sample& s : samples)
    {
        const mm_string text(s.text);
        const mm_string marked = s.numeric ? ui_expression_markup_numeric(text) : ui_expression_markup_bool(text);
        EXPECT_EQ(std::string(marked.c_str()), s.marked) << s.text;
    }
}
