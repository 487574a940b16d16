#pragma once

#include "engine/foundation/serialise/mm_stream.h"

#include <cstdint>

// The game-mode and difficulty switches a client asks for and the host hands to every peer,
// named after the settings they are stored under.
class c_creative_menu_settings
{
public:
    static constexpr uint32_t binary_size = 33;

    bool host_lock = false;
    bool vehicle_damage = false;
    bool npc_damage = false;
    bool player_damage = false;
    bool sharks = false;
    bool megalodon = false;
    bool lightning = false;
    bool auto_refuel = false;
    bool infinite_money = false;
    bool infinite_batteries = false;
    bool infinite_fuel = false;
    bool engine_overheating = false;
    bool ceasefire = false;
    bool infinite_ammo = false;
    bool map_show_players = false;
    bool map_show_vehicles = false;
    bool show_3d_waypoints = false;
    bool third_person = false;
    bool third_person_vehicle = false;
    bool no_clip = false;
    bool dev_goto = false;
    bool fast_travel = false;
    bool teleport_vehicle = false;
    bool show_name_plates = false;
    bool cleanup_vehicle = false;
    bool clear_fow = false;
    bool vehicle_spawning = false;
    bool photo_mode = false;
    bool respawning = false;
    bool override_weather = false;
    bool override_time = false;
    bool override_wind = false;
    bool creative_menu = false;

    // One byte per switch, in the order above.
    void serialise(mm_stream& stream);
};
