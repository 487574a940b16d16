#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <vector>

// Token kinds of the numeric formulas. The numbers are part of the interface: the formula
// edit box colours tokens by kind ranges (21-39 functions, 13-18 binary operators, 0-10
// and 19-20 operands and signs, all others punctuation).
enum e_logic_expression_token : int32_t
{
    logic_expression_token_x = 0,
    logic_expression_token_y = 1,
    logic_expression_token_z = 2,
    logic_expression_token_w = 3,
    logic_expression_token_a = 4,
    logic_expression_token_b = 5,
    logic_expression_token_c = 6,
    logic_expression_token_d = 7,
    logic_expression_token_number = 8, // also every computed intermediate
    logic_expression_token_pi = 9,
    logic_expression_token_pi2 = 10,
    logic_expression_token_open = 11,
    logic_expression_token_close = 12,
    logic_expression_token_multiply = 13,
    logic_expression_token_divide = 14,
    logic_expression_token_power = 15,
    logic_expression_token_remainder = 16,
    logic_expression_token_add = 17,
    logic_expression_token_subtract = 18,
    logic_expression_token_negate = 19,
    logic_expression_token_plus = 20,
    logic_expression_token_sin = 21,
    logic_expression_token_cos = 22,
    logic_expression_token_tan = 23,
    logic_expression_token_asin = 24,
    logic_expression_token_acos = 25,
    logic_expression_token_atan = 26,
    logic_expression_token_atan2 = 27,
    logic_expression_token_max = 28,
    logic_expression_token_min = 29,
    logic_expression_token_ceil = 30,
    logic_expression_token_floor = 31,
    logic_expression_token_round = 32,
    logic_expression_token_abs = 33,
    logic_expression_token_sgn = 34,
    logic_expression_token_sqrt = 35,
    logic_expression_token_len = 36,
    logic_expression_token_len2 = 37,
    logic_expression_token_lerp = 38,
    logic_expression_token_clamp = 39,
    logic_expression_token_comma = 40,
    logic_expression_token_space = 41,
    logic_expression_token_unknown = 42,
};

// Token kinds of the on/off formulas (edit box: 0-10 operands, 13-16 operators).
enum e_logic_expression_bool_token : int32_t
{
    logic_expression_bool_token_x = 0,
    logic_expression_bool_token_y = 1,
    logic_expression_bool_token_z = 2,
    logic_expression_bool_token_w = 3,
    logic_expression_bool_token_a = 4,
    logic_expression_bool_token_b = 5,
    logic_expression_bool_token_c = 6,
    logic_expression_bool_token_d = 7,
    logic_expression_bool_token_true = 8,
    logic_expression_bool_token_false = 9,
    logic_expression_bool_token_value = 10, // computed intermediate, never written
    logic_expression_bool_token_open = 11,
    logic_expression_bool_token_close = 12,
    logic_expression_bool_token_and = 13,
    logic_expression_bool_token_or = 14,
    logic_expression_bool_token_xor = 15,
    logic_expression_bool_token_not = 16,
    logic_expression_bool_token_comma = 17,
    logic_expression_bool_token_space = 18,
    logic_expression_bool_token_unknown = 19,
};

// A formula of the logic blocks over up to eight inputs x, y, z, w, a, b, c, d, in a numeric
// variant (floats, arithmetic, functions) and an on/off variant (&, |, ^, !). A formula is
// compiled to tokens, converted to a postfix program when its text changes, and the program
// is evaluated every logic tick.
class c_logic_expression
{
public:
    struct token
    {
        int32_t kind = 0; // e_logic_expression_token or e_logic_expression_bool_token
        mm_string text; // the characters exactly as written
        float value = 0.0f; // numeric: a number literal's value
        uint8_t on = 0; // on/off: a computed intermediate's value
    };

    using token_list = std::vector<token>;

    // Scratch state of evaluation: the error text of the most recent failure and the value
    // stack. Evaluation allocates nothing on success, so the stack is a fixed array.
    struct context
    {
        static constexpr int32_t stack_limit = 32;

        struct entry
        {
            int32_t kind = logic_expression_token_number;
            float value = 0.0f;
            uint8_t on = 0;
        };

        // Kept until the next failure; a success leaves it unchanged.
        mm_string error_text;
        entry stack[stack_limit];
        int32_t top = -1;
    };

    // The characters a filtered compile keeps.
    static constexpr const char* alphabet = "0123456789+-*/^%,.abcdefghijklmnopqrstuvwxyz()&|!";

    // Fills `tokens` (cleared first) in written order; never fails and always yields at
    // least one token. With `filter` off, the token texts laid end to end give back `text`.
    static void compile_numeric(const mm_string& text, token_list& tokens, bool filter);
    static void compile_bool(const mm_string& text, token_list& tokens, bool filter);

    // Fills `program` (cleared first) in evaluation order. On failure returns false and sets
    // the error text of this thread's context of the variant; the program must then not be
    // evaluated.
    static bool to_postfix_numeric(const token_list& tokens, token_list& program);
    static bool to_postfix_bool(const token_list& tokens, token_list& program);

    // Runs a program with the given inputs. On failure returns false, sets `out` to 0 and
    // the context's error text.
    static bool evaluate_numeric(context& scratch, const token_list& program, float& out, float x, float y,
                                 float z, float w, float a, float b, float c, float d);
    static bool evaluate_bool(context& scratch, const token_list& program, uint8_t& out, uint8_t x, uint8_t y,
                              uint8_t z, uint8_t w, uint8_t a, uint8_t b, uint8_t c, uint8_t d);
};

// The calling thread's context of each variant, created on its first use there. Logic
// blocks are evaluated on the logic thread and edited on the interface thread: a context per
// thread keeps each call's stack and error text its own without any lock.
c_logic_expression::context& logic_expression_numeric_context();
c_logic_expression::context& logic_expression_bool_context();
