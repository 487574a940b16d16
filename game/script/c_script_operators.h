#pragma once

#include "game/world/addons/c_script_operators_base.h"

#include <cstdint>

class c_scene;
class mm_network_api;

// The game side of the addon scripts' API: what a running script reaches of the world and
// the session. The session's setup points it at its world and network layer and registers it
// as the world's script dispatch; the world's events reach the scripts through the scene's
// script manager.
class c_script_operators : public c_script_operators_base
{
public:
    c_script_operators() = default;
    c_script_operators(const c_script_operators&) = delete;
    c_script_operators& operator=(const c_script_operators&) = delete;

    // --- The scene's script manager: the game's events to the scripts
    // (c_script_operators_events.cpp), its operations and dispatchers
    // (c_script_operators_manager.cpp).
    void on_vehicle_damaged(uint32_t vehicle_id, int32_t amount, const mm_vec3_s32& voxel,
                            uint32_t body_index) override;
    void on_spawn_addon_component(uint32_t id, const mm_string& display_name, uint32_t component_type,
                                  uint32_t addon_index) override;
    void http_get(uint32_t port, const mm_string& request) override;
    void on_http_reply(const mm_string& callback_name, const mm_string& reply, uint32_t port,
                       const mm_string& request) override;
    void on_forest_fire_spawned(int32_t ignored, const mm_vec3_f64& position, int32_t objective_id) override;
    void on_forest_fire_extinguished(int32_t ignored, const mm_vec3_f64& position, int32_t objective_id) override;
    void on_oil_spill(int32_t cell_x, int32_t cell_z, float added, float amount, int64_t source_id) override;
    void unseat_all_characters(uint32_t vehicle_id) override;
    uint32_t get_game_ticks() override;

    void create_instance(c_application_data* application, mm_platform_base* platform,
                         c_playlist_script_instance& instance, bool is_world_create, uint32_t index,
                         const mm_string& save_name) override;
    void dispatch_on_create(bool is_world_create) override;
    void reload_scripts(c_application_data* application, mm_platform_base* platform) override;
    void dispatch_on_destroy() override;
    void dispatch_on_fire_extinguished(const world_fire_source& fire) override;
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id) override;
    void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                   int32_t cost) override;
    void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position) override;
    void dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override;
    void dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude) override;
    void dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                bool is_authorised) override;
    void dispatch_on_equipment_pickup(uint32_t character_id, uint32_t object_id, uint32_t item_type) override;
    void dispatch_on_equipment_drop(uint32_t character_id, uint32_t object_id, uint32_t item_type) override;
    void dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin, bool is_auth) override;
    void dispatch_on_chat_message(uint16_t peer_id, const mm_string& sender_name, const mm_string& message) override;
    void dispatch_on_player_join(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                 bool is_authorised) override;
    void dispatch_on_player_leave(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                  bool is_authorised) override;
    void dispatch_on_player_respawn(uint16_t peer_id) override;
    void dispatch_on_toggle_map(uint16_t peer_id, bool is_open) override;
    void dispatch_on_character_pickup(uint32_t actor_id, uint32_t target_id) override;
    void dispatch_on_creature_pickup(uint32_t actor_id, uint32_t target_id, uint32_t creature_type) override;
    void dispatch_on_button_press(uint32_t vehicle_id, uint16_t peer_id, const mm_string& button_name,
                                  bool is_pressed) override;
    void dispatch_on_whirlpool(const mm_mat4_f64& transform, float magnitude) override;
    void dispatch_on_meteor(const mm_mat4_f64& transform, float magnitude) override;
    void dispatch_on_tornado(const mm_mat4_f64& transform) override;
    void dispatch_on_volcano(const mm_mat4_f64& transform) override;

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    c_scene* scene = nullptr;
    // The session's network layer; none of the operations reads it.
    mm_network_api* network = nullptr;
};
