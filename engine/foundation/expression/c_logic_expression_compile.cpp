/*
 * Cuts formula text into tokens, with one scanner serving both variants. compile walks the text by
 * character class and passes each finished run to the lexer, which copies the text, settles its
 * kind and appends it. A variant table supplies the word list and the kind numbers that differ.
 * The lexer remembers the last kind that was not a space, so runs must be emitted from left to
 * right for signs to be read correctly. Text that fits nothing becomes an unknown token instead of
 * stopping the scan.
 */
#include "engine/foundation/expression/c_logic_expression.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

enum e_char_class : int32_t
{
    // Lower-case letters only; upper case falls into the last class.
    char_class_letter = 0,
    char_class_digit = 1, // digits and "."
    char_class_parenthesis = 2,
    char_class_operator = 3,
    char_class_comma = 4,
    char_class_space = 5,
    char_class_other = 6,
};

struct word
{
    const char* text;
    int32_t kind;
};

// A whole run must equal an entry, so "asin" is never read as "a" and "sin", and the order of
// entries is free. A new word containing a digit must also be added to is_word_with_digit, or the
// scanner cuts it before the digit.
const word numeric_words[] = {
    {"x", logic_expression_token_x},         {"y", logic_expression_token_y},
    {"z", logic_expression_token_z},         {"w", logic_expression_token_w},
    {"a", logic_expression_token_a},         {"b", logic_expression_token_b},
    {"c", logic_expression_token_c},         {"d", logic_expression_token_d},
    {"pi", logic_expression_token_pi},       {"pi2", logic_expression_token_pi2},
    {"sin", logic_expression_token_sin},     {"cos", logic_expression_token_cos},
    {"tan", logic_expression_token_tan},     {"asin", logic_expression_token_asin},
    {"acos", logic_expression_token_acos},   {"atan", logic_expression_token_atan},
    {"atan2", logic_expression_token_atan2}, {"max", logic_expression_token_max},
    {"min", logic_expression_token_min},     {"ceil", logic_expression_token_ceil},
    {"floor", logic_expression_token_floor}, {"round", logic_expression_token_round},
    {"abs", logic_expression_token_abs},     {"sgn", logic_expression_token_sgn},
    {"sqrt", logic_expression_token_sqrt},   {"len", logic_expression_token_len},
    {"len2", logic_expression_token_len2},   {"lerp", logic_expression_token_lerp},
    {"clamp", logic_expression_token_clamp},
};

const word bool_words[] = {
    {"x", logic_expression_bool_token_x},       {"y", logic_expression_bool_token_y},
    {"z", logic_expression_bool_token_z},       {"w", logic_expression_bool_token_w},
    {"a", logic_expression_bool_token_a},       {"b", logic_expression_bool_token_b},
    {"c", logic_expression_bool_token_c},       {"d", logic_expression_bool_token_d},
    {"true", logic_expression_bool_token_true}, {"false", logic_expression_bool_token_false},
};

// The kinds both variants need that have different numbers in each.
struct variant
{
    // Chooses the operator characters, allows number literals and turns on the letter-digit split.
    bool numeric;
    const word* words;
    size_t word_count;
    int32_t open, close, comma, space, unknown;
};

const variant numeric_variant = {
    true,
    numeric_words,
    std::size(numeric_words),
    logic_expression_token_open,
    logic_expression_token_close,
    logic_expression_token_comma,
    logic_expression_token_space,
    logic_expression_token_unknown,
};

const variant bool_variant = {
    false,
    bool_words,
    std::size(bool_words),
    logic_expression_bool_token_open,
    logic_expression_bool_token_close,
    logic_expression_bool_token_comma,
    logic_expression_bool_token_space,
    logic_expression_bool_token_unknown,
};

bool is_digit(char ch)
{
    return ch >= '0' && ch <= '9';
}

int32_t char_class(char ch, bool numeric)
{
    if (ch >= 'a' && ch <= 'z')
        return char_class_letter;
    if (is_digit(ch) || ch == '.')
        return char_class_digit;
    if (ch == '(' || ch == ')')
        return char_class_parenthesis;
    // strchr also finds the terminating zero, so without the second test a zero byte in the text
    // would count as an operator. The numeric set includes "!", which operator_kind then turns
    // into an unknown token.
    if (std::strchr(numeric ? "+-*/%^!" : "!&|^", ch) != nullptr && ch != '\0')
        return char_class_operator;
    if (ch == ',')
        return char_class_comma;
    if (ch == ' ')
        return char_class_space;
    return char_class_other;
}

// Comparing the lengths first keeps memcmp inside both texts, and lets `bytes` be a piece of a
// longer text with no terminator.
bool bytes_equal(const char* bytes, uint32_t count, const char* word_text)
{
    return std::strlen(word_text) == count && std::memcmp(bytes, word_text, count) == 0;
}

// Letters followed by a digit split there, except inside these words.
bool is_word_with_digit(const char* bytes, uint32_t count)
{
    return bytes_equal(bytes, count, "atan2") || bytes_equal(bytes, count, "pi2") ||
           bytes_equal(bytes, count, "len2");
}

