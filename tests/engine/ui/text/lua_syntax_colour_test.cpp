#include "engine/ui/text/lua_syntax_colour.h"

#include "metrics_font.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The slot of every character of a snippet, as a string of digits.
std::string slots_of(const std::string& code)
{
    mm_font font;
    make_metrics_font(font);
    mm_rich_text layout;
    layout.setup(0.01f, 100.0f, &font, 1.0f, 0, 1.0f, 4);
    std::vector<mm_rich_text_glyph> glyphs;
    layout.shape(mm_string(code.c_str()), glyphs);
    lua_syntax_colour(layout, glyphs);
    std::string out;
    for (const mm_rich_text_glyph& g : glyphs)
        out += char('0' + (g.color - layout.colors));
    return out;
}

TEST(lua_syntax_colour, colours_every_character_of_a_snippet)
{
    struct snippet
    {
        const char* code;
        const char* slots;
    };
    const snippet cases[] = {
        {"x = 1 -- note", "0010308888888"},  // a comment after blanks
        {"---", "888"},                      // the run is "--" when the third minus comes
        {"x=--1", "01113"},                  // the operator run is "=--": no comment
        {"print(x)", "77777202"},            // a call
        {"f(x)", "0202"},                    // one-letter names are never calls
        {"print (x)", "000000202"},          // nor names apart from their bracket
        {"math.floor(x)", "6666177777202"},  // library, full stop, call
        {"1.5", "333"},
        {"1.2.3", "00000"},
        {"...", "000"},
        {"..", "11"},
        {"'it\\'s' x", "444444400"},         // an escaped quote stays in its string
        {"\"a\",", "4442"},
        {"if x then", "550005555"},
        {"End end", "0000555"},              // keywords are case-sensitive
        {"x --", "0011"},                    // a trailing "--" is still an operator run
        {"s = \"ab\nx", "001044440"},        // an unterminated string ends with its line
        {"-- c\nx", "888880"},               // the newline belongs to the comment
        {"--[[a]]x", "88888880"},
        {"--[[ a\nb", "88888888"},           // an unterminated block runs to the end
        {"((", "22"},                        // every bracket is a token of its own
        {"screen", "666666"},
        {"foo", "000"},                      // a plain name at the end keeps entry 0
        {"", ""},
    };
    for (const snippet& c : cases)
        EXPECT_EQ(slots_of(c.code), c.slots) << "in \"" << c.code << "\"";
}

TEST(lua_syntax_colour, token_slots_and_word_lists)
{
    EXPECT_EQ(lua_token_colour_slot(0, "while"), lua_slot_keyword);
    EXPECT_EQ(lua_token_colour_slot(0, "output"), lua_slot_library);
    EXPECT_EQ(lua_token_colour_slot(0, "goto"), lua_slot_plain);
    EXPECT_EQ(lua_token_colour_slot(1, "12"), lua_slot_number);
    EXPECT_EQ(lua_token_colour_slot(4, ","), lua_slot_bracket);
    EXPECT_EQ(lua_token_colour_slot(7, "'"), lua_slot_plain);
    EXPECT_FALSE(lua_is_keyword("Function"));
    EXPECT_FALSE(lua_is_library_name("string"));
}

} // namespace
