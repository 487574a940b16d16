/*
 * Pins down the formula evaluator, which works in three steps: compile cuts the text into tokens,
 * to_postfix reorders them into a program, and evaluate runs that program on eight inputs named x,
 * y, z, w, a, b, c and d. Numeric formulas and on/off formulas each have their own versions of
 * these steps and their own context. The last two steps can fail; their message is left in the
 * calling thread's context, so it has to be read before another formula runs on that thread. The
 * tables fix values, precedence and the exact error texts.
 */
#include "engine/foundation/expression/c_logic_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using token_list = c_logic_expression::token_list;

// On failure the value is 0 and the error holds the message; on success the error is empty.
struct numeric_result
{
    bool ok;
    float value;
    std::string error;
};

// Takes a formula through all three steps and stops at the first that fails. Inputs w to d are
// fixed at 4 to 8, so a table row sets only x, y and z.
numeric_result run_numeric(const char* formula, bool filter = false, float x = 0, float y = 0, float z = 0)
{
    token_list tokens;
    token_list program;
    c_logic_expression::compile_numeric(mm_string(formula), tokens, filter);
    // Conversion takes no context argument but writes its message to this one, the calling
    // thread's own. That is why the error can be read from it after either step.
    c_logic_expression::context& scratch = logic_expression_numeric_context();
    if (!c_logic_expression::to_postfix_numeric(tokens, program))
        return {false, 0.0f, scratch.error_text.c_str()};
    // A value no formula here produces, so the check in the failure branch proves that evaluation
    // itself set the output to 0.
    float out = -99.0f;
    bool ok = c_logic_expression::evaluate_numeric(scratch, program, out, x, y, z, 4, 5, 6, 7, 8);
    if (!ok)
    {
        EXPECT_EQ(out, 0.0f) << formula;
        return {false, out, scratch.error_text.c_str()};
    }
    return {true, out, ""};
}

// Runs the first step only and returns text and kind of each token in order. Filtering is off, so
// spaces show up as tokens of their own.
std::vector<std::pair<std::string, int32_t>> numeric_tokens(const char* formula)
{
    token_list tokens;
    c_logic_expression::compile_numeric(mm_string(formula), tokens, false);
    std::vector<std::pair<std::string, int32_t>> result;
    for (const c_logic_expression::token& t : tokens)
        result.emplace_back(t.text.c_str(), t.kind);
    return result;
}

using kinds = std::vector<std::pair<std::string, int32_t>>;

} // namespace