// binary_sign matters only for the numeric "+" and "-".
int32_t operator_kind(char ch, bool numeric, bool binary_sign)
{
    if (!numeric)
    {
        switch (ch)
        {
        case '&': return logic_expression_bool_token_and;
        case '|': return logic_expression_bool_token_or;
        case '^': return logic_expression_bool_token_xor;
        case '!': return logic_expression_bool_token_not;
        default: return logic_expression_bool_token_unknown;
        }
    }
    switch (ch)
    {
    case '*': return logic_expression_token_multiply;
    case '/': return logic_expression_token_divide;
    case '^': return logic_expression_token_power;
    case '%': return logic_expression_token_remainder;
    case '+': return binary_sign ? logic_expression_token_add : logic_expression_token_plus;
    case '-': return binary_sign ? logic_expression_token_subtract : logic_expression_token_negate;
    default: return logic_expression_token_unknown;
    }
}

class lexer
{
public:
    // Both references are kept, so the variant and the token list must outlive the lexer.
    lexer(const variant& v, c_logic_expression::token_list& tokens) : v_(v), tokens_(tokens) {}

    void emit(const mm_string& text, uint32_t start, uint32_t count, int32_t cls)
    {
        c_logic_expression::token t;
        t.text = text.substr(start, int32_t(count));
        // kind_of has to run before last_kind_ changes, because it judges a sign by the token
        // before it.
        t.kind = kind_of(t, cls);
        // Spaces are skipped here so that the minus in "a - b" still sees the operand and reads as
        // subtract.
        if (t.kind != v_.space)
            last_kind_ = t.kind;
        tokens_.push_back(std::move(t));
    }

private:
    int32_t kind_of(c_logic_expression::token& t, int32_t cls)
    {
        const char* bytes = t.text.c_str();
        uint32_t count = t.text.length;
        switch (cls)
        {
        case char_class_letter:
            for (size_t i = 0; i < v_.word_count; ++i)
                if (bytes_equal(bytes, count, v_.words[i].text))
                    return v_.words[i].kind;
            return v_.unknown;
        case char_class_digit:
        {
            // Digits have no meaning in an on/off formula, and a run such as "1.2.3" is not one
            // number.
            if (!v_.numeric || std::count(bytes, bytes + count, '.') > 1)
                return v_.unknown;
            // A lone "." reads 0.
            t.value = t.text.to_float();
            return logic_expression_token_number;
        }
        case char_class_parenthesis:
            // Parentheses are always cut into single characters, so the first byte decides.
            return bytes[0] == '(' ? v_.open : v_.close;
        case char_class_operator:
        {
            // A sign is binary after an operand or a closing parenthesis, else a prefix.
            bool binary_sign = last_kind_ >= 0 && (last_kind_ <= logic_expression_token_pi2 ||
                                                   last_kind_ == logic_expression_token_close);
            // In "2*-3" the minus follows multiply and becomes negate; in "(a)-3" it follows the
            // closing parenthesis and becomes subtract. The range test relies on operand kinds
            // being numbered 0 to pi2.
            return operator_kind(bytes[0], v_.numeric, binary_sign);
        }
        case char_class_comma:
            // Neighbouring commas form one run, so ",," is a single unknown token.
            return count == 1 ? v_.comma : v_.unknown;
        case char_class_space:
            return v_.space;
        default:
            return v_.unknown;
        }
    }

    const variant& v_;
    c_logic_expression::token_list& tokens_;
    int32_t last_kind_ = -1; // of the latest token that is not white space; -1 before any
};

void compile(const variant& v, const mm_string& source, c_logic_expression::token_list& tokens, bool filter)
{
    tokens.clear();
    mm_string filtered;
    // The alphabet has no space, so filtering joins what spaces kept apart: "1 2" becomes the
    // single number 12.
    if (filter)
        filtered = source.keep_chars(c_logic_expression::alphabet);
    const mm_string& text = filter ? filtered : source;

    // The scan below reads the first character before its loop, so empty text is answered here
    // with one unknown token.
    if (text.empty())
    {
        c_logic_expression::token t;
        t.kind = v.unknown;
        tokens.push_back(std::move(t));
        return;
    }

    lexer lex(v, tokens);
    const char* bytes = text.c_str();
    uint32_t start = 0;
    int32_t cls = char_class(bytes[0], v.numeric);
    for (uint32_t i = 1; i < text.length; ++i)
    {
        int32_t next = char_class(bytes[i], v.numeric);
        // Operators and parentheses are single characters; runs of one class stay together.
        bool split = next != cls || cls == char_class_operator || cls == char_class_parenthesis;
        // Replaces the class test when a digit follows letters. "x2" is no listed word and splits
        // into "x" and "2", while "atan2" stays whole and the run keeps its letter class. "pi23"
        // gives "pi2" and "3".
        if (v.numeric && cls == char_class_letter && is_digit(bytes[i]))
            split = !is_word_with_digit(bytes + start, i - start + 1);
        if (split)
        {
            lex.emit(text, start, i - start, cls);
            start = i;
            cls = next;
        }
    }
    // The last run has no following character to end it, so it is emitted here.
    lex.emit(text, start, text.length - start, cls);
}

} // namespace

// Kind numbers overlap between the variants: 13 is multiply here but "and" in an on/off formula.
// The tokens therefore belong only with the numeric converter and evaluator.
void c_logic_expression::compile_numeric(const mm_string& text, token_list& tokens, bool filter)
{
    compile(numeric_variant, text, tokens, filter);
}

void c_logic_expression::compile_bool(const mm_string& text, token_list& tokens, bool filter)
{
    compile(bool_variant, text, tokens, filter);
}
