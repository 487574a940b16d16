#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

class c_application_data;
class c_resource_manager_deferred;
class c_scene;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_server_to_client_event;
class c_server_to_client_event_damage_fish;
class c_server_to_client_event_despawn_fish;
class c_server_to_client_event_play_sfx;
class c_server_to_client_event_spawn_fish;
class c_server_to_client_event_spawn_rogue_wave;
class c_server_to_client_event_sync_fish;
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

    // Hands an event of a kind the appliers own to its applier; false for any other kind,
    // which the caller applies itself.
    bool apply_routed_event(const c_server_to_client_event& event, const server_event_applier_context& context);

    // The world's money and research points.
    void apply_set_currency(int32_t currency, int32_t research_points);
    // The stored charge of a battery block; a value that is not a number is dropped.
    void apply_set_vehicle_battery_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                         float charge);

    // The world's living and violent parts as the host starts, corrects and ends them.
    // Numbers that are not finite change nothing.
    void apply_spawn_fish(const c_server_to_client_event_spawn_fish& event);
    void apply_despawn_fish(const c_server_to_client_event_despawn_fish& event);
    void apply_sync_fish(const c_server_to_client_event_sync_fish& event);
    // Blood unless the application's "blood_level" is 2 (null application: full blood); the
    // fish dies, and a lethal hit removes it.
    void apply_damage_fish(const c_server_to_client_event_damage_fish& event, const c_application_data* application);
    void apply_spawn_rogue_wave(const c_server_to_client_event_spawn_rogue_wave& event);
    // A tornado standing on the ground (or the sea) below x, z.
    void apply_spawn_tornado(const mm_vec3_f64& position, c_resource_manager_deferred& resources);
    void apply_despawn_tornado();
    void apply_spawn_meteor(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude, bool tsunami);
    // The blast, its light and, for a tsunami meteor, the shake, the splash and the tsunami
    // at sea (the scripts are told).
    void apply_meteor_impact(const mm_vec3_f64& position, float magnitude, bool tsunami);
    void apply_spawn_volcanic_eruption(int32_t tile_x, int32_t tile_z);
    // The thunder is heard from this peer's own player.
    void apply_strike_lightning(const mm_vec3_f64& position, mm_network_api* session);

    // A blast record (magnitude capped at 10) and its area of the full magnitude.
    void apply_spawn_explosion(const mm_vec3_f64& position, float magnitude, float second_value);
    // Disrupts the electric blocks of every spawned vehicle and the equipment of every live
    // character, fully inside the inner radius and not at all beyond the outer one.
    void apply_spawn_emp(const mm_vec3_f64& position, uint32_t duration, float inner_radius, float outer_radius);
    void apply_launch_flare(const mm_vec3_f64& position, const mm_vec3& velocity, float launch_speed);
    // Values above 3 are ignored.
    void apply_set_master_data(mm_network_api* session, uint16_t peer_id, uint32_t value);
    void apply_purchase_island(int32_t cell_x, int32_t cell_z);
    // The bank's sound at a place; values a peer could use to hold a channel for ever play
    // nothing.
    void apply_play_sfx(const c_server_to_client_event_play_sfx& event);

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
