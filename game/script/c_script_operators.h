#pragma once

#include "game/world/addons/c_script_operators_base.h"

#include <cstdint>

class c_scene;
class mm_file_system;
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

    // Zones: the world's spawned zone records, offered to the scripts in list order.
    void get_zones_with_tags(lua_State* state, const mm_string& tags) override;
    void get_zones(lua_State* state) override;
    void get_zones_filtered(lua_State* state) override;
    bool is_in_transform_area(const mm_mat4_f64& position, const mm_mat4_f64& area, float size_x, float size_y,
                              float size_z) override;
    bool is_in_zone(const mm_string& zone_name, const mm_vec3_f64& position, bool& is_inside) override;

    // Addon queries and spawning: the world's loaded addons by position, their locations
    // placed (a matrix other than the identity as it is, else by the location's tile name,
    // open sea within 8000 m) and their components spawned as the world spawns its own.
    void get_addon_count(lua_State* state) override;
    bool get_addon_data(lua_State* state, uint32_t addon_index) override;
    bool get_location_data(lua_State* state, uint32_t addon_index, uint32_t location_index) override;
    bool get_location_component_data(lua_State* state, uint32_t addon_index, uint32_t location_index,
                                     uint32_t component_index) override;
    bool spawn_addon_component(uint32_t addon_index, uint32_t location_index, uint32_t component_index,
                               const mm_mat4_f64& transform, uint32_t parent_vehicle_id, lua_State* state) override;
    bool spawn_addon_location(uint32_t addon_index, uint32_t location_index, const mm_mat4_f64& transform,
                              mm_mat4_f64& location_transform) override;
    mm_string get_addon_path(const mm_string& folder_name, bool is_rom) override;
    int32_t get_addon_index_by_name(const mm_string& name) override;
    // Pushes -1 when no loaded addon has the folder.
    void get_addon_index_current(lua_State* state, const mm_string& path, int32_t store) override;
    int32_t get_location_index(uint32_t addon_index, const mm_string& name) override;
    bool spawn_named_addon_location(const mm_string& path, int32_t store, const mm_string& location_name,
                                    const mm_mat4_f64& transform) override;
    bool get_tile_purchased(const mm_vec3_f64& position) override;
    float get_ocean_floor(const mm_vec3_f64& position) override;

    // "onDestroy": no script runs yet to hear it.
    void dispatch_on_destroy() override {}

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    c_scene* scene = nullptr;
    // The session's network layer; none of the operations reads it.
    mm_network_api* network = nullptr;

    // The platform's files, through which the addons' vehicle files are read; nothing is
    // spawned from an addon without them.
    mm_file_system* files = nullptr;
};