TEST(logic_expression, compile_splits_text_into_kinds)
{
    // Kinds are written as numbers, so renumbering them breaks these checks. Here "-" follows a
    // comma and a space, not an operand, so it is the prefix sign, kind 19; the binary minus is
    // 18. The number after it is a separate token without a sign.
    EXPECT_EQ(numeric_tokens("atan2(x, -1.5)"),
              (kinds{{"atan2", 27}, {"(", 11}, {"x", 0}, {",", 40}, {" ", 41}, {"-", 19}, {"1.5", 8}, {")", 12}}));
    // A sign is binary after an operand or ")", whatever white space lies between.
    EXPECT_EQ(numeric_tokens("x - -y"), (kinds{{"x", 0}, {" ", 41}, {"-", 18}, {" ", 41}, {"-", 19}, {"y", 1}}));
    // The "+" after ")" is binary, kind 17, while the one after "*" has no operand before it and
    // is the prefix sign, kind 20.
    EXPECT_EQ(numeric_tokens("(x)+pi2*+d"),
              (kinds{{"(", 11}, {"x", 0}, {")", 12}, {"+", 17}, {"pi2", 10}, {"*", 13}, {"+", 20}, {"d", 7}}));
    // Letters followed by a digit split unless they spell atan2, pi2 or len2.
    EXPECT_EQ(numeric_tokens("x2"), (kinds{{"x", 0}, {"2", 8}}));
    EXPECT_EQ(numeric_tokens("atan22"), (kinds{{"atan2", 27}, {"2", 8}}));
    // A letter after the digit keeps the run whole: this is one unknown word, kind 42, and not
    // len2 followed by x.
    EXPECT_EQ(numeric_tokens("len2x"), (kinds{{"len2x", 42}}));
    EXPECT_EQ(numeric_tokens("len2^pi"), (kinds{{"len2", 37}, {"^", 15}, {"pi", 9}}));
    // Runs of commas, spaces and other characters stay together; operators do not.
    EXPECT_EQ(numeric_tokens("x,,y  $$!%/"), (kinds{{"x", 0}, {",,", 42}, {"y", 1}, {"  ", 41}, {"$$", 42},
                                                   {"!", 42}, {"%", 16}, {"/", 14}}));
    // Digits and dots are gathered into one token first, and a second dot makes the whole of it
    // unknown instead of splitting it into two numbers.
    EXPECT_EQ(numeric_tokens("1.5.3"), (kinds{{"1.5.3", 42}}));
    // Empty text still gives one token, empty and unknown. This is what later turns an empty
    // formula into the error "unknown symbol ''".
    EXPECT_EQ(numeric_tokens(""), (kinds{{"", 42}}));

    token_list tokens;
    c_logic_expression::compile_numeric(mm_string("."), tokens, false);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, logic_expression_token_number);
    // A lone dot counts as a number with the value 0, not as an unknown character.
    EXPECT_EQ(tokens[0].value, 0.0f);

    // Unfiltered, every character lands in exactly one token, in order.
    const char* messy = " sin(X)+\xc3\xa9 2..5 ,max#";
    c_logic_expression::compile_numeric(mm_string(messy), tokens, false);
    std::string joined;
    for (const c_logic_expression::token& t : tokens)
        joined += t.text.c_str();
    EXPECT_EQ(joined, messy);

    // Filtering drops upper case, spaces and everything outside the alphabet.
    c_logic_expression::compile_numeric(mm_string(" X +1 "), tokens, true);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, logic_expression_token_plus);
    EXPECT_EQ(tokens[1].kind, logic_expression_token_number);
}

