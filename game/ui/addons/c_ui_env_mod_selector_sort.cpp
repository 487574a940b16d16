/*
 * Decides which entries of the current tab are listed, in what order, and where each one stands.
 * The listed flags are set first, because every comparison puts listed entries ahead of the
 * others, and the positions are given out last, in sorted order. Searching sets the flags by
 * matching text; the other modes list everything. The flags stay on the entries afterwards, where
 * the tab's list reads them whenever its alpha changes.
 */
#include "game/ui/addons/c_ui_env_mod_selector.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"

#include <cstring>

namespace
{

using entry_t = c_ui_env_mod_selector::playlist_list::playlist;

constexpr float entry_gap = 0.02f;

// Only ASCII letters are folded. Bytes from 0x80 up turn negative, so a name starting with an
// accented UTF-8 letter sorts before "a": 0xC3 becomes -61, against 97.
int8_t fold(char byte)
{
    return int8_t(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
}

// Listed entries first; then nothing decided.
bool listed_order(const entry_t& a, const entry_t& b, e_sort_compare_result& result)
{
    if (a.listed == b.listed)
        return false;
    result = a.listed ? sort_compare_before : sort_compare_after;
    return true;
}

// Case is ignored, so "alpha" comes before "Beta", and the longer of two names with the same start
// comes first: "Rainfall" before "Rain".
e_sort_compare_result names_compare(const entry_t& a, const entry_t& b)
{
    const char* first = a.name.c_str();
    const char* second = b.name.c_str();
    if (*first == 0 || *second == 0)
        return sort_compare_equal;
    for (;; ++first, ++second)
    {
        // Must be tested before the two single-end checks, or equal names would be reported as
        // ordered.
        if (*first == 0 && *second == 0)
            return sort_compare_equal;
        // A name that goes on where the other ended comes first.
        if (*second == 0)
            return sort_compare_before;
        if (*first == 0)
            return sort_compare_after;
        const int8_t x = fold(*first);
        const int8_t y = fold(*second);
        if (x != y)
            return x < y ? sort_compare_before : sort_compare_after;
    }
}

} // namespace

e_sort_compare_result compare_playlist_by_name(entry_t* const& a, entry_t* const& b)
{
    e_sort_compare_result result = sort_compare_equal;
    if (listed_order(*a, *b, result))
        return result;
    return names_compare(*a, *b);
}

// Enabled entries form the first group and each group is in name order.
e_sort_compare_result compare_playlist_by_enabled(entry_t* const& a, entry_t* const& b)
{
    e_sort_compare_result result = sort_compare_equal;
    if (listed_order(*a, *b, result))
        return result;
    if (a->enabled != b->enabled)
        return a->enabled ? sort_compare_before : sort_compare_after;
    return names_compare(*a, *b);
}

// The larger time stamp, the newer entry, comes first; equal stamps fall back to the name.
e_sort_compare_result compare_playlist_by_date(entry_t* const& a, entry_t* const& b)
{
    e_sort_compare_result result = sort_compare_equal;
    if (listed_order(*a, *b, result))
        return result;
    if (a->time_stamp != b->time_stamp)
        return a->time_stamp > b->time_stamp ? sort_compare_before : sort_compare_after;
    return names_compare(*a, *b);
}

namespace
{

// Shows or hides an entry for the sort, at the tab's present alpha.
void list_entry(mm_ui_context& ctx, entry_t& entry, bool listed)
{
    // Kept beside the alpha because the list's set_alpha would otherwise bring filtered entries
    // back when the tab fades in.
    entry.listed = listed;
    entry.set_alpha(ctx, listed ? 255 : 0);
}

void sort_entries(mm_queue<c_ui_element_composite_ext*>& items, e_sort_compare_result (*compare)(entry_t* const&,
                                                                                                  entry_t* const&))
{
    items.sort([compare](c_ui_element_composite_ext* const& a, c_ui_element_composite_ext* const& b) {
        // The casts rely on the tab's list holding nothing but playlist entries.
        entry_t* first = static_cast<entry_t*>(a);
        entry_t* second = static_cast<entry_t*>(b);
        return compare(first, second);
    });
}

} // namespace

void c_ui_env_mod_selector::sort_current_tab(mm_ui_context& ctx)
{
    if (list == nullptr)
        return;
    playlist_list::tab& page = *list->tabs[list->current_tab];
    mm_queue<c_ui_element_composite_ext*>& items = page.entries->items;
    if (sort_mode == sort_by_search)
        apply_search_filter(ctx);
    else
    {
        // Undoes an earlier search, which may have left entries unlisted.
        for (c_ui_element_composite_ext* item : items)
            list_entry(ctx, *static_cast<entry_t*>(item), true);
        // Any mode other than enabled or date ends up sorted by name.
        sort_entries(items, sort_mode == sort_by_enabled ? compare_playlist_by_enabled
                            : sort_mode == sort_by_date  ? compare_playlist_by_date
                                                         : compare_playlist_by_name);
    }
    // Stacked from the top; a name on two lines makes its entry taller.
    float next_y = 0.0f;
    // y runs downwards into negative values. Entries 0.075 and 0.12 high get y 0 and -0.095, and
    // next_y ends at -0.235, so the list becomes 0.235 high, the gap after the last entry
    // included.
    for (c_ui_element_composite_ext* item : items)
    {
        if (!static_cast<entry_t*>(item)->listed)
            continue;
        item->y = next_y;
        next_y -= item->height + entry_gap;
    }
    page.entries->height = -next_y;
    page.scroll->layout(ctx);
    // Both the position and its target are reset, so the list stands at its top and does not move
    // back to where it was in the old order.
    page.scroll->scroll = 0.0f;
    page.scroll->target_scroll = 0.0f;
}

void c_ui_env_mod_selector::apply_search_filter(mm_ui_context& ctx)
{
    if (list == nullptr)
        return;
    mm_queue<c_ui_element_composite_ext*>& items = list->tabs[list->current_tab]->entries->items;
    // The text is compared as it stands, while names and paths go through env_mod_search_form, so
    // search_text has to be in that form already. An empty text is found in everything and lists
    // all entries.
    const std::string_view wanted(search_text.c_str(), search_text.length);
    for (c_ui_element_composite_ext* item : items)
    {
        entry_t& entry = *static_cast<entry_t*>(item);
        const mm_string name = env_mod_search_form(entry.name);
        const mm_string path = env_mod_search_form(entry.path);
        const bool found = std::string_view(name.c_str(), name.length).find(wanted) != std::string_view::npos ||
                           std::string_view(path.c_str(), path.length).find(wanted) != std::string_view::npos;
        list_entry(ctx, entry, found);
    }
    // The filter only sets flags; this sort moves the matches to the front, in name order.
    sort_entries(items, compare_playlist_by_name);
}
