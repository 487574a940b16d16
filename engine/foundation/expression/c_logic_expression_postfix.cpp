/*
 * Turns a tokenized infix expression into postfix order with an operator stack, so operands keep
 * their sequence and each operator follows what it applies to. One conversion routine serves both
 * the numeric and the boolean language; a table of functions tells it the role and binding
 * strength of each token kind. The two public methods differ only in the table they pass. On
 * failure the message goes into that language's context and the result is false, with the program
 * possibly part filled.
 */
#include "engine/foundation/expression/c_logic_expression.h"

namespace
{

enum e_role : int32_t
{
    role_operand,
    role_space,
    role_unknown,
    role_push, // "(", prefix operators and functions: pushed without popping anything
    role_binary, // left-associative binary operator
    role_power, // right-associative binary operator
    role_close,
    role_comma,
};

// What sets one expression language apart. Kind numbers mean something only together with the
// functions of the same variant.
struct variant
{
    bool numeric;
    int32_t open;
    e_role (*role)(int32_t kind);
    int32_t (*precedence)(int32_t kind);
    // Called only when there is an error to store.
    c_logic_expression::context& (*scratch)();
};

e_role numeric_role(int32_t kind)
{
    // The range tests here and in the default branch rely on enumerator order: a kind inserted
    // between two bounds takes that range's role.
    if (kind >= logic_expression_token_x && kind <= logic_expression_token_pi2)
        return role_operand;
    switch (kind)
    {
    case logic_expression_token_open:
    case logic_expression_token_negate:
    case logic_expression_token_plus:
        return role_push;
    case logic_expression_token_close: return role_close;
    case logic_expression_token_multiply:
    case logic_expression_token_divide:
    case logic_expression_token_remainder:
    case logic_expression_token_add:
    case logic_expression_token_subtract:
        return role_binary;
    case logic_expression_token_power: return role_power;
    case logic_expression_token_comma: return role_comma;
    case logic_expression_token_space: return role_space;
    default:
        if (kind >= logic_expression_token_sin && kind <= logic_expression_token_clamp)
            return role_push;
        return role_unknown;
    }
}

int32_t numeric_precedence(int32_t kind)
{
    switch (kind)
    {
    case logic_expression_token_multiply:
    case logic_expression_token_divide:
    case logic_expression_token_remainder:
        return 3;
    case logic_expression_token_power: return 4;
    case logic_expression_token_add:
    case logic_expression_token_subtract:
        return 2;
    case logic_expression_token_negate:
    case logic_expression_token_plus:
        return 5;
    // "(" and functions land here, below each binary operator, so popping stops at them. In
    // "2*(3+4)" the "+" (2) meets "(" (1) and leaves "*" on the stack.
    default: return 1;
    }
}

e_role bool_role(int32_t kind)
{
    if (kind >= logic_expression_bool_token_x && kind <= logic_expression_bool_token_value)
        return role_operand;
    switch (kind)
    {
    case logic_expression_bool_token_open:
    case logic_expression_bool_token_not:
        return role_push;
    case logic_expression_bool_token_close: return role_close;
    case logic_expression_bool_token_and:
    case logic_expression_bool_token_or:
    case logic_expression_bool_token_xor:
        return role_binary;
    case logic_expression_bool_token_comma: return role_comma;
    case logic_expression_bool_token_space: return role_space;
    default: return role_unknown;
    }
}

// "xor" binds tighter than "and", which binds tighter than "or": "a or b and c xor d" becomes a b
// c d xor and or.
int32_t bool_precedence(int32_t kind)
{
    switch (kind)
    {
    case logic_expression_bool_token_and: return 3;
    case logic_expression_bool_token_or: return 2;
    case logic_expression_bool_token_xor: return 4;
    case logic_expression_bool_token_not: return 5;
    default: return 1;
    }
}

const variant numeric_variant = {true, logic_expression_token_open, numeric_role, numeric_precedence,
                                 logic_expression_numeric_context};
const variant bool_variant = {false, logic_expression_bool_token_open, bool_role, bool_precedence,
                              logic_expression_bool_context};

bool fail(const variant& v, const char* message)
{
    v.scratch().error_text.assign_c_string(message);
    return false;
}

// Repeats the range in numeric_role's default branch; the two must change together. The numeric
// flag keeps boolean kinds, numbered by another enum, from matching.
bool is_function(const variant& v, int32_t kind)
{
    return v.numeric && kind >= logic_expression_token_sin && kind <= logic_expression_token_clamp;
}

// `program` must not be the same list as `tokens`, since it is cleared first. The stack holds
// pointers into `tokens`, which therefore has to stay unchanged during the run.
bool to_postfix(const variant& v, const c_logic_expression::token_list& tokens,
                c_logic_expression::token_list& program)
{
    program.clear();
    std::vector<const c_logic_expression::token*> stack;

    auto move_top = [&] {
        program.push_back(*stack.back());
        stack.pop_back();
    };
    // Moves tops while their precedence is at least (or, for "^", above) the token's.
    auto pop_binding = [&](int32_t precedence, bool strictly) {
        while (!stack.empty())
        {
            int32_t top = v.precedence(stack.back()->kind);
            // An equal top moves for left-associative operators: "8-3-2" gives 8 3 - 2 -. For "^"
            // it stays: "2^3^2" gives 2 3 2 ^ ^.
            if (strictly ? top <= precedence : top < precedence)
                break;
            move_top();
        }
    };

    for (const c_logic_expression::token& t : tokens)
    {
        switch (v.role(t.kind))
        {
        case role_operand: program.push_back(t); break;
        case role_space: break;
        case role_unknown:
        {
            mm_string message("unknown symbol '");
            message.append(t.text);
            message.push_back('\'');
            v.scratch().error_text = std::move(message);
            return false;
        }
        // Nothing is popped because the operand is still to come: in "2^-1" the "^" waits under
        // the negation, giving 2 1 negate ^.
        case role_push: stack.push_back(&t); break;
        case role_binary:
            pop_binding(v.precedence(t.kind), false);
            stack.push_back(&t);
            break;
        case role_power:
            pop_binding(v.precedence(t.kind), true);
            stack.push_back(&t);
            break;
        case role_close:
            while (!stack.empty() && stack.back()->kind != v.open)
                move_top();
            if (stack.empty())
                return fail(v, "unexpected ')'");
            // Drops the "(" itself, which the loop left on top; the empty test has to come first.
            stack.pop_back();
            // A function is applied when its argument list closes.
            if (!stack.empty() && is_function(v, stack.back()->kind))
                move_top();
            break;
        case role_comma:
            // Finishes the current argument but keeps "(" for the next one. The comma is not
            // emitted, so "clamp(x,0,1)" becomes x 0 1 clamp.
            while (!stack.empty() && stack.back()->kind != v.open)
                move_top();
            break;
        }
    }

    // Only the top is checked: a "(" further down reaches the program and evaluation
    // rejects it.
    if (!stack.empty() && stack.back()->kind == v.open)
        return fail(v, "missing ')'");
    while (!stack.empty())
        move_top();
    return true;
}

} // namespace

bool c_logic_expression::to_postfix_numeric(const token_list& tokens, token_list& program)
{
    return to_postfix(numeric_variant, tokens, program);
}

bool c_logic_expression::to_postfix_bool(const token_list& tokens, token_list& program)
{
    return to_postfix(bool_variant, tokens, program);
}
