/*
 * Holds the career's starting values, its component unlocks and its saved form. reset_for_new_game
 * and a reading serialise are the two ways to fill the object, and both empty its lists before
 * refilling them. One serialise function serves both directions, so the order of its calls and its
 * element names are the save format. The process-wide game rules travel in the same record:
 * starting money is taken from them, and a complete read replaces them.
 */
#include "game/services/c_game_data.h"

#include "game/data/serialise_addon_folders.h"
#include "game/data/serialise_text_list.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"

namespace
{

// What every new career can build from the start.
const char* const starter_components[] = {
    "01_block",     "01_block_weight", "02_wedge",      "03_pyramid",     "04_invpyramid", "window_large_angle",
    "window_corner", "seat",           "button_toggle", "rudder_surface", "ladder_small",  "engine",
    "propeller",
};

} // namespace

void c_game_data::reset_for_new_game(const c_application_data& application)
{
    // These values repeat the member initialisers in the class, so a change to one belongs in the
    // other too. They are assigned again because the object may already hold another career.
    player_pos = {0.0, 8.0, 0.0};
    mission_difficulty = 1;
    minute = 55;
    hour = 11;
    day = 0;
    month = 5;
    year = 2032;
    weather = 0;
    rogue_mode_save.assign_c_string("");
    total_playtime = 0;
    total_missions_completed = 0;
    total_missions_failed = 0;
    total_loot_found = 0;
    is_create_character = false;

    character_visual_data.is_male = true;
    character_visual_data.reset_to_defaults();

    active_playlists.clear();
    for (const c_new_game_playlist& playlist : application.new_game_playlists)
        active_playlists.push_back(playlist.name);

    // Emptied before the starters go in, because unlock_component only ever adds: unlocks of an
    // earlier career would carry over.
    unlocked_components.clear();
    unlocked_research.clear();
    missions.clear();
    for (const char* name : starter_components)
        unlock_component(mm_string(name));

    // Read from the rules in force at this moment, so the chosen difficulty has to be set before
    // the reset.
    currency = int32_t(game_settings_get_difficulty_settings().starting_currency);
    research_points = 5;
}

void c_game_data::unlock_component(const mm_string& name)
{
    // The test ignores case, so unlocking "Engine" after "engine" adds nothing.
    if (!is_component_unlocked(name))
        unlocked_components.push_back(name.to_lower());
}

bool c_game_data::is_component_unlocked(const mm_string& name) const
{
    const mm_string lower = name.to_lower();
    for (const mm_string& entry : unlocked_components)
    {
        // Entries are lowered as well, because those read by serialise do not pass through
        // unlock_component.
        if (entry.to_lower().equals(lower))
            return true;
    }
    return false;
}

void c_game_data::serialise(mm_document& document, mm_xml_node* node)
{
    // The rules' elements are written even when every value is at its absence value, so a
    // save read back always replaces the rules in force. They are read into a copy that
    // replaces the rules only when the whole record was read: a cut save leaves them alone.
    game_settings& rules_in_force = game_settings_get();
    game_settings read_rules;
    // When reading, the assignment first copies the current rules and then yields read_rules, so
    // the two calls below fill the copy. When writing, they work on the live rules and read_rules
    // is not used.
    game_settings& rules = document.writing ? rules_in_force : (read_rules = rules_in_force);
    document.serialise_child(node, "difficulty_settings", rules.difficulty_settings, false);
    document.serialise_child(node, "game_mode_settings", rules.game_mode_settings, false);

    document.serialise_vec3_f64(node, "player_pos", player_pos, mm_vec3_f64{0.0, 0.0, 0.0});
    document.serialise_u32(node, "mission_difficulty", mission_difficulty, 0);
    document.serialise_int(node, "minute", minute, 0);
    document.serialise_int(node, "hour", hour, 0);
    document.serialise_int(node, "day", day, 0);
    document.serialise_int(node, "month", month, 0);
    document.serialise_u32(node, "year", year, 0);
    document.serialise_u32(node, "weather", weather, 0);
    document.serialise_string(node, "rogue_mode_save", rogue_mode_save, mm_string());
    document.serialise_int(node, "total_playtime", total_playtime, 0);
    document.serialise_int(node, "total_missions_completed", total_missions_completed, 0);
    document.serialise_int(node, "total_missions_failed", total_missions_failed, 0);
    document.serialise_int(node, "total_loot_found", total_loot_found, 0);

    // Only for reading: emptied while writing, the lists would be lost before they were saved.
    if (!document.writing)
    {
        active_playlists.clear();
        unlocked_components.clear();
        unlocked_research.clear();
        missions.clear();
    }
    serialise_addon_folders(document, node, "active_playlists", "playlist_name", active_playlists);
    serialise_text_list(document, node, "unlocked_components", "component_name", unlocked_components);
    document.serialise_queue(node, "unlocked_research", "r", unlocked_research);
    document.serialise_int(node, "currency", currency, 0);
    // The one number here with an absence value other than 0: a record without it reads 5, the
    // amount a new career starts with.
    document.serialise_int(node, "research_points", research_points, 5);
    serialise_text_list(document, node, "missions", "mission", missions);
    document.serialise_bool(node, "is_create_character", is_create_character, false);
    document.serialise_child(node, "character_visual_data", character_visual_data);

    // Stands last because failed() has to cover every element above. Only these two groups are
    // copied back; the career's own fields were read in place.
    if (!document.writing && !document.failed())
    {
        rules_in_force.difficulty_settings = read_rules.difficulty_settings;
        rules_in_force.game_mode_settings = read_rules.game_mode_settings;
    }
}
