/*
 * Keeps one character set for the process as a sorted list. The reset empties it and then goes
 * through the same insertion as any other text, so order and uniqueness are kept in one place.
 */
#include "game/app/services/c_localisation_table.h"

#include "engine/foundation/mm_string_utf8_iterator.h"

c_localisation_table& localisation_get_table()
{
    static c_localisation_table table;
    return table;
}

void localisation_reset_character_set()
{
    localisation_get_table().character_set.clear();
    mm_string base;
    // The last step takes c to 0x7F, which still fits a signed char, so the loop ends.
    for (char c = 0x20; c <= 0x7E; ++c)
        base.push_back(c);
    localisation_add_characters(base);
}

void localisation_add_characters(const mm_string& text)
{
    mm_queue<uint32_t>& set = localisation_get_table().character_set;
    for (mm_string_utf8_iterator it(text); !it.at_end(); it.advance())
    {
        uint32_t c = it.get_code_point();
        // Binary search for the insertion point keeps the set sorted without repeats.
        uint32_t lo = 0;
        uint32_t hi = set.size();
        while (lo < hi)
        {
            uint32_t mid = (lo + hi) / 2;
            if (set.get(mid) < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        // lo is now the first position whose value is not below c, or the size when all are
        // smaller.
        if (lo < set.size() && set.get(lo) == c)
            continue;
        // Appended, then swapped down to lo: adding 0x42 to 0x41, 0x43 gives lo 1 and takes one
        // swap.
        set.push_back(c);
        for (uint32_t i = set.size() - 1; i > lo; --i)
            set.swap_elements(i, i - 1);
    }
}
