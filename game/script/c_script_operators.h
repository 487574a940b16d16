#pragma once

#include "game/world/addons/c_script_operators_base.h"

#include <cstdint>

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

    // Messages: the scene's UI id counter, commands to every script.
    uint32_t get_map_id() override;
    void command(const mm_string& message) override;

    // Money, research, tiles and paths: the scene's career, tile layout and path graph.
    void set_currency(int32_t money) override;
    int32_t get_currency() override;
    void set_research_points(int32_t research_points) override;
    int32_t get_research_points() override;
    c_pseudo_data_tile* get_tile(const mm_vec3_f64& position) override;
    void get_start_tile(mm_vec3_f64& position, lua_State* state) override;
    bool get_ocean_transform(const mm_vec3_f64& position, float min_range, float max_range,
                             mm_vec3_f64& found) override;
    bool get_tile_transform(const mm_vec3_f64& position, const mm_string& tile_name, mm_vec3_f64& found,
                            float radius) override;
    bool get_tile_inventory(const mm_vec3_f64& position, uint32_t& coal, uint32_t& uranium, float& diesel,
                            float& jet_fuel) override;
    bool set_tile_inventory(const mm_vec3_f64& position, uint32_t coal, uint32_t uranium, float diesel,
                            float jet_fuel, mm_network_api* session) override;
    void pathfind(float start_x, float start_z, float end_x, float end_z, mm_queue<world_path_waypoint>& waypoints,
                  const mm_queue<mm_string>& required_tags, const mm_queue<mm_string>& avoided_tags) override;

    // Objects, characters and creatures; fire, explosions, oil and damage; weather, time and
    // natural events. The session is `network`: its joined peers are the connected players.
    dynamic_object_data* spawn_object(const mm_mat4_f64& transform, uint32_t object_type) override;
    void despawn_object(uint32_t object_id, bool is_instant) override;
    dynamic_object_data* spawn_character(const mm_mat4_f64& transform, uint32_t outfit) override;
    dynamic_object_data* spawn_animal(const mm_mat4_f64& transform, uint32_t species, float scale) override;
    dynamic_object_data* spawn_creature(const mm_mat4_f64& transform, uint32_t kind, float scale) override;
    dynamic_object_data* spawn_equipment(const mm_mat4_f64& transform, uint32_t equipment_id, int32_t int_value,
                                         float float_value) override;
    dynamic_object_data* find_object(uint32_t object_id) override;
    bool set_character_item(uint32_t object_id, uint32_t slot, uint32_t equipment_id, bool is_active,
                            mm_network_api* session, int32_t int_value, float float_value) override;
    c_inventory_item* get_character_item(uint32_t object_id, uint32_t slot) override;
    bool set_creature_move_target(uint32_t object_id, double x, double y, double z) override;
    void spawn_explosion(const mm_mat4_f64& transform, float magnitude) override;
    dynamic_object_data* spawn_fire(const mm_mat4_f64& transform, float size, float magnitude, bool is_lit,
                                    bool is_explosive, uint32_t parent_vehicle_id, float ignition_point,
                                    float explosion_magnitude) override;
    void set_fire_data(uint32_t object_id, bool is_lit, bool is_explosive) override;
    bool get_fire_data(uint32_t object_id, bool& is_lit) override;
    bool spawn_tsunami(const mm_mat4_f64& transform, float magnitude) override;
    bool spawn_whirlpool(const mm_mat4_f64& transform, float magnitude) override;
    bool spawn_meteor(const mm_mat4_f64& transform, float magnitude, bool is_spawn_tsunami) override;
    bool spawn_meteor_shower(const mm_mat4_f64& transform, float magnitude, bool is_spawn_tsunami) override;
    bool spawn_tornado(const mm_mat4_f64& transform) override;
    bool spawn_volcano(const mm_mat4_f64& transform) override;
    void get_volcanos(lua_State* state) override;
    void add_damage(uint32_t vehicle_id, float damage, const mm_vec3_s32& voxel, float radius) override;
    void dispatch_player_die(uint16_t peer_id) override;
    bool get_character_vehicle(uint32_t object_id, uint32_t& vehicle_id) override;
    mm_string set_seated_at_voxel(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                                  const mm_vec3_s32& voxel) override;
    mm_string set_seated(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                         const mm_string& seat_name) override;
    void set_oil_spill(const mm_mat4_f64& transform, float amount) override;
    float get_oil_spill(const mm_mat4_f64& transform) override;
    void get_oil_deposits(lua_State* state) override;
    void set_object_pos(uint32_t object_id, double x, double y, double z, bool teleport) override;
    int32_t get_date(int32_t& day, int32_t& month, int32_t& year) override;
    void get_weather(lua_State* state, const mm_vec3_f64& position) override;
    void set_weather(float fog, float rain, float wind) override;
    void get_time(lua_State* state) override;
    bool object_exists(uint32_t object_id) override;

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    c_scene* scene = nullptr;
    // The session's network layer.
    mm_network_api* network = nullptr;
};
