/*
 * Ties each world, environment and administration request to its kind number. As in the other
 * request headers, the number is the template argument, it goes into the stream with the request,
 * and the classes here add no fields. One subject can be spread over distant numbers, so a change
 * to weather or time of day handling has to look at more than one run of kinds.
 */
#pragma once

#include "engine/net/c_client_to_server_request.h"

// World, environment and administration requests: islands, time of day, weather and wind,
// debug spawns, creatures, tiles, hazards, map state, research and the creative menu.

class c_client_to_server_request_purchase_island : public client_to_server_request_of_kind<23>
{
};

// A kind of its own, not a variant of 23, so code that switches on the kind has to cover both.
class c_client_to_server_request_purchase_islands_all : public client_to_server_request_of_kind<24>
{
};

// Time of day takes four kinds: 28 and 29 here, 47 and 48 further down.
class c_client_to_server_request_set_time_of_day : public client_to_server_request_of_kind<28>
{
};

class c_client_to_server_request_update_time_of_day : public client_to_server_request_of_kind<29>
{
};

// Weather takes three kinds: 30, 40 and 42.
class c_client_to_server_request_set_weather : public client_to_server_request_of_kind<30>
{
};

// 31 and 33 are vehicle requests, 32 is fast_travel.
class c_client_to_server_request_debug_spawn_character : public client_to_server_request_of_kind<34>
{
};

class c_client_to_server_request_debug_spawn_animal : public client_to_server_request_of_kind<35>
{
};

class c_client_to_server_request_spawn_creature : public client_to_server_request_of_kind<36>
{
};

class c_client_to_server_request_spawn_fish : public client_to_server_request_of_kind<37>
{
};

class c_client_to_server_request_update_tile_state : public client_to_server_request_of_kind<38>
{
};

// 39 is get_vehicle_state, which parts this run from 34 to 38.
class c_client_to_server_request_set_weather_parameters : public client_to_server_request_of_kind<40>
{
};

class c_client_to_server_request_clear_fow : public client_to_server_request_of_kind<41>
{
};

class c_client_to_server_request_set_weather_stepping : public client_to_server_request_of_kind<42>
{
};

// 43 to 46 are session requests.
class c_client_to_server_request_set_time_of_day_percent : public client_to_server_request_of_kind<47>
{
};

class c_client_to_server_request_set_time_of_day_stepping : public client_to_server_request_of_kind<48>
{
};

// Starts the longest run of this header, 56 to 65, after session, vehicle and character requests
// at 49 to 55.
class c_client_to_server_request_spawn_rogue_wave : public client_to_server_request_of_kind<56>
{
};

class c_client_to_server_request_cancel_rogue_wave : public client_to_server_request_of_kind<57>
{
};

class c_client_to_server_request_spawn_whirlpool : public client_to_server_request_of_kind<58>
{
};

class c_client_to_server_request_spawn_tornado : public client_to_server_request_of_kind<59>
{
};

class c_client_to_server_request_despawn_tornado : public client_to_server_request_of_kind<60>
{
};

class c_client_to_server_request_spawn_meteor : public client_to_server_request_of_kind<61>
{
};

class c_client_to_server_request_spawn_volcanic_eruption : public client_to_server_request_of_kind<62>
{
};

class c_client_to_server_request_spawn_emp : public client_to_server_request_of_kind<63>
{
};

class c_client_to_server_request_set_master_data : public client_to_server_request_of_kind<64>
{
};

class c_client_to_server_request_strike_lightning : public client_to_server_request_of_kind<65>
{
};

// 66 is set_parachute_open, in the character header.
class c_client_to_server_request_set_map_state : public client_to_server_request_of_kind<67>
{
};

class c_client_to_server_request_begin_research : public client_to_server_request_of_kind<68>
{
};

// 69 is ban_steam_id, in the session header; 70 to 73 then run on without a gap.
class c_client_to_server_request_sync_creative_menu_settings : public client_to_server_request_of_kind<70>
{
};

class c_client_to_server_request_set_wind_direction : public client_to_server_request_of_kind<71>
{
};

class c_client_to_server_request_set_wind_direction_stepping : public client_to_server_request_of_kind<72>
{
};

class c_client_to_server_request_set_daylight_hours : public client_to_server_request_of_kind<73>
{
};

// Far from the rest: 74 to 100 are in the other four request headers, and 102 to 104 are the drill
// rod requests of the vehicle header.
class c_client_to_server_request_sync_tree_velocity : public client_to_server_request_of_kind<101>
{
};