TEST(logic_expression, numeric_operators_functions_and_precedence)
{
    const float pi = 3.14159274f;
    struct row
    {
        const char* formula;
        float x, y, z;
        float expected;
    };
    // "2^3^2" groups from the right, 2^(3^2) = 2^9 = 512, and "-x^2" at 3 is (-3)^2 = 9.
    // "round(7.3,0.5)" goes to the nearest multiple of the second argument: 7.3 / 0.5 is 14.6,
    // which rounds to 15, and 15 * 0.5 is 7.5. A divisor very close to zero is treated as zero, so
    // 5 / 0.0000001 gives 0 and not a huge number.
    const row rows[] = {
        {"x+y", 2, 3, 0, 5},
        {"x-y-z", 10, 3, 2, 5}, // left-associative
        {"x*y", 2, 3, 0, 6},
        {"x/y", 3, 2, 0, 1.5f},
        {"x%y", 7, 3, 0, 1},
        {"-x%y", 7, 3, 0, -1}, // takes the sign of the first operand
        {"2^3^2", 0, 0, 0, 512}, // right-associative
        {"-x^2", 3, 0, 0, 9}, // a prefix sign binds tighter than "^"
        {"2^-1", 0, 0, 0, 0.5f},
        {"+x", 3, 0, 0, 3},
        {"--x", 3, 0, 0, 3},
        {"x-(-y)", 1, 2, 0, 3},
        {"1+2*3", 0, 0, 0, 7},
        {"(1+2)*3", 0, 0, 0, 9},
        {"10-4/2", 0, 0, 0, 8},
        {"2*3^2", 0, 0, 0, 18},
        {"2^3*2", 0, 0, 0, 16},
        {"2*-3", 0, 0, 0, -6},
        {"-2*3+1", 0, 0, 0, -5},
        {"x+y+z+w+a+b+c+d", 1, 2, 3, 36}, // w..d are 4 to 8
        {"pi2", 0, 0, 0, 6.28318548f},
        {"sin(pi/2)", 0, 0, 0, 1},
        {"cos(0)", 0, 0, 0, 1},
        {"tan(pi/4)", 0, 0, 0, 1},
        {"asin(1)", 0, 0, 0, pi / 2},
        {"acos(-1)", 0, 0, 0, pi},
        {"atan(1)", 0, 0, 0, pi / 4},
        {"atan2(1,0)", 0, 0, 0, pi / 2}, // y first
        {"max(x,y)", 2, 5, 0, 5},
        {"min(x,y)", 2, 5, 0, 2},
        {"ceil(1.2)", 0, 0, 0, 2},
        {"floor(-1.2)", 0, 0, 0, -2},
        {"round(7.3,0.5)", 0, 0, 0, 7.5f},
        {"abs(-3)", 0, 0, 0, 3},
        {"sgn(0)", 0, 0, 0, 1},
        {"sgn(-0.1)", 0, 0, 0, -1},
        {"sqrt(16)", 0, 0, 0, 4},
        {"len(3,4)", 0, 0, 0, 5},
        {"len2(3,4)", 0, 0, 0, 25},
        {"lerp(2,4,0.25)", 0, 0, 0, 2.5f},
        {"clamp(5,0,1)", 0, 0, 0, 1},
        {"clamp(-5,0,1)", 0, 0, 0, 0},
        {"clamp(5,2,1)", 0, 0, 0, 1}, // lower bound above upper: the upper wins
        {"max(x,min(y,z))*2", 1, 5, 3, 6},
        {"sin(x)^2+cos(x)^2", 0.7f, 0, 0, 1},
        {".", 0, 0, 0, 0},
        {".5+1.", 0, 0, 0, 1.5f},
        // Division, remainder, power and roots outside their domain give 0.
        {"x/0", 5, 0, 0, 0},
        {"x/0.0000001", 5, 0, 0, 0},
        {"x%0", 5, 0, 0, 0},
        {"0^0", 0, 0, 0, 0},
        {"0^-1", 0, 0, 0, 0},
        {"(-8)^(1/3)", 0, 0, 0, 0},
        {"(-2)^2", 0, 0, 0, 4},
        {"sqrt(-4)", 0, 0, 0, 0},
        {"asin(2)", 0, 0, 0, 0},
        {"acos(-2)", 0, 0, 0, 0},
        {"round(x,0)", 3, 0, 0, 0},
    };
    for (const row& r : rows)
    {
        // Filtering is on here, so a formula in the table has to be in lower case. The float
        // comparison below allows a few units in the last place, which the trigonometric rows
        // need.
        numeric_result result = run_numeric(r.formula, true, r.x, r.y, r.z);
        ASSERT_TRUE(result.ok) << r.formula << ": " << result.error;
        EXPECT_FLOAT_EQ(result.value, r.expected) << r.formula;
    }
    // A negative base with a non-integral exponent of 1 or more is not caught.
    EXPECT_TRUE(std::isnan(run_numeric("(-2)^1.5").value));
    // Upper case is filtered away, leaving "+1".
    EXPECT_FLOAT_EQ(run_numeric("X+1", true, 5).value, 1);
}

