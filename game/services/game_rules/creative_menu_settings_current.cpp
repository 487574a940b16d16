/*
 * Copies the creative-menu switches between the flat record of a sync and the game settings, where
 * they are split over a game-mode part and a difficulty part. The two functions mirror each other
 * over the same fields. A switch added to one therefore needs its line in the other, naming the
 * same part, or it would travel in one direction only.
 */
#include "game/services/game_rules/creative_menu_settings_current.h"

#include "game/services/game_rules/game_settings.h"

c_creative_menu_settings creative_menu_settings_current(const game_settings& settings)
{
    // Each switch lives in just one of the two parts, and the flat record does not show which;
    // these references keep that choice visible on each line below.
    const game_settings::game_mode& mode = settings.game_mode_settings;
    const game_settings::difficulty& difficulty = settings.difficulty_settings;
    c_creative_menu_settings out;
    out.host_lock = mode.host_lock;
    out.vehicle_damage = difficulty.vehicle_damage;
    out.npc_damage = difficulty.npc_damage;
    out.player_damage = difficulty.player_damage;
    out.sharks = difficulty.sharks;
    // Copied as it stands, not derived from `sharks` as a saved file without the attribute does:
    // sharks on with megalodon off arrives as exactly that pair.
    out.megalodon = difficulty.megalodon;
    out.lightning = difficulty.lightning;
    out.auto_refuel = difficulty.auto_refuel;
    out.infinite_money = mode.infinite_money;
    out.infinite_batteries = mode.infinite_batteries;
    out.infinite_fuel = mode.infinite_fuel;
    out.engine_overheating = mode.engine_overheating;
    out.ceasefire = mode.ceasefire;
    out.infinite_ammo = mode.infinite_ammo;
    out.map_show_players = difficulty.map_show_players;
    out.map_show_vehicles = difficulty.map_show_vehicles;
    out.show_3d_waypoints = difficulty.show_3d_waypoints;
    out.third_person = difficulty.third_person;
    out.third_person_vehicle = difficulty.third_person_vehicle;
    out.show_name_plates = difficulty.show_name_plates;
    out.no_clip = mode.no_clip;
    out.dev_goto = mode.dev_goto;
    out.fast_travel = difficulty.fast_travel;
    out.teleport_vehicle = difficulty.teleport_vehicle;
    out.cleanup_vehicle = mode.cleanup_vehicle;
    out.clear_fow = mode.clear_fow;
    out.vehicle_spawning = mode.vehicle_spawning;
    out.photo_mode = mode.photo_mode;
    out.respawning = mode.respawning;
    out.override_weather = mode.override_weather;
    out.override_time = mode.override_time;
    out.override_wind = mode.override_wind;
    out.creative_menu = mode.creative_menu;
    return out;
}

// Writes the settings in place, one plain assignment per switch, so the order of the lines does
// not matter. Day length, sunrise, sunset, both start islands, island and component unlocks,
// despawning on leave, starting currency, rogue mode and the season flags are not part of the
// record and are not touched here.
void creative_menu_settings_apply(const c_creative_menu_settings& switches, game_settings& settings)
{
    // These must be references: with copies of the two parts, the assignments below would be lost
    // on return.
    game_settings::game_mode& mode = settings.game_mode_settings;
    game_settings::difficulty& difficulty = settings.difficulty_settings;
    mode.host_lock = switches.host_lock;
    difficulty.vehicle_damage = switches.vehicle_damage;
    difficulty.npc_damage = switches.npc_damage;
    difficulty.player_damage = switches.player_damage;
    difficulty.sharks = switches.sharks;
    difficulty.megalodon = switches.megalodon;
    difficulty.lightning = switches.lightning;
    difficulty.auto_refuel = switches.auto_refuel;
    mode.infinite_money = switches.infinite_money;
    mode.infinite_batteries = switches.infinite_batteries;
    mode.infinite_fuel = switches.infinite_fuel;
    mode.engine_overheating = switches.engine_overheating;
    mode.ceasefire = switches.ceasefire;
    mode.infinite_ammo = switches.infinite_ammo;
    difficulty.map_show_players = switches.map_show_players;
    difficulty.map_show_vehicles = switches.map_show_vehicles;
    difficulty.show_3d_waypoints = switches.show_3d_waypoints;
    difficulty.third_person = switches.third_person;
    difficulty.third_person_vehicle = switches.third_person_vehicle;
    difficulty.show_name_plates = switches.show_name_plates;
    mode.no_clip = switches.no_clip;
    mode.dev_goto = switches.dev_goto;
    difficulty.fast_travel = switches.fast_travel;
    difficulty.teleport_vehicle = switches.teleport_vehicle;
    mode.cleanup_vehicle = switches.cleanup_vehicle;
    mode.clear_fow = switches.clear_fow;
    mode.vehicle_spawning = switches.vehicle_spawning;
    mode.photo_mode = switches.photo_mode;
    mode.respawning = switches.respawning;
    mode.override_weather = switches.override_weather;
    mode.override_time = switches.override_time;
    mode.override_wind = switches.override_wind;
    mode.creative_menu = switches.creative_menu;
}
