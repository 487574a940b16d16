/*
 * Converts an addon folder between this machine's full path and a path relative to the read-only
 * root. Both directions apply the same check and return an empty string for a folder they refuse.
 */
#include "game/data/rom_addon_folder.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_path.h"

#include <cstring>

namespace
{

constexpr const char* rom_addons = "data/missions/";

bool below_rom_addons(const mm_string& relative)
{
    const size_t prefix = std::strlen(rom_addons);
    // The length must exceed the prefix, so "data/missions/" with no name after it is refused.
    return relative.length > prefix && std::memcmp(relative.c_str(), rom_addons, prefix) == 0 &&
           path_is_confined(relative) && path_has_name(relative);
}

// The read-only data's root on this machine, ending with "/"; empty when it has none.
mm_string rom_root()
{
    mm_file_location where;
    if (!file_locate(mm_file_root_rom, mm_string(rom_addons), where) || where.root.empty())
        return mm_string();
    // The closing slash stops a sibling from matching: "/rom/" is not a prefix of "/rom2/data".
    return where.root.concat_c_string("/");
}

} // namespace

mm_string rom_addon_folder_relative(const mm_string& folder)
{
    const mm_string root = rom_root();
    // The length is tested before the comparison so that memcmp stays inside the folder's text.
    if (root.length == 0 || folder.length <= root.length || std::memcmp(folder.c_str(), root.c_str(), root.length) != 0)
        return mm_string();
    const mm_string relative = folder.substr(root.length);
    return below_rom_addons(relative) ? relative : mm_string();
}

mm_string rom_addon_folder_resolved(const mm_string& relative)
{
    mm_string folder;
    // Checked before resolving, so a saved path outside the addons is never looked up.
    if (!below_rom_addons(relative) || !file_resolve_path(mm_file_root_rom, relative, folder))
        return mm_string();
    return folder;
}
