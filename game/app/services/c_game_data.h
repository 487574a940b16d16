#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/data/character_appearance.h"

#include <cstdint>

// The career state of a saved game: the addons that run in it, what the player has
// unlocked, the missions and the player's appearance. Saved as "game_data" of the world.
class c_game_data
{
public:
    character_appearance character_visual_data;
    mm_queue<mm_string> active_playlists;
    mm_queue<mm_string> unlocked_components;
    mm_queue<uint32_t> unlocked_research;
    mm_queue<mm_string> missions;

    // The lists "active_playlists"/"playlist_name", "unlocked_components"/"component_name",
    // "unlocked_research"/"r", "missions"/"mission", then the appearance as the child
    // record "character_visual_data". Reading replaces the lists rather than extending
    // them, so a record read twice does not hold everything twice.
    void serialise(mm_document& document, mm_xml_node* node);
};
