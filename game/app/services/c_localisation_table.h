#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The process's table of player-facing texts. So far it keeps the set of characters that
// the current texts need, from which the text font's atlas is built.
class c_localisation_table
{
public:
    // Unicode code points, ascending, without repeats.
    mm_queue<uint32_t> character_set;
};

// The one table, made on the first call.
c_localisation_table& localisation_get_table();
// Empties the character set and adds the printable ASCII characters (0x20 to 0x7E).
void localisation_reset_character_set();
// Adds every code point of a UTF-8 text to the character set.
void localisation_add_characters(const mm_string& text);
