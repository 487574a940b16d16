#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

class c_event_logic_to_game_queue;
class dynamic_object_data;
class mm_network_api;
class c_resource_manager_deferred;
class c_scene;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_server_to_client_event;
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
    // Lowers the damage of the blocks around the addressed one; a position that is not a
    // number repairs nothing.
    void apply_repair_vehicle(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                              const mm_vec3_f64& repair_position, uint32_t amount,
                              c_resource_manager_deferred* resources);
    // A press or release at a point of the block in its own frame, or all its presses ended.
    void apply_use_vehicle_button(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                  bool input_value, const mm_vec3& press_point, bool is_release);
    // A value typed into a keypad (index 0 or 1); the keypad screen open on this block is
    // refreshed whatever was stored.
    void apply_set_vehicle_button_float_input(uint32_t vehicle_id, uint32_t body_index,
                                              const mm_vec3_s32& voxel_position, float value, uint32_t value_index,
                                              c_event_logic_to_game_queue* logic_to_game);
    // A tank filled with one fluid to the amount held to 0 .. its capacity.
    void apply_set_vehicle_tank_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                      float amount, uint32_t fluid_type);
    // One resource count of a hopper's store, held to 0 .. the store's capacity.
    void apply_set_vehicle_hopper_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                        float amount, uint32_t ore_type);
    // The stored charge of a battery block; a value that is not a number is dropped.
    void apply_set_vehicle_battery_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                         float charge);
    // The rounds of a gun, feed, launcher or ammunition box, held to what its calibre fits.
    void apply_set_vehicle_gun(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                               uint32_t ammo_count);
    // A manual door, sliding or hinged, opened or closed.
    void apply_set_manual_door(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                               bool is_sliding, bool is_open);
    // Fluid bought (or sold, a negative amount) at a fuel point into the body's tank of that
    // index, paid from the world's money unless money is unlimited.
    void apply_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index, uint32_t tank_index,
                                          float amount, int32_t price, uint32_t fluid_type);
    // The transponder locator block on the body of that unique id gives its pulse.
    void apply_update_transponder_locator(const mm_vec3_s32& voxel_position, uint32_t vehicle_id, uint32_t body_id);
    // Every radar detector of the vehicle notices the sweep that touched it.
    void apply_activate_radar_detector(uint32_t vehicle_id);
    // The fires of the vehicle's body of that unique id go out.
    void apply_extinguish_vehicle_body_fire(uint32_t vehicle_id, uint32_t body_id);
    // A drill rod's size and mass from its record's amount, and the joints of every rig block
    // still holding it made again.
    void apply_update_drill_rod_constraints(dynamic_object_data& record);
    // A rig block takes hold of a rod (kind 0 or 1) or lets go (kind 2) at once when both are
    // present here; otherwise only the rod's list of links changes.
    void apply_component_drill_rod_constraint(uint32_t kind, uint32_t object_id, uint32_t vehicle_id,
                                              uint32_t body_id, const mm_vec3_s32& voxel_position, bool flag);
    // A rod's string marked for the world update to delete, in its record and the world's list.
    void apply_remove_drill_rod_data(uint32_t object_id);
    // Another player presses or lets go of an interactable object of the tile they stand in.
    void apply_use_interactable(mm_network_api* session, uint16_t peer_id, uint32_t interactable_id, bool is_start);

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
