/*
 * Answers from the Steam client's local record of an item whether it is installed and where.
 */
#include "engine/net/workshop/workshop_item_install.h"

#include "engine/platform/mm_steam_ugc.h"

bool workshop_item_is_installed(uint64_t published_file_id)
{
    // The state is a set of bits, so other bits may be set beside this one.
    return (steam_ugc_get_item_state(published_file_id) & steam_item_state_installed) != 0;
}

mm_string workshop_item_get_install_folder(uint64_t published_file_id, uint64_t& size_on_disk, uint32_t& time_stamp)
{
    char folder[512] = {};
    size_on_disk = 0;
    time_stamp = 0;
    if (!steam_ugc_get_item_install_info(published_file_id, &size_on_disk, folder, sizeof folder, &time_stamp))
    {
        // Cleared again in case the failed call wrote to them.
        size_on_disk = 0;
        time_stamp = 0;
        return mm_string();
    }
    return mm_string(folder);
}
