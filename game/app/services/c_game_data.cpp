/*
 * Reads or writes the career record through one function, so saving and loading use the same keys
 * in the same order.
 */
#include "game/app/services/c_game_data.h"

#include "game/data/serialise_text_list.h"

void c_game_data::serialise(mm_document& document, mm_xml_node* node)
{
    // Only the lists are emptied; the appearance is a single record and is left to its own child
    // record.
    if (!document.writing)
    {
        active_playlists.clear();
        unlocked_components.clear();
        unlocked_research.clear();
        missions.clear();
    }
    serialise_text_list(document, node, "active_playlists", "playlist_name", active_playlists);
    serialise_text_list(document, node, "unlocked_components", "component_name", unlocked_components);
    document.serialise_queue(node, "unlocked_research", "r", unlocked_research);
    serialise_text_list(document, node, "missions", "mission", missions);
    document.serialise_child(node, "character_visual_data", character_visual_data);
}
