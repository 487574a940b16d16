/*
 * Runs postfix programs on the fixed stack in the caller's context. Both evaluators go through the
 * program once: operands are pushed with their kind, and operators pop their arguments, look up
 * their values and push a computed result. A run succeeds only when exactly one entry is left at
 * the end. Each run resets the stack first, so a context can be used again after a failure, but
 * two runs must not share one at the same time.
 */
#include "engine/foundation/expression/c_logic_expression.h"

#include "engine/foundation/text/mm_c_locale.h"

#include <cfloat>
#include <cmath>

namespace
{

using entry = c_logic_expression::context::entry;

// Divisors and steps smaller than this count as zero.
constexpr float epsilon = FLT_EPSILON; // 2^-23
constexpr float pi = 3.14159274f;
constexpr float pi2 = 6.28318548f;

// Failures build text; success never touches it, so evaluation allocates nothing.
bool fail_with_token(c_logic_expression::context& scratch, const char* before, const mm_string& text)
{
    // `before` ends with an opening quote and the closing one is added here, giving for example:
    // too few args for 'max'.
    mm_string message(before);
    message.append(text);
    message.push_back('\'');
    scratch.error_text = std::move(message);
    return false;
}

bool fail_stack_exceeded(c_logic_expression::context& scratch)
{
    char buffer[48];
    mm_c_snprintf(buffer, sizeof(buffer), "stack size exceeded (%u)",
                  unsigned(c_logic_expression::context::stack_limit));
    scratch.error_text.assign_c_string(buffer);
    return false;
}

// Only operands need the limit check. An operator pops at least one entry before it pushes its
// result, so it never makes the stack deeper.
bool push_operand(c_logic_expression::context& scratch, const c_logic_expression::token& t, entry value)
{
    // top is an index, so 31 is the last valid slot and a push from there fails.
    if (scratch.top + 1 >= c_logic_expression::context::stack_limit)
        return fail_stack_exceeded(scratch);
    // The token's kind replaces the 0 that the callers put in the entry, and later tells resolve
    // where the value comes from.
    value.kind = t.kind;
    scratch.stack[++scratch.top] = value;
    return true;
}

// The default covers the signs and the one-argument functions. A new function with more arguments
// must be listed here, or it pops one and leaves the others on the stack.
int32_t numeric_arity(int32_t kind)
{
    switch (kind)
    {
    case logic_expression_token_multiply:
    case logic_expression_token_divide:
    case logic_expression_token_power:
    case logic_expression_token_remainder:
    case logic_expression_token_add:
    case logic_expression_token_subtract:
    case logic_expression_token_atan2:
    case logic_expression_token_max:
    case logic_expression_token_min:
    case logic_expression_token_round:
    case logic_expression_token_len:
    case logic_expression_token_len2:
        return 2;
    case logic_expression_token_lerp:
    case logic_expression_token_clamp:
        return 3;
    default: return 1;
    }
}

// a, b and t are the first, second and third arguments as written; those an operation lacks arrive
// as 0.
float apply_numeric(int32_t kind, float a, float b, float t)
{
    switch (kind)
    {
    case logic_expression_token_multiply: return a * b;
    // Dividing by nearly zero gives 0 instead of an infinity or NaN, so 1/0 is 0.
    case logic_expression_token_divide: return std::fabs(b) < epsilon ? 0.0f : a / b;
    case logic_expression_token_power:
        // Every negative base with an exponent below 1 gives 0 rather than NaN.
        return (a < epsilon && b < 1.0f) ? 0.0f : std::pow(a, b);
    // The result takes the sign of the dividend: -7 % 3 is -1.
    case logic_expression_token_remainder: return std::fabs(b) < epsilon ? 0.0f : std::fmod(a, b);
    case logic_expression_token_add: return a + b;
    case logic_expression_token_subtract: return a - b;
    case logic_expression_token_negate: return -a;
    case logic_expression_token_plus: return a;
    case logic_expression_token_sin: return std::sin(a);
    case logic_expression_token_cos: return std::cos(a);
    case logic_expression_token_tan: return std::tan(a);
    // Input outside -1 to 1 gives 0, where the library function would return NaN.
    case logic_expression_token_asin: return std::fabs(a) > 1.0f ? 0.0f : std::asin(a);
    case logic_expression_token_acos: return std::fabs(a) > 1.0f ? 0.0f : std::acos(a);
    case logic_expression_token_atan: return std::atan(a);
    case logic_expression_token_atan2: return std::atan2(a, b);
    case logic_expression_token_max: return a > b ? a : b;
    case logic_expression_token_min: return a < b ? a : b;
    case logic_expression_token_ceil: return std::ceil(a);
    case logic_expression_token_floor: return std::floor(a);
    case logic_expression_token_round:
        // Rounds a to the nearest multiple of b: for 7 and 2, floor(3.5 + 0.5) * 2 = 8.
        return std::fabs(b) < epsilon ? 0.0f : std::floor(a * (1.0f / b) + 0.5f) * b;
    case logic_expression_token_abs: return std::fabs(a);
    // Zero counts as positive and gives 1.
    case logic_expression_token_sgn: return a >= 0.0f ? 1.0f : -1.0f;
    case logic_expression_token_sqrt: return a > 0.0f ? std::sqrt(a) : 0.0f;
    case logic_expression_token_len: return std::sqrt(a * a + b * b);
    case logic_expression_token_len2: return a * a + b * b;
    // t is not limited to 0 to 1, so lerp(10, 20, 1.5) gives 25.
    case logic_expression_token_lerp: return a + (b - a) * t;
    case logic_expression_token_clamp:
    {
        // The lower limit b is applied before the upper limit t, so t wins when they cross:
        // clamp(5, 8, 3) goes to 8 and then to 3.
        float r = a > b ? a : b;
        return r < t ? r : t;
    }
    default: return 0.0f;
    }
}

} // namespace

