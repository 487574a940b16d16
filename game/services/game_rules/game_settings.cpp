/*
 * Keeps the rules of the current game and the new-game presets in one static store, and moves the
 * two parts of the rules to and from a document. Building the store resets the record with today's
 * season flags and then fills the presets. The getters for the record and its parts return
 * references into that store, so a write through one is seen through the others. Each part has a
 * single list of keys and absence values that serves reading and writing alike, and the order of
 * that list is also the binary layout.
 */
#include "game/services/game_rules/game_settings.h"

#include <ctime>

namespace
{

// The island meant by a file that has no "base_island". Files written earlier left the attribute
// out on the strength of this value, so changing it would move their start island.
const mm_string default_base_island("data/tiles/island12.xml");

// Works out the season bits from a UTC date; `tm_mon` counts from 0 and `tm_mday` from 1. For
// example, 24 October and 1 November give 1, 2 November gives 0 and 8 December gives 2. The two
// ranges do not overlap, so the result is never 3.
uint8_t season_flags_at(int64_t seconds)
{
    std::time_t moment = std::time_t(seconds);
    std::tm date{};
    // `gmtime_r` fills the caller's own struct, so threads do not share a result buffer. It
    // returns null when the year does not fit, and such a date counts as no season.
    if (gmtime_r(&moment, &date) == nullptr)
        return 0;
    uint8_t flags = 0;
    const int october = 9, november = 10, december = 11;
    if ((date.tm_mon == october && date.tm_mday >= 24) || (date.tm_mon == november && date.tm_mday == 1))
        flags |= game_settings::season_halloween;
    if (date.tm_mon == december && date.tm_mday >= 8)
        flags |= game_settings::season_christmas;
    return flags;
}

// The current record together with the presets, which are filled once in the constructor and
// handed out as const references.
struct game_settings_store
{
    game_settings record;
    game_settings::difficulty difficulty_presets[3];
    game_settings::game_mode game_mode_presets[3];
    game_settings::game_mode multiplayer_base_preset;

    game_settings_store()
    {
        // The members already hold their initial values; what this call adds is the season flags
        // from the system clock. They do not follow the clock afterwards, so a process running
        // past midnight keeps them until they are set again.
        record.reset(true);

        // In field order: third_person, third_person_vehicle, vehicle_damage,
        // player_damage, npc_damage, sharks, megalodon, lightning, teleport_vehicle,
        // fast_travel, rogue_mode, auto_refuel, starting_currency, map_show_players,
        // map_show_vehicles, show_3d_waypoints, show_name_plates.
        difficulty_presets[0] = {false, false, true,  true, true, true, false, true, false,
                                 false, false, true, 20000, false, false, false, true};
        // Differs from preset 0 in the two third-person switches, the two map markers and the 3D
        // waypoints, which are on, and in starting with 15000 instead of 20000.
        difficulty_presets[1] = {true,  true,  true,  true, true, true, false, true, false,
                                 false, false, true, 15000, true,  true,  true,  true};
        // Everything is on except `rogue_mode`. The values go by position, so a field inserted in
        // the struct shifts all the values after it in the three lists.
        difficulty_presets[2] = {true, true, true, true, true, true, true, true, true,
                                 true, false, true, 20000, true, true, true, true};

        // Only the fields that are named get a preset value; the rest keep their member
        // initialisers. This preset therefore starts on island12 with `host_lock` on and sunset at
        // 0.791.
        game_settings::game_mode& career = game_mode_presets[0];
        career.day_night_length = 80;
        career.clear_fow = true;
        career.respawning = false;
        career.cleanup_vehicle = false;
        career.unlock_all_components = true;
        career.no_clip = false;
        career.dev_goto = false;

        game_settings::game_mode& classic = game_mode_presets[1];
        classic.day_night_length = 60;
        classic.clear_fow = false;
        classic.respawning = true;
        classic.cleanup_vehicle = false;
        classic.unlock_all_components = false;
        classic.no_clip = false;
        classic.dev_goto = false;

        game_settings::game_mode& custom = game_mode_presets[2];
        custom.day_night_length = 60;
        custom.clear_fow = false;
        custom.infinite_money = true;
        custom.creative_menu = true;
        custom.unlock_all_islands = false;
        custom.base_island.assign_c_string("data/tiles/island_15.xml");
        custom.second_base_island.assign_c_string("data/tiles/arid_island_26_14.xml");
        custom.respawning = true;
        custom.cleanup_vehicle = true;
        custom.unlock_all_components = true;
        custom.no_clip = true;
        custom.dev_goto = true;

        // Has to follow the last assignment to `custom`, because it is a copy: a field set on
        // `custom` below this line would be missing from the multiplayer variant.
        multiplayer_base_preset = custom;
        multiplayer_base_preset.base_island.assign_c_string("data/tiles/island_43_multiplayer_base.xml");
        multiplayer_base_preset.second_base_island.assign_c_string("data/tiles/island_43_multiplayer_base.xml");
    }
};

// The constructor of the store must not call this function, directly or through one of the
// getters, since re-entering the initialisation of a static is undefined behaviour.
game_settings_store& store()
{
    static game_settings_store instance;
    return instance;
}

} // namespace

