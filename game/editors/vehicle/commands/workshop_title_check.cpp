/*
 * Reduces title and placeholder to lower-case a to z, then walks the title once, counting how many
 * placeholder letters it meets in order.
 */
#include "game/editors/vehicle/commands/workshop_title_check.h"

namespace
{
constexpr const char* letters = "abcdefghijklmnopqrstuvwxyz";
}

bool workshop_title_allowed(const mm_string& title, const mm_string& placeholder)
{
    const mm_string reduced = title.to_lower().keep_chars(letters);
    if (reduced.empty())
        return false;
    const mm_string pattern = placeholder.to_lower().keep_chars(letters);
    uint32_t matched = 0;
    // With the pattern "abc", the title "xaybzc" reaches matched = 3 and is refused; "acb" stops
    // at 2 and passes.
    for (uint32_t i = 0; i < reduced.length && matched < pattern.length; ++i)
        if (reduced.c_str()[i] == pattern.c_str()[matched])
            ++matched;
    return matched < pattern.length;
}