bool c_logic_expression::evaluate_numeric(context& scratch, const token_list& program, float& out, float x,
                                          float y, float z, float w, float a, float b, float c, float d)
{
    // The order must match token kinds 0 to 7, because the kind is used as the index.
    const float variables[8] = {x, y, z, w, a, b, c, d};
    // Variables and constants are resolved when used, so a program runs again with other
    // inputs unchanged.
    auto resolve = [&](const entry& e) {
        if (e.kind >= logic_expression_token_x && e.kind <= logic_expression_token_d)
            return variables[e.kind];
        if (e.kind == logic_expression_token_pi)
            return pi;
        if (e.kind == logic_expression_token_pi2)
            return pi2;
        return e.value;
    };

    // Drops whatever an earlier failed run left on the stack.
    scratch.top = -1;
    out = 0.0f;
    for (const token& t : program)
    {
        // The two range tests depend on the enum's numbering. Parentheses, commas, spaces and
        // unknown tokens lie outside both and end the run as unhandled.
        if (t.kind >= logic_expression_token_x && t.kind <= logic_expression_token_pi2)
        {
            if (!push_operand(scratch, t, entry{0, t.value, 0}))
                return false;
        }
        else if (t.kind >= logic_expression_token_multiply && t.kind <= logic_expression_token_clamp)
        {
            int32_t arity = numeric_arity(t.kind);
            if (scratch.top + 1 < arity)
                return fail_with_token(scratch, "too few args for '", t.text);
            float args[3] = {0.0f, 0.0f, 0.0f};
            // The last argument is on top, so the slots are filled backwards. For the program 10 4
            // - this puts 4 in args[1] and 10 in args[0], giving 6.
            for (int32_t i = arity - 1; i >= 0; --i)
                args[i] = resolve(scratch.stack[scratch.top--]);
            // Marked as a number so that resolve returns the stored value.
            scratch.stack[++scratch.top] = entry{logic_expression_token_number,
                                                 apply_numeric(t.kind, args[0], args[1], args[2]), 0};
        }
        else
            return fail_with_token(scratch, "unhandled operation '", t.text);
    }
    // top is -1 after an empty program and above 0 when operands are left over, as in "x y".
    if (scratch.top != 0)
    {
        scratch.error_text.assign_c_string("invalid end reached");
        return false;
    }
    // A program that is only a variable or constant leaves an entry whose value is still to be
    // looked up.
    out = resolve(scratch.stack[0]);
    return true;
}

bool c_logic_expression::evaluate_bool(context& scratch, const token_list& program, uint8_t& out, uint8_t x,
                                       uint8_t y, uint8_t z, uint8_t w, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t variables[8] = {x, y, z, w, a, b, c, d};
    auto resolve = [&](const entry& e) -> uint8_t {
        // Any nonzero input becomes 1. Without this, inputs 4 and 2 would give 0 under the bitwise
        // "and", and the flip in "not" would fail.
        if (e.kind >= logic_expression_bool_token_x && e.kind <= logic_expression_bool_token_d)
            return variables[e.kind] != 0 ? 1 : 0;
        if (e.kind == logic_expression_bool_token_true)
            return 1;
        if (e.kind == logic_expression_bool_token_value)
            return e.on;
        // Reached for the false constant.
        return 0;
    };

    scratch.top = -1;
    out = 0;
    for (const token& t : program)
    {
        if (t.kind >= logic_expression_bool_token_x && t.kind <= logic_expression_bool_token_value)
        {
            if (!push_operand(scratch, t, entry{0, 0.0f, t.on}))
                return false;
        }
        else if (t.kind >= logic_expression_bool_token_and && t.kind <= logic_expression_bool_token_not)
        {
            int32_t arity = t.kind == logic_expression_bool_token_not ? 1 : 2;
            if (scratch.top + 1 < arity)
                return fail_with_token(scratch, "too few args for '", t.text);
            // The top entry is the right-hand operand, or the only one for "not", which is why
            // that case works on `second`.
            uint8_t second = resolve(scratch.stack[scratch.top--]);
            uint8_t first = arity == 2 ? resolve(scratch.stack[scratch.top--]) : 0;
            uint8_t result = 0;
            switch (t.kind)
            {
            case logic_expression_bool_token_and: result = first & second; break;
            case logic_expression_bool_token_or: result = first | second; break;
            case logic_expression_bool_token_xor: result = first ^ second; break;
            default: result = second ^ 1; break;
            }
            scratch.stack[++scratch.top] = entry{logic_expression_bool_token_value, 0.0f, result};
        }
        else
            return fail_with_token(scratch, "unhandled operation '", t.text);
    }
    if (scratch.top != 0)
    {
        scratch.error_text.assign_c_string("invalid end reached");
        return false;
    }
    // Looks up a lone variable or constant, so the result is 0 or 1 here too.
    out = resolve(scratch.stack[0]);
    return true;
}
