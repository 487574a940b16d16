/*
 * Turns a folder listing into grid tiles. Each entry's path is cut to its base name, and the
 * rule's prefix and a fixed extension then rebuild the tile's file and preview paths from it. The
 * rebuilt file path is the key that decides between adding a tile and renewing one; the shown name
 * is made separately and takes no part in the match.
 */
#include "game/editors/vehicle/ui/file_views/file_grid_listing_merge.h"

#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"

namespace
{

mm_string display_name(const mm_string& base_name, uint32_t naming)
{
    switch (naming)
    {
    case file_grid_naming_words:
        return base_name.replace_all("_", " ").capitalize_words();
    case file_grid_naming_autosave:
        return mm_string("autosave");
    default:
        return base_name;
    }
}

} // namespace

mm_string file_listing_base_name(const std::u16string& path)
{
    const std::size_t slash = path.rfind(u'/');
    std::u16string_view name(path);
    if (slash != std::u16string::npos)
        name = name.substr(slash + 1);
    // The dot is sought after the folders are cut off, so one in a folder name does not count:
    // "a.b/boat" gives "boat".
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string_view::npos)
        name = name.substr(0, dot);
    mm_string out;
    out.assign_wstring(name);
    return out;
}

uint32_t file_grid_merge_listing(mm_ui_context& ctx, c_ui_element_file_grid& grid,
                                 mm_queue<c_file_directory_entry>& listing, const file_grid_listing_rule& rule)
{
    listing.sort(file_directory_entry_compare_time);
    uint32_t changed = 0;
    for (const c_file_directory_entry& entry : listing)
    {
        const mm_string base_name = file_listing_base_name(entry.path);
        const mm_string file_path = rule.prefix.concat(base_name).concat_c_string(".xml");
        const mm_string thumbnail_path = rule.prefix.concat(base_name).concat_c_string(".png");
        c_ui_element_file_thumbnail* tile = grid.find_by_path(file_path);
        if (tile == nullptr)
        {
            grid.add_file(ctx, display_name(base_name, rule.naming), entry.time, file_path, thumbnail_path,
                          rule.deletable, rule.location_kind);
            ++changed;
        }
        else if (tile->time != entry.time)
        {
            // Any difference in time leads here, an earlier one too, so a file replaced by an
            // older copy is also renewed.
            tile->set_thumbnail_file(ctx, thumbnail_path, rule.location_kind);
            tile->set_date(ctx, entry.time);
            ++changed;
        }
    }
    return changed;
}
