/*
 * Declares the requests that alter the shared world, each a small data holder whose base class
 * carries its kind number. A sender fills in the fields and the overridden serialise moves them in
 * the order set in the source file. Numbers and flags start at zero or false, so a field left
 * alone still sends a definite value. Commands that need no details declare nothing and leave
 * serialise to their base. Where payloads coincide, as with the stepping switches, the kind number
 * alone gives the message its meaning.
 */
#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/creative_menu_settings.h"
#include "engine/net/requests/c_client_to_server_request.h"

#include <cstdint>

// World, environment and administration requests: islands, time of day, weather and wind,
// debug spawns, creatures, tiles, hazards, map state, research and the creative menu.

class c_client_to_server_request_purchase_island : public client_to_server_request_of_kind<23>
{
public:
    // Signed, so cells on the negative side of the grid can be named; cell_x and cell_z together
    // identify one tile.
    int32_t cell_x = 0;
    int32_t cell_z = 0;
    bool is_free = false;

    void serialise(mm_stream& stream) override;
};

// Names no cell, unlike kind 23, because it covers all islands; it also has no is_free flag.
class c_client_to_server_request_purchase_islands_all : public client_to_server_request_of_kind<24>
{
};

// Sets the clock in whole minutes and hours. Kind 47 sets it by a single fraction instead, which
// can express times between two minutes.
class c_client_to_server_request_set_time_of_day : public client_to_server_request_of_kind<28>
{
public:
    uint32_t minute = 0;
    uint32_t hour = 0;

    void serialise(mm_stream& stream) override;
};

// Carries no time of its own; the values for setting one travel in kind 28.
class c_client_to_server_request_update_time_of_day : public client_to_server_request_of_kind<29>
{
};