TEST(logic_expression, numeric_failures_report_their_text)
{
    // Gives a sum of that many ones, each nested in the right operand of the one before: 3 makes
    // "1+(1+(1))". No addition can run until the innermost one has been pushed, so the value stack
    // grows as deep as there are ones.
    auto nested_sum = [](int ones) {
        std::string formula = "1";
        for (int i = 1; i < ones; ++i)
            formula = "1+(" + formula + ")";
        return formula;
    };
    // Named strings, because the table below keeps only pointers to their characters and these
    // must stay valid through the loop.
    const std::string sum_33 = nested_sum(33);
    const std::string sum_32 = nested_sum(32);

    struct row
    {
        const char* formula;
        bool filter;
        const char* error;
    };
    // "invalid end reached" means that more than one value was left. Multiplication is never
    // implied, so "2x" leaves two, and "max(x,y,z)" leaves one beside the result because max takes
    // two arguments. An unclosed bracket has two messages: "(x" reports the missing ")", but
    // "(x+y", with an operator inside, reports an unhandled "(". Text is reported as it stands
    // after filtering, so "sin x" becomes 'sinx'.
    const row rows[] = {
        {"", false, "unknown symbol ''"},
        {"XYZ", true, "unknown symbol ''"},
        {"x y", false, "invalid end reached"},
        {"x,y", false, "invalid end reached"},
        {"2x", false, "invalid end reached"},
        {"x2", false, "invalid end reached"},
        {"max(x,y,z)", false, "invalid end reached"},
        {"x+", false, "too few args for '+'"},
        {"-", false, "too few args for '-'"},
        {"round(x)", false, "too few args for 'round'"},
        {"clamp(x,y)", false, "too few args for 'clamp'"},
        {"1.5.3", false, "unknown symbol '1.5.3'"},
        {"xy", false, "unknown symbol 'xy'"},
        {"e", false, "unknown symbol 'e'"},
        {"sin x", true, "unknown symbol 'sinx'"},
        {"x!", false, "unknown symbol '!'"},
        {"x&y", false, "unknown symbol '&'"},
        {"x,,y", false, "unknown symbol ',,'"},
        {"x$y", false, "unknown symbol '$'"},
        {"(x+y", false, "unhandled operation '('"},
        {"(x", false, "missing ')'"},
        {"x)", false, "unexpected ')'"},
        {")", false, "unexpected ')'"},
        {"(x))", false, "unexpected ')'"},
        {sum_33.c_str(), false, "stack size exceeded (32)"},
    };
    for (const row& r : rows)
    {
        numeric_result result = run_numeric(r.formula, r.filter);
        EXPECT_FALSE(result.ok) << r.formula;
        EXPECT_EQ(result.error, r.error) << r.formula;
    }
    // Exactly 32 values fill the stack and still work, so the limit lies between this formula and
    // the one with 33 ones.
    numeric_result full = run_numeric(sum_32.c_str());
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_EQ(full.value, 32.0f);
}

