#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

class c_scene;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_server_to_client_event;
class mm_network_api;
struct server_event_applier_context;

// The logic-thread half of the simulation game state: the session's link to its world and
// the state that lives between logic ticks. Every peer, the host included, applies the
// server's events through its appliers (`apply_` and the event's name), so host and clients
// reach the same world by the same code. An applier whose target this peer does not have
// (a player, a vehicle, a body, a block, an object) stops at the first failed lookup: it
// changes nothing, tells nobody and sends nothing, and the events after it still apply.
class c_game_state_logic
{
public:
    explicit c_game_state_logic(c_scene* world);
    c_game_state_logic(const c_game_state_logic&) = delete;
    c_game_state_logic& operator=(const c_game_state_logic&) = delete;

    // Motion-state replication: on the host, once per game tick after the tick's physics
    // results are in and in this order, each appends to every joined peer's current update
    // (the host's own player excepted) what that peer must hear of this tick: the vehicles'
    // bodies and wheels, then the animals, creatures and drill rods, then the fish. The
    // farther from the peer, the rarer; a vehicle goes only once it moved beyond a tolerance
    // that grows with the distance. A peer that does not host does nothing here.
    void replicate_vehicle_body_motion_states(mm_network_api& session);
    void replicate_dynamic_motion_states(mm_network_api& session);
    void replicate_wildlife_motion_states(mm_network_api& session);

    // Hands an event of a kind the appliers own to its applier; false for any other kind,
    // which the caller applies itself.
    bool apply_routed_event(const c_server_to_client_event& event, const server_event_applier_context& context);

    // The world's money and research points.
    void apply_set_currency(int32_t currency, int32_t research_points);
    // The stored charge of a battery block; a value that is not a number is dropped.
    void apply_set_vehicle_battery_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                         float charge);

    c_scene* scene = nullptr;

    // The keypad block whose number entry is open on this peer; null when none.
    c_scene_vehicle_component_button* keypad_button = nullptr;
    // The blocks held down by the primary and the secondary interaction, and where on each
    // block the press was, in its own frame.
    c_scene_vehicle_component_base* held_button = nullptr;
    c_scene_vehicle_component_base* held_button_alt = nullptr;
    mm_vec3 held_button_point;
    mm_vec3 held_button_alt_point;
    // The local player's death screen is up: the character waits for revival or respawn.
    uint8_t death_screen_shown = 0;
    // A respawn was asked for during the present incapacitation.
    uint8_t respawn_requested = 0;
    // The screen fade: running, ticks gone and in all, and the opacities of black it runs
    // between (0 to 1).
    uint8_t fade_active = 0;
    uint32_t fade_elapsed = 0;
    uint32_t fade_duration = 0;
    float fade_to = 0.0f;
    float fade_from = 0.0f;
    // How strongly the local player feels the ground tremble.
    float continuous_shake = 0.0f;
};
