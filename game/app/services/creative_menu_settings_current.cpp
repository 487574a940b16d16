/*
 * Copies the switches of a creative-menu sync out of the game settings into one flat record. Each
 * assignment takes a field of the same name from either the game-mode group or the difficulty
 * group, and the filled record is returned by value. The result is a snapshot: a later change to
 * the settings appears in it only after another call.
 */
#include "game/app/services/creative_menu_settings_current.h"

#include "game/app/services/game_settings.h"

c_creative_menu_settings creative_menu_settings_current(const game_settings& settings)
{
    const game_settings::game_mode& mode = settings.game_mode_settings;
    const game_settings::difficulty& difficulty = settings.difficulty_settings;
    c_creative_menu_settings out;
    // The two groups are mixed, so check which one owns a switch: show_3d_waypoints comes from
    // difficulty, no_clip from mode. A switch without a line here leaves with whatever value the
    // record type starts with.
    out.host_lock = mode.host_lock;
    out.vehicle_damage = difficulty.vehicle_damage;
    out.npc_damage = difficulty.npc_damage;
    out.player_damage = difficulty.player_damage;
    out.sharks = difficulty.sharks;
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
