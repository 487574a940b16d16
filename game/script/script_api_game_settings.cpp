/*
 * Lets a script read the rules of the running game as one table and change them one at a time. A
 * single list ties each script key to a switch in the mode or difficulty part, or to a reader for
 * a number; the getter walks the whole list and the setter searches it by name. Both work directly
 * on the object that game_settings_get refers to. The setter writes there first and queues its
 * requests on the session afterwards, so the settings it sends already hold the new value.
 */
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/script/script_api_tables.h"
#include "game/services/game_rules/creative_menu_settings_current.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/addons/c_playlist_lua_script.h"

#include <cstdint>
#include <cstring>
#include <iterator>

// "getGameSettings" and "setGameSetting": the rules of the running game as the scripts see
// them, and changes that the host then hands to every player.

namespace
{

using mode_flag = bool game_settings::game_mode::*;
using difficulty_flag = bool game_settings::difficulty::*;

// One script key: a switch of one of the two parts, or (neither) one of the day's numbers,
// which scripts may read but not change.
struct setting_key
{
    // Compared exactly with the script's text, so case and underscores count.
    const char* key;
    // One of the three pointers is set in each row. flag_of tries mode, then difficulty.
    mode_flag mode;
    difficulty_flag difficulty;
    // Must be set when both member pointers are null, because get_game_settings then calls it
    // without a test.
    float (*number)(const game_settings::game_mode&);
};

// Two overloads, so the type of the member pointer decides which part the switch belongs to.
constexpr setting_key switch_of(const char* key, difficulty_flag flag)
{
    return {key, nullptr, flag, nullptr};
}
constexpr setting_key switch_of(const char* key, mode_flag flag)
{
    return {key, flag, nullptr, nullptr};
}

using mode = game_settings::game_mode;
using difficulty = game_settings::difficulty;

// A script key can differ from its member: settings_menu is held in creative_menu, map_teleport in
// dev_goto and settings_menu_lock in host_lock. Adding a row makes a setting both readable and, if
// it is a switch, changeable.
const setting_key keys[] = {
    switch_of("third_person", &difficulty::third_person),
    switch_of("third_person_vehicle", &difficulty::third_person_vehicle),
    switch_of("vehicle_damage", &difficulty::vehicle_damage),
    switch_of("player_damage", &difficulty::player_damage),
    switch_of("npc_damage", &difficulty::npc_damage),
    switch_of("sharks", &difficulty::sharks),
    switch_of("fast_travel", &difficulty::fast_travel),
    switch_of("teleport_vehicle", &difficulty::teleport_vehicle),
    switch_of("rogue_mode", &difficulty::rogue_mode),
    switch_of("megalodon", &difficulty::megalodon),
    switch_of("lightning", &difficulty::lightning),
    switch_of("map_show_players", &difficulty::map_show_players),
    switch_of("map_show_vehicles", &difficulty::map_show_vehicles),
    switch_of("show_3d_waypoints", &difficulty::show_3d_waypoints),
    switch_of("show_name_plates", &difficulty::show_name_plates),
    {"day_night_length", nullptr, nullptr, [](const mode& m) { return float(m.day_night_length); }},
    {"sunrise", nullptr, nullptr, [](const mode& m) { return m.sunrise; }},
    {"sunset", nullptr, nullptr, [](const mode& m) { return m.sunset; }},
    switch_of("infinite_money", &mode::infinite_money),
    switch_of("settings_menu", &mode::creative_menu),
    switch_of("unlock_all_islands", &mode::unlock_all_islands),
    switch_of("infinite_batteries", &mode::infinite_batteries),
    switch_of("infinite_fuel", &mode::infinite_fuel),
    switch_of("engine_overheating", &mode::engine_overheating),
    switch_of("ceasefire", &mode::ceasefire),
    switch_of("infinite_ammo", &mode::infinite_ammo),
    switch_of("no_clip", &mode::no_clip),
    switch_of("map_teleport", &mode::dev_goto),
    switch_of("cleanup_vehicle", &mode::cleanup_vehicle),
    switch_of("clear_fow", &mode::clear_fow),
    switch_of("vehicle_spawning", &mode::vehicle_spawning),
    switch_of("photo_mode", &mode::photo_mode),
    switch_of("respawning", &mode::respawning),
    switch_of("settings_menu_lock", &mode::host_lock),
    switch_of("despawn_on_leave", &mode::despawn_on_leave),
    switch_of("unlock_all_components", &mode::unlock_all_components),
    switch_of("override_weather", &mode::override_weather),
};

// Kept out of the list above: a script can set it, but getGameSettings does not return it.
constexpr const char* starting_currency_key = "starting_currency";
constexpr const char* unlock_all_islands_key = "unlock_all_islands";

// Gives the address of the row's switch inside the settings passed in, so reading and writing
// share one lookup. Null means that the row is a number.
bool* flag_of(game_settings& settings, const setting_key& entry)
{
    if (entry.mode != nullptr)
        return &(settings.game_mode_settings.*entry.mode);
    if (entry.difficulty != nullptr)
        return &(settings.difficulty_settings.*entry.difficulty);
    return nullptr;
}

int get_game_settings(lua_State* state)
{
    script_api_require_count(state, 0);
    game_settings& settings = game_settings_get();
    // Reserves room for one named field per row, so the table need not grow while it is filled.
    lua_createtable(state, 0, int(std::size(keys)));
    for (const setting_key& entry : keys)
    {
        if (const bool* flag = flag_of(settings, entry))
            lua_pushboolean(state, *flag);
        else
            lua_pushnumber(state, lua_Number(entry.number(settings.game_mode_settings)));
        // Takes the value off the stack and leaves the table on top, ready for the next row and
        // finally as the result.
        lua_setfield(state, -2, entry.key);
    }
    return 1;
}

int set_game_setting(lua_State* state)
{
    script_api_require_count(state, 2);
    game_settings& settings = game_settings_get();
    // Read by Lua truth before the key is known: the number 0 and the text "false" both turn a
    // switch on.
    const bool value = script_api_read_boolean(state, 2);
    bool buys_every_island = false;
    {
        const mm_string name = script_api_read_string(state, 1);
        // The one key whose value is taken as a number: 2500.7 counts as 2500 and -5 as 0. No row
        // of the list has this name, so the loop below then changes nothing.
        if (name.equals_c_string(starting_currency_key))
            settings.difficulty_settings.starting_currency =
                script_api_number_to_count(script_api_read_number(state, 2));
        for (const setting_key& entry : keys)
        {
            if (!name.equals_c_string(entry.key))
                continue;
            // Null for the day's numbers, whose keys are found but left unchanged without an
            // error. An unknown key also passes silently.
            if (bool* flag = flag_of(settings, entry))
                *flag = value;
            // Set only when the switch is turned on; turning it off requests no purchase.
            buys_every_island = value && std::strcmp(entry.key, unlock_all_islands_key) == 0;
            break;
        }
    }
    // Without a session the change stays in the local settings and nothing is sent.
    mm_network_api* session = script_api_session(state);
    if (session == nullptr)
        return 0;
    if (buys_every_island)
        session->outgoing_requests.push(new c_client_to_server_request_purchase_islands_all());
    // Always, so that every player holds the host's rules again.
    session->outgoing_requests.push_sync_creative_menu_settings(creative_menu_settings_current(settings));
    return 0;
}

} // namespace

const luaL_Reg script_api_server_game_settings_functions[] = {
    {"getGameSettings", get_game_settings},
    {"setGameSetting", set_game_setting},
    {nullptr, nullptr},
};
