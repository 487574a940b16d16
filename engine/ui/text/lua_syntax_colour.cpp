#include "engine/ui/text/lua_syntax_colour.h"

#include <string>

namespace
{

// The colourer's state over one pass: the token read since the last assignment and where
// the pass stands in strings, comments and names.
class lua_colour_pass
{
public:
    lua_colour_pass(mm_rich_text& text_layout, std::vector<mm_rich_text_glyph>& records)
        : layout(text_layout), glyphs(records)
    {
    }

    void run()
    {
        for (uint32_t i = 0; i < glyphs.size(); ++i)
        {
            const uint32_t c = glyphs[i].code_point;
            const uint32_t k = lua_character_class(c);
            if (i > 0)
                classify(c, k);
            // Only ASCII reaches the token text: non-ASCII characters are class 8 and never
            // part of a keyword, a number or a comment marker.
            pending.push_back(c < 0x80 ? char(c) : '?');
            pending_records.push_back(i);
            previous_class = k;
            previous_char = c;
        }
        finish();
    }

private:
    void classify(uint32_t c, uint32_t k)
    {
        if (in_string)
        {
            const std::size_t n = pending.size();
            const bool escaped = n >= 2 && pending[n - 2] == '\\' && uint32_t(uint8_t(pending[n - 1])) == quote;
            if ((previous_class == 7 && previous_char == quote && !escaped) || previous_class == 6)
            {
                in_string = false;
                assign(lua_slot_string);
            }
        }
        else if (in_block_comment)
        {
            if (pending.size() >= 6 && pending.compare(pending.size() - 2, 2, "]]") == 0)
            {
                in_block_comment = false;
                in_line_comment = false;
                assign(lua_slot_comment);
            }
        }
        else if (in_line_comment)
        {
            if (pending.size() >= 4 && pending.compare(0, 4, "--[[") == 0)
                in_block_comment = true;
            else if (previous_class == 6)
            {
                in_line_comment = false;
                assign(lua_slot_comment);
            }
        }
        else if (name_pending)
            continue_name(c, k);
        else if (previous_class == 7)
        {
            // The pending token holds the opening quote.
            in_string = true;
            quote = previous_char;
        }
        else if (pending == "--")
            in_line_comment = true;
        else if (previous_class == 0)
        {
            name_pending = true;
            if ((k != 0 && k != 1) || c == '.')
                end_name();
        }
        else if (k != previous_class || previous_class == 2)
            assign(lua_token_colour_slot(previous_class, pending));
    }

    void continue_name(uint32_t c, uint32_t k)
    {
        if (c == '(')
        {
            name_pending = false;
            assign(lua_slot_call);
        }
        else if ((k != 0 && k != 1) || c == '.')
            end_name();
    }

    void end_name()
    {
        name_pending = false;
        assign(name_slot());
    }

    uint32_t name_slot() const
    {
        if (lua_is_keyword(pending))
            return lua_slot_keyword;
        return lua_is_library_name(pending) ? lua_slot_library : lua_slot_plain;
    }

    void finish()
    {
        if (pending_records.empty())
            return;
        if (in_string)
            assign(lua_slot_string);
        else if (in_line_comment || in_block_comment)
            assign(lua_slot_comment);
        else if (name_pending)
            assign(name_slot());
        else
            assign(lua_token_colour_slot(previous_class, pending));
    }

    void assign(uint32_t slot)
    {
        for (uint32_t i : pending_records)
            glyphs[i].color = &layout.colors[slot];
        pending.clear();
        pending_records.clear();
    }

    mm_rich_text& layout;
    std::vector<mm_rich_text_glyph>& glyphs;
    std::string pending;
    std::vector<uint32_t> pending_records;
    uint32_t previous_class = 0;
    uint32_t previous_char = 0;
    bool in_string = false;
    uint32_t quote = 0;
    bool in_line_comment = false;
    bool in_block_comment = false;
    bool name_pending = false;
};

} // namespace

uint32_t lua_character_class(uint32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
        return 0;
    if ((c >= '0' && c <= '9') || c == '.')
        return 1;
    switch (c)
    {
    case '(': case ')': case '[': case ']': case '{': case '}':
        return 2;
    case '#': case '%': case '*': case '+': case '-': case '/': case '<': case '=': case '>': case '^': case '~':
        return 3;
    case ',':
        return 4;
    case ' ': case '\t':
        return 5;
    case '\n':
        return 6;
    case '"': case '\'':
        return 7;
    default:
        return 8;
    }
}

void lua_syntax_colour(mm_rich_text& layout, std::vector<mm_rich_text_glyph>& glyphs)
{
    if (glyphs.empty())
        return;
    lua_colour_pass(layout, glyphs).run();
}

uint32_t lua_token_colour_slot(uint32_t character_class, std::string_view token)
{
    switch (character_class)
    {
    case 0:
        if (lua_is_keyword(token))
            return lua_slot_keyword;
        return lua_is_library_name(token) ? lua_slot_library : lua_slot_plain;
    case 1: {
        if (token == "." || token == "..")
            return lua_slot_operator;
        std::size_t stops = 0;
        for (char c : token)
            stops += c == '.' ? 1 : 0;
        return stops <= 1 ? lua_slot_number : lua_slot_plain;
    }
    case 2:
    case 4:
        return lua_slot_bracket;
    case 3:
        return lua_slot_operator;
    default:
        return lua_slot_plain;
    }
}

bool lua_is_keyword(std::string_view text)
{
    static constexpr std::string_view keywords[] = {
        "function", "if", "else", "elseif", "break", "and",    "do",   "end",   "false", "for",  "in",
        "local",    "nil", "not", "or",     "repeat", "return", "then", "true", "until", "while"};
    for (std::string_view k : keywords)
        if (k == text)
            return true;
    return false;
}

bool lua_is_library_name(std::string_view text)
{
    static constexpr std::string_view names[] = {"math", "table", "screen", "input", "output"};
    for (std::string_view n : names)
        if (n == text)
            return true;
    return false;
}