class c_client_to_server_request_set_weather : public client_to_server_request_of_kind<30>
{
public:
    uint32_t weather = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_debug_spawn_character : public client_to_server_request_of_kind<34>
{
public:
    mm_mat4_f64 transform;
    // Two components sent in addition to the transform, so a sender has to fill both for a
    // complete pose.
    mm_vec2 orientation;
    uint32_t outfit = 0;
    uint32_t color_seed = 0;
    // The first flag of the character's visual data.
    bool visual_flag = false;
    // Placed in inventory slot 10; 0 for none.
    uint32_t item_type = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_debug_spawn_animal : public client_to_server_request_of_kind<35>
{
public:
    mm_mat4_f64 transform;
    uint32_t animal_kind = 0;
    // Starts at 0 and not at 1, so the sender has to set the size it wants.
    float scale = 0.0f;

    void serialise(mm_stream& stream) override;
};

// Has the same fields as the animal request, but creature_kind and animal_kind are separate
// numbers and the kind, 36 against 35, decides which is meant.
class c_client_to_server_request_spawn_creature : public client_to_server_request_of_kind<36>
{
public:
    mm_mat4_f64 transform;
    uint32_t creature_kind = 0;
    float scale = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_fish : public client_to_server_request_of_kind<37>
{
public:
    uint32_t fish_type = 0;
    mm_vec3_f64 position;
    // Sent in single precision, while position uses doubles, which keep fine detail far from the
    // origin.
    mm_vec3 vector;
    float value = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_update_tile_state : public client_to_server_request_of_kind<38>
{
public:
    int32_t cell_x = 0;
    int32_t cell_z = 0;

    void serialise(mm_stream& stream) override;
};

// Sends all three values together, so changing only the fog still means filling in the current
// rain and wind; otherwise they go out as 0.
class c_client_to_server_request_set_weather_parameters : public client_to_server_request_of_kind<40>
{
public:
    float rain = 0.0f;
    float fog = 0.0f;
    float wind = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_clear_fow : public client_to_server_request_of_kind<41>
{
};

// Shares its one-flag payload with the time and wind stepping requests, kinds 48 and 72. Each
// switches its own stepping, so turning off one says nothing about the others.
class c_client_to_server_request_set_weather_stepping : public client_to_server_request_of_kind<42>
{
public:
    bool is_stepping = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_time_of_day_percent : public client_to_server_request_of_kind<47>
{
public:
    // A float covering the day as a fraction, so noon would be 0.5 and 06:00 would be 0.25, not 50
    // and 25.
    float day_fraction = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_time_of_day_stepping : public client_to_server_request_of_kind<48>
{
public:
    bool is_stepping = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_rogue_wave : public client_to_server_request_of_kind<56>
{
public:
    mm_vec3_f64 position;
    float magnitude = 0.0f;

    void serialise(mm_stream& stream) override;
};

// Has no position or id, so it can't pick out one wave among several.
class c_client_to_server_request_cancel_rogue_wave : public client_to_server_request_of_kind<57>
{
};

class c_client_to_server_request_spawn_whirlpool : public client_to_server_request_of_kind<58>
{
public:
    mm_vec3_f64 position;
    float magnitude = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_tornado : public client_to_server_request_of_kind<59>
{
public:
    mm_vec3_f64 position;

    void serialise(mm_stream& stream) override;
};

// Like the wave cancel, it names no particular tornado, although spawning one takes a position.
class c_client_to_server_request_despawn_tornado : public client_to_server_request_of_kind<60>
{
};

class c_client_to_server_request_spawn_meteor : public client_to_server_request_of_kind<61>
{
public:
    // The point aimed at; no starting point or direction is part of the request.
    mm_vec3_f64 target_position;
    float magnitude = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_volcanic_eruption : public client_to_server_request_of_kind<62>
{
public:
    mm_vec3_f64 position;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_spawn_emp : public client_to_server_request_of_kind<63>
{
public:
    mm_vec3_f64 position;
    // Ticks of effect at full strength.
    uint32_t strength = 0;
    // Full strength within, no effect beyond.
    float inner_radius = 0.0f;
    // With inner_radius 100 and outer_radius 300, a target at 80 gets the full `strength` ticks
    // and one at 350 gets none. The outer value is meant to be the larger of the two.
    float outer_radius = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_master_data : public client_to_server_request_of_kind<64>
{
public:
    // The host puts the sender's peer id in `first`; `second` is the mode, 0 to 3.
    request_u32_pair peer_and_mode;

    void serialise(mm_stream& stream) override;
};

// Carries no position, so the sender can't say where the lightning should strike.
class c_client_to_server_request_strike_lightning : public client_to_server_request_of_kind<65>
{
};

class c_client_to_server_request_set_map_state : public client_to_server_request_of_kind<67>
{
public:
    bool is_map_open = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_begin_research : public client_to_server_request_of_kind<68>
{
public:
    // 0: the entry is named by its id, 1: by its name.
    uint32_t research_list = 0;
    // Names the entry when research_list is 0. With 1 the name does so, yet this number is still
    // sent.
    uint32_t entry_id = 0;
    mm_string entry_name;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_sync_creative_menu_settings : public client_to_server_request_of_kind<70>
{
public:
    c_creative_menu_settings settings;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_wind_direction : public client_to_server_request_of_kind<71>
{
public:
    float direction = 0.0f;

    void serialise(mm_stream& stream) override;
};

// Separate from kind 71, which sets the direction itself: holding the wind at a chosen direction
// takes both requests.
class c_client_to_server_request_set_wind_direction_stepping : public client_to_server_request_of_kind<72>
{
public:
    bool is_stepping = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_daylight_hours : public client_to_server_request_of_kind<73>
{
public:
    // A float like sunset, so a time between whole hours can be given, such as 6.5 for half past
    // six.
    float sunrise = 0.0f;
    float sunset = 0.0f;
    uint32_t day_length = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_sync_tree_velocity : public client_to_server_request_of_kind<101>
{
public:
    uint32_t tree_id = 0;

    void serialise(mm_stream& stream) override;
};
