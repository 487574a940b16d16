/*
 * Colours a formula for display by putting a tag before each of its tokens. The expression
 * compiler splits the text into tokens, a tag function maps each token's kind to a tag, and tagged
 * joins the pieces in order.
 */
#include "engine/ui/widgets/inputs/ui_expression_markup.h"

#include "engine/foundation/expression/c_logic_expression.h"

namespace
{

const char* numeric_tag(int32_t kind)
{
    // The range tests rely on the order of the token kinds in their enumeration: a kind added
    // between two bounds takes that range's tag.
    if (kind >= logic_expression_token_sin && kind <= logic_expression_token_clamp)
        return "<1>";
    if (kind >= logic_expression_token_multiply && kind <= logic_expression_token_subtract)
        return "<3>";
    if ((kind >= logic_expression_token_x && kind <= logic_expression_token_pi2) ||
        kind == logic_expression_token_negate || kind == logic_expression_token_plus)
        return "<2>";
    return "<0>";
}

const char* bool_tag(int32_t kind)
{
    if (kind >= logic_expression_bool_token_x && kind <= logic_expression_bool_token_value)
        return "<2>";
    if (kind >= logic_expression_bool_token_and && kind <= logic_expression_bool_token_not)
        return "<3>";
    return "<0>";
}

mm_string tagged(const c_logic_expression::token_list& tokens, const char* (*tag)(int32_t))
{
    mm_string result;
    // Every token gets its own tag, even after a neighbour of the same colour.
    for (const c_logic_expression::token& token : tokens)
    {
        result.append(mm_string(tag(token.kind)));
        result.append(token.text);
    }
    return result;
}

} // namespace

mm_string ui_expression_markup_numeric(const mm_string& text)
{
    // Only the token list filled by the call is used here.
    c_logic_expression::token_list tokens;
    c_logic_expression::compile_numeric(text, tokens, false);
    return tagged(tokens, numeric_tag);
}

mm_string ui_expression_markup_bool(const mm_string& text)
{
    c_logic_expression::token_list tokens;
    c_logic_expression::compile_bool(text, tokens, false);
    return tagged(tokens, bool_tag);
}
