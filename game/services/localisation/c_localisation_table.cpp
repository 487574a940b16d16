/*
 * Keeps the process's one text table and answers lookups in it by id or by key. Registration fills
 * the built-in entries from a static array and then has the definition texts collected. A language
 * change replaces translations only, and a lookup falls back to the English text where the
 * translation is empty. The character set lives beside the texts: it is first reset to ASCII and
 * then grown with the characters of applied texts.
 */
#include "game/services/localisation/c_localisation_table.h"

#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "game/services/localisation/localisation_definition_texts.h"

#include <cstring>
#include <string_view>

namespace
{

std::string_view view_of(const mm_string& text)
{
    return std::string_view(text.c_str(), text.length);
}

// The text with its first "###" replaced by the value; unchanged without a mark.
mm_string replace_first_mark(const mm_string& text, const mm_string& value)
{
    size_t at = view_of(text).find("###");
    if (at == std::string_view::npos)
        return text;
    mm_string result = text.substr(0, int32_t(at));
    result.append(value);
    // Adding 3 skips the mark itself. The search ran on the original text, so a mark inside the
    // value is left alone by this call.
    result.append(text.substr(uint32_t(at) + 3));
    return result;
}

} // namespace

void c_localisation_table::set_builtin_text(uint32_t id, const char* text)
{
    if (id >= builtin_text_count)
        return;
    // Only the pointer is stored here, so the text must outlive the table.
    entries[id].english = text;
    entries[id].translation.assign_c_string(text);
}

c_localisation_table& localisation_get_table()
{
    static c_localisation_table table;
    return table;
}

void localisation_register_builtin_texts(mm_file_system& file_system)
{
    c_localisation_table& table = localisation_get_table();
    for (uint32_t id = 0; id < builtin_text_count; ++id)
        table.set_builtin_text(id, builtin_texts[id]);
    localisation_collect_definition_texts(file_system);
}

mm_string localisation_get_text(uint32_t id)
{
    if (id >= builtin_text_count)
        return mm_string();
    const c_localisation_entry& entry = localisation_get_table().entries[id];
    return entry.translation.empty() ? mm_string(entry.english) : entry.translation;
}

mm_string localisation_get_text_insert(uint32_t id, const mm_string& value)
{
    return replace_first_mark(localisation_get_text(id), value);
}

mm_string localisation_get_text_insert_pair(uint32_t id, const mm_string& first, const mm_string& second)
{
    // For "### of ###" with "2" and "5", the inner call gives "2 of ###" and the outer one "2 of
    // 5".
    return replace_first_mark(replace_first_mark(localisation_get_text(id), first), second);
}

mm_string localisation_translate_text(const mm_string& key)
{
    // A linear search, so the first of several equal keys wins and a miss costs a pass over the
    // whole list.
    for (const c_localisation_definition_text& text : localisation_get_table().definition_texts)
    {
        if (text.key.equals(key))
            return text.translation.empty() ? text.english : text.translation;
    }
    return key;
}

void localisation_add_definition_text(const mm_string& key, const mm_string& text)
{
    c_localisation_definition_text* added = localisation_get_table().definition_texts.emplace_back();
    added->key = key;
    added->english = text;
    added->translation = text;
}

void localisation_reset_character_set()
{
    localisation_get_table().character_set.clear();
    mm_string base;
    // The last increment gives 0x7F, which still fits a signed char, so the loop ends without
    // overflow.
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
        if (lo < set.size() && set.get(lo) == c)
            continue;
        // The queue grows at its end, so the new value is swapped down to its place. Adding 0x42
        // to {0x41, 0x43} finds lo = 1, appends to get {0x41, 0x43, 0x42}, and one swap restores
        // the order.
        set.push_back(c);
        for (uint32_t i = set.size() - 1; i > lo; --i)
            set.swap_elements(i, i - 1);
    }
}
