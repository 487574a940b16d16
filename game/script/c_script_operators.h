#pragma once

#include "game/world/addons/c_script_operators_base.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_scene;
class mm_network_api;

// The game side of the addon scripts' API: what a running script reaches of the world and
// the session. The session's setup points it at its world and network layer and registers it
// as the world's script dispatch. The scripts' callbacks are added as the script host grows;
// until then the world's notices reach no script.
class c_script_operators : public c_script_operators_base
{
public:
    c_script_operators() = default;
    c_script_operators(const c_script_operators&) = delete;
    c_script_operators& operator=(const c_script_operators&) = delete;

    // "onDestroy": no script runs yet to hear it.
    void dispatch_on_destroy() override {}

    // Vehicles: spawning, moving, resetting, despawning, reading and flagging whole vehicles
    // of the world's spawn list (c_script_operators_vehicles.cpp).
    c_vehicle_spawn_record* spawn_vehicle(mm_file_system& files, const mm_string& path, const mm_mat4_f64& transform,
                                          int32_t store, uint16_t peer_id) override;
    c_vehicle_spawn_record* spawn_addon_vehicle(mm_file_system& files, uint32_t addon_index, uint32_t component_id,
                                                const mm_mat4_f64& transform, uint16_t peer_id) override;
    bool set_vehicle_pos(uint32_t vehicle_id, const mm_mat4_f64& transform, uint16_t peer_id,
                         mm_mat4_f64& result_transform, bool is_safe) override;
    bool is_location_clear(const mm_mat4_f64& transform, float size_x, float size_y, float size_z) override;
    void reset_vehicle_state(uint32_t vehicle_id) override;
    void despawn_vehicle(uint32_t vehicle_id, bool is_instant) override;
    bool get_vehicle_pos(uint32_t vehicle_id, mm_mat4_f64& transform, const mm_vec3_s32& voxel,
                         bool has_voxel) override;
    bool get_vehicle_name(uint32_t vehicle_id, mm_string& name, bool& is_simulating) override;
    bool get_vehicle_local(uint32_t vehicle_id, bool& is_local) override;
    bool get_vehicle_data(lua_State* state, uint32_t vehicle_id) override;
    void set_vehicle_transponder(uint32_t vehicle_id, bool is_active) override;
    void clean_vehicles() override;
    uint32_t get_vehicle_fire_count(uint32_t vehicle_id) override;
    void set_vehicle_tooltip(uint32_t vehicle_id, const mm_string& text) override;
    bool vehicle_exists(uint32_t vehicle_id) override;

    // Vehicle components: readers, the appliers that send a write to every player, the
    // queued writes, seat controls and ropes (c_script_operators_vehicle_components.cpp).
    void set_vehicle_seat_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                   const script_seat_override& values) override;
    void set_vehicle_seat(uint32_t vehicle_id, const mm_string& name, const script_seat_override& values) override;
    int32_t get_vehicle_sign_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_sign(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_button_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_button(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_dial_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_dial(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_tank_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_tank(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_battery_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_battery(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_hopper_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_hopper(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_weapon_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_weapon(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_seat_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_seat(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    int32_t get_vehicle_rope_hook_at_voxel(lua_State* state, uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    int32_t get_vehicle_rope_hook(lua_State* state, uint32_t vehicle_id, const mm_string& name) override;
    bool apply_vehicle_button_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       bool is_pressed) override;
    bool apply_vehicle_button(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                              bool is_pressed) override;
    bool apply_vehicle_keypad_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       double value, double value2) override;
    bool apply_vehicle_keypad(mm_network_api* session, uint32_t vehicle_id, const mm_string& name, double value,
                              double value2) override;
    bool apply_vehicle_tank_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                     float amount, uint32_t fluid_type) override;
    bool apply_vehicle_tank(mm_network_api* session, uint32_t vehicle_id, const mm_string& name, float amount,
                            uint32_t fluid_type) override;
    bool apply_vehicle_battery_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                        float amount) override;
    bool apply_vehicle_battery(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                               float amount) override;
    bool apply_vehicle_hopper_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       uint32_t count, uint32_t ore_type) override;
    bool apply_vehicle_hopper(mm_network_api* session, uint32_t vehicle_id, const mm_string& name, uint32_t count,
                              uint32_t ore_type) override;
    bool apply_vehicle_weapon_at_voxel(mm_network_api* session, uint32_t vehicle_id, const mm_vec3_s32& voxel,
                                       uint32_t ammo) override;
    bool apply_vehicle_weapon(mm_network_api* session, uint32_t vehicle_id, const mm_string& name,
                              uint32_t ammo) override;
    bool spawn_vehicle_rope(mm_network_api* session, uint32_t vehicle_id_1, const mm_vec3_s32& voxel_1,
                            uint32_t vehicle_id_2, const mm_vec3_s32& voxel_2, float length,
                            uint32_t rope_type) override;
    void press_vehicle_button_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel) override;
    void press_vehicle_button(uint32_t vehicle_id, const mm_string& name) override;
    void set_vehicle_keypad_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, double value,
                                     double value2) override;
    void set_vehicle_keypad(uint32_t vehicle_id, const mm_string& name, double value, double value2) override;
    void set_vehicle_tank_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                   uint32_t fluid_type) override;
    void set_vehicle_tank(uint32_t vehicle_id, const mm_string& name, float amount, uint32_t fluid_type) override;
    void set_vehicle_battery_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount) override;
    void set_vehicle_battery(uint32_t vehicle_id, const mm_string& name, float amount) override;
    void set_vehicle_hopper_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount,
                                     uint32_t ore_type) override;
    void set_vehicle_hopper(uint32_t vehicle_id, const mm_string& name, float amount, uint32_t ore_type) override;
    void set_vehicle_weapon_at_voxel(uint32_t vehicle_id, const mm_vec3_s32& voxel, float amount) override;
    void set_vehicle_weapon(uint32_t vehicle_id, const mm_string& name, float amount) override;

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    c_scene* scene = nullptr;
    // The session's network layer: its joined players hear what the scripts change.
    mm_network_api* network = nullptr;

    // The session's deferred GPU requests, for what a vehicle operation frees (a rope's
    // mesh); none: such operations leave the ropes alone.
    c_resource_manager_deferred* resources = nullptr;
};
