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

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    c_scene* scene = nullptr;
    // The session's network layer; none of the operations reads it.
    mm_network_api* network = nullptr;
};