// The binary form has no room for reordering: a key moved or inserted here changes where each
// later field is read, so both ends of an exchange need the same list. `second_base_island` has no
// key, so a read leaves the one the object already had.
void game_settings::game_mode::serialise(mm_document& document, mm_xml_node* node)
{
    // A reset record holds 60, so its attribute is written; a value of 30 is left out and comes
    // back through the absence value. Changing the 30 would change the meaning of files that omit
    // it.
    document.serialise_u32(node, "day_night_length", day_night_length, 30);
    document.serialise_float(node, "sunrise", sunrise, 0.25f);
    document.serialise_float(node, "sunset", sunset, 0.79f);
    document.serialise_bool(node, "infinite_money", infinite_money, false);
    document.serialise_bool(node, "creative_menu", creative_menu, false);
    document.serialise_string(node, "base_island", base_island, default_base_island);
    document.serialise_bool(node, "unlock_all_islands", unlock_all_islands, false);
    document.serialise_bool(node, "infinite_batteries", infinite_batteries, false);
    document.serialise_bool(node, "infinite_fuel", infinite_fuel, false);
    document.serialise_bool(node, "engine_overheating", engine_overheating, true);
    document.serialise_bool(node, "ceasefire", ceasefire, false);
    document.serialise_bool(node, "infinite_ammo", infinite_ammo, false);
    document.serialise_bool(node, "no_clip", no_clip, false);
    document.serialise_bool(node, "dev_goto", dev_goto, false);
    document.serialise_bool(node, "cleanup_vehicle", cleanup_vehicle, false);
    document.serialise_bool(node, "clear_fow", clear_fow, false);
    document.serialise_bool(node, "vehicle_spawning", vehicle_spawning, true);
    document.serialise_bool(node, "photo_mode", photo_mode, true);
    document.serialise_bool(node, "respawning", respawning, true);
    document.serialise_bool(node, "host_lock", host_lock, true);
    document.serialise_bool(node, "despawn_on_leave", despawn_on_leave, false);
    document.serialise_bool(node, "unlock_all_components", unlock_all_components, true);
    document.serialise_bool(node, "override_weather", override_weather, false);
    document.serialise_bool(node, "override_time", override_time, false);
    document.serialise_bool(node, "override_wind", override_wind, false);
}

// The absence values here are independent of the reset values. A reset record has a starting
// currency of 30000 against 20000 here, and `auto_refuel` on against off, so both attributes are
// written for it.
void game_settings::difficulty::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_bool(node, "third_person", third_person, true);
    document.serialise_bool(node, "third_person_vehicle", third_person_vehicle, true);
    document.serialise_bool(node, "vehicle_damage", vehicle_damage, false);
    document.serialise_bool(node, "player_damage", player_damage, false);
    document.serialise_bool(node, "npc_damage", npc_damage, false);
    // Must stay ahead of "megalodon", which takes this field as its absence value; read the other
    // way round, it would get the sharks setting from before the load.
    document.serialise_bool(node, "sharks", sharks, false);
    document.serialise_u32(node, "starting_currency", starting_currency, 20000);
    document.serialise_bool(node, "fast_travel", fast_travel, true);
    document.serialise_bool(node, "teleport_vehicle", teleport_vehicle, true);
    document.serialise_bool(node, "rogue_mode", rogue_mode, false);
    document.serialise_bool(node, "auto_refuel", auto_refuel, false);
    // Absent means "as sharks", which was just moved.
    document.serialise_bool(node, "megalodon", megalodon, sharks);
    document.serialise_bool(node, "lightning", lightning, false);
    document.serialise_bool(node, "map_show_players", map_show_players, true);
    document.serialise_bool(node, "map_show_vehicles", map_show_vehicles, true);
    document.serialise_bool(node, "show_3d_waypoints", show_3d_waypoints, true);
    document.serialise_bool(node, "show_name_plates", show_name_plates, true);
}

// Puts both parts back but leaves the season flags alone unless asked, in which case `today` is
// called once.
void game_settings::reset(bool recompute_season, date_source today)
{
    // Assigning fresh parts takes the member initialisers and so covers fields added later. The
    // objects stay where they are, which keeps references from the getters valid.
    game_mode_settings = game_mode{};
    difficulty_settings = difficulty{};
    if (recompute_season)
        season_flags = season_flags_at(today());
}

game_settings& game_settings_get()
{
    return store().record;
}

game_settings::game_mode& game_settings_get_game_mode_settings()
{
    return store().record.game_mode_settings;
}

game_settings::difficulty& game_settings_get_difficulty_settings()
{
    return store().record.difficulty_settings;
}

// Returned by value, so unlike the parts above, a caller holds a snapshot that later changes do
// not reach.
uint8_t game_settings_get_season_flags()
{
    return store().record.season_flags;
}

const game_settings::difficulty& game_settings_get_difficulty_preset(uint32_t index)
{
    // The index is unsigned, so a -1 passed in arrives as 4294967295 and falls back to preset 0 as
    // well.
    return store().difficulty_presets[index < 3 ? index : 0];
}

const game_settings::game_mode& game_settings_get_game_mode_preset(uint32_t index, bool multiplayer_base)
{
    // The multiplayer flag counts for index 2 alone; with 0, 1 or an index out of range it has no
    // effect.
    if (index == 2 && multiplayer_base)
        return store().multiplayer_base_preset;
    return store().game_mode_presets[index < 3 ? index : 0];
}
