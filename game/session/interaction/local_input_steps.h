#pragma once

#include <cstdint>

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene;
class c_scene_object_character;
class dynamic_object_data;
class mm_network_api;

// What the steps of one input action work with: the local player's character and record,
// and which interaction (the primary, action 20, or the secondary, action 19) it is.
struct local_input_context
{
    c_game_state_logic& logic;
    c_scene& world;
    mm_network_api& session;
    c_event_logic_to_game_queue& events;
    c_scene_object_character& character;
    dynamic_object_data& record;
    // The record's object id, and whether its health is above 0.
    uint32_t own_id;
    bool alive;
    bool primary;
};

// Ticks before the next block use, drop or carry once one went out.
constexpr int32_t local_input_cooldown = 20;
// A press held this long is a long press: the tick carries or grabs, the release does not.
constexpr uint32_t local_input_long_press = 20;
// A block is within reach while its voxel centre is this near the view point (squared
// metres).
constexpr double local_input_reach_squared = 9.1;

// The player may take vehicles back to the workbench and use workbenches: spawning is on
// and the session counts this player as an admin or authorised.
bool local_input_may_edit_vehicles(const mm_network_api& session);
// The interaction pressed and released.
void local_input_press(const local_input_context& context);
void local_input_release(const local_input_context& context);
