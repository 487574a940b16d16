#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/data/character_appearance.h"

#include <cstdint>

class c_application_data;

// The career state of a saved game: where the player stands, the world clock and weather,
// the career totals, the addons that run in it, what the player has unlocked, money and
// research points, the missions and the player's appearance. Saved as "game_data" of the
// world, together with the process-wide game rules.
class c_game_data
{
public:
    bool is_create_character = false;
    character_appearance character_visual_data;
    mm_vec3_f64 player_pos{0.0, 8.0, 0.0};
    uint32_t mission_difficulty = 1;
    int32_t minute = 55;
    int32_t hour = 11;
    int32_t day = 0;
    int32_t month = 5;
    uint32_t year = 2032;
    uint32_t weather = 0;
    int32_t total_playtime = 0;
    int32_t total_missions_completed = 0;
    int32_t total_missions_failed = 0;
    int32_t total_loot_found = 0;
    mm_queue<mm_string> active_playlists;
    // Component definition names, lower case.
    mm_queue<mm_string> unlocked_components;
    mm_queue<uint32_t> unlocked_research;
    int32_t currency = 0;
    int32_t research_points = 5;
    mm_queue<mm_string> missions;
    mm_string rogue_mode_save;
    // What the player's character is attached to (seated, carrying, ...), copied by the world
    // every tick; not saved.
    int32_t character_state = 0;

    // A new world: the start clock and place, a male default appearance, the addons chosen
    // in the application data, the starter components unlocked and the money of the
    // current difficulty.
    void reset_for_new_game(const c_application_data& application);

    // Appends the lower-cased name unless it is unlocked already.
    void unlock_component(const mm_string& name);
    // True when an entry equals the name, both compared in lower case (ASCII letters).
    bool is_component_unlocked(const mm_string& name) const;

    // The game rules ("difficulty_settings", "game_mode_settings") of the process-wide
    // game_settings, which a read that does not fail replaces; the clock, totals, lists "active_playlists"/
    // "playlist_name", "unlocked_components"/"component_name", "unlocked_research"/"r",
    // money, "missions"/"mission", then the appearance "character_visual_data". Reading
    // replaces the lists rather than extending them, so a record read twice does not hold
    // everything twice. Absence values are those of the saved form, not the constructor's
    // (a missing "mission_difficulty" reads 0).
    void serialise(mm_document& document, mm_xml_node* node);
};
