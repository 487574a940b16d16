#pragma once

#include "engine/ui/text/mm_rich_text.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Lua colouring of a shaped layout: a one-pass lexical approximation that points every
// record at one of nine colour entries of the layout. Slots: 0 plain, 1 operators (and the
// tokens "." and ".."), 2 brackets and commas, 3 numbers, 4 strings, 5 keywords, 6 library
// names, 7 a name directly followed by "(", 8 comments.
enum e_lua_colour_slot : uint32_t
{
    lua_slot_plain = 0,
    lua_slot_operator = 1,
    lua_slot_bracket = 2,
    lua_slot_number = 3,
    lua_slot_string = 4,
    lua_slot_keyword = 5,
    lua_slot_library = 6,
    lua_slot_call = 7,
    lua_slot_comment = 8,
    lua_slot_count = 9
};

// Character classes: 0 word, 1 number (digits and "."), 2 bracket, 3 operator, 4 comma,
// 5 blank, 6 newline, 7 quote, 8 other.
uint32_t lua_character_class(uint32_t code_point);

// Colours the records in place; the text, glyphs and lines stay as they are.
void lua_syntax_colour(mm_rich_text& layout, std::vector<mm_rich_text_glyph>& glyphs);
// The slot of a finished token of one class.
uint32_t lua_token_colour_slot(uint32_t character_class, std::string_view token);
// The 21 reserved words the colourer knows (goto excepted), case-sensitive.
bool lua_is_keyword(std::string_view text);
// "math", "table", "screen", "input", "output".
bool lua_is_library_name(std::string_view text);