// A program is not used up by running it: one conversion serves both runs, 2*3 + pi and then -1*4
// + pi. The scratch context is shared by them as well, so nothing left from the first run may
// reach the second.
TEST(logic_expression, program_runs_again_with_new_inputs)
{
    token_list tokens;
    token_list program;
    c_logic_expression::compile_numeric(mm_string("x*y+pi"), tokens, true);
    ASSERT_TRUE(c_logic_expression::to_postfix_numeric(tokens, program));
    c_logic_expression::context& scratch = logic_expression_numeric_context();
    float out = 0;
    ASSERT_TRUE(c_logic_expression::evaluate_numeric(scratch, program, out, 2, 3, 0, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(out, 6 + 3.14159274f);
    ASSERT_TRUE(c_logic_expression::evaluate_numeric(scratch, program, out, -1, 4, 0, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(out, -4 + 3.14159274f);
}

TEST(logic_expression, on_off_formulas_over_all_inputs)
{
    struct row
    {
        const char* formula;
        // A null pointer marks a row that converts but must fail when it is evaluated.
        bool (*expected)(bool x, bool y, bool z);
    };
    // From tightest to loosest the order is "!", "^", "&", "|". This differs from C, where "&"
    // binds tighter than "^": with only z on, "x&y^z" is x&(y^z) = 0 here, while C's grouping
    // (x&y)^z would give 1.
    const row rows[] = {
        {"!x&y", [](bool x, bool y, bool) { return !x && y; }},
        {"x|y&z", [](bool x, bool y, bool z) { return x || (y && z); }},
        {"x&y^z", [](bool x, bool y, bool z) { return x && (y != z); }},
        {"!x|y&z^x", [](bool x, bool y, bool z) { return !x || (y && (z != x)); }},
        {"!(x|y)&z", [](bool x, bool y, bool z) { return !(x || y) && z; }},
        {"x^y^z", [](bool x, bool y, bool z) { return (x != y) != z; }},
        {"!!x|false", [](bool x, bool, bool) { return x; }},
        {"true&(y, z)", nullptr}, // two values left: invalid end
    };
    for (const row& r : rows)
    {
        // Converted once for each row; the same program then runs for all eight inputs.
        token_list tokens;
        token_list program;
        c_logic_expression::compile_bool(mm_string(r.formula), tokens, true);
        ASSERT_TRUE(c_logic_expression::to_postfix_bool(tokens, program)) << r.formula;
        c_logic_expression::context& scratch = logic_expression_bool_context();
        for (int bits = 0; bits < 8; ++bits)
        {
            // Bit 0 is x, bit 1 is y and bit 2 is z, so counting from 0 to 7 visits every
            // combination; 5, for example, turns x and z on.
            bool x = bits & 1, y = bits & 2, z = bits & 4;
            // Neither 0 nor 1, so the checks show that evaluation wrote the output on success and
            // on failure alike.
            uint8_t out = 7;
            bool ok = c_logic_expression::evaluate_bool(scratch, program, out, x, y, z, 0, 0, 0, 0, 0);
            if (r.expected == nullptr)
            {
                EXPECT_FALSE(ok);
                EXPECT_EQ(out, 0);
                EXPECT_STREQ(scratch.error_text.c_str(), "invalid end reached");
                continue;
            }
            ASSERT_TRUE(ok) << r.formula << ": " << scratch.error_text.c_str();
            EXPECT_EQ(out, r.expected(x, y, z) ? 1 : 0) << r.formula << " at " << x << y << z;
        }
    }
}

TEST(logic_expression, on_off_failures_report_their_text)
{
    std::string nested_33 = "x";
    // Builds "x&(x&(...))" with 33 operands. As in the numeric case, every x is pushed before the
    // first "&" can run, one more than the stack holds.
    for (int i = 1; i < 33; ++i)
        nested_33 = "x&(" + nested_33 + ")";
    struct row
    {
        const char* formula;
        const char* error;
    };
    // Digits and "+" have no meaning in on/off formulas, so they are reported as unknown symbols
    // although the numeric version accepts them.
    const row rows[] = {
        {"1", "unknown symbol '1'"},
        {"x+y", "unknown symbol '+'"},
        {"x,y", "invalid end reached"},
        {"x&", "too few args for '&'"},
        {"!", "too few args for '!'"},
        {"(x&y", "unhandled operation '('"},
        {"(x", "missing ')'"},
        {"x)", "unexpected ')'"},
        {nested_33.c_str(), "stack size exceeded (32)"},
    };
    for (const row& r : rows)
    {
        token_list tokens;
        token_list program;
        c_logic_expression::compile_bool(mm_string(r.formula), tokens, false);
        c_logic_expression::context& scratch = logic_expression_bool_context();
        uint8_t out = 1;
        // If conversion fails, evaluation is not run at all, so the message read below is the one
        // from the step that failed first.
        bool ok = c_logic_expression::to_postfix_bool(tokens, program) &&
                  c_logic_expression::evaluate_bool(scratch, program, out, 1, 1, 1, 1, 1, 1, 1, 1);
        EXPECT_FALSE(ok) << r.formula;
        EXPECT_STREQ(scratch.error_text.c_str(), r.error) << r.formula;
    }
}

TEST(logic_expression, each_thread_has_its_own_context)
{
    // Leaves "unexpected ')'" in this thread's context. The other thread then fails with a
    // different message, so a shared context would be noticed in the last check.
    ASSERT_FALSE(run_numeric("x)").ok);
    c_logic_expression::context* here = &logic_expression_numeric_context();
    c_logic_expression::context* there = nullptr;
    std::string there_error;
    std::thread other([&] {
        run_numeric("(x");
        there = &logic_expression_numeric_context();
        // The text is copied while the thread is still running, since its context belongs to it.
        // After the join the pointer is only compared, not followed.
        there_error = there->error_text.c_str();
    });
    other.join();
    EXPECT_NE(here, there);
    EXPECT_EQ(there_error, "missing ')'");
    EXPECT_STREQ(here->error_text.c_str(), "unexpected ')'");
}
