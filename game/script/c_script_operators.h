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

    // Zones: the world's spawned zone records, offered to the scripts in list order.
    void get_zones_with_tags(lua_State* state, const mm_string& tags) override;
    void get_zones(lua_State* state) override;
    void get_zones_filtered(lua_State* state) override;
    bool is_in_transform_area(const mm_mat4_f64& position, const mm_mat4_f64& area, float size_x, float size_y,
                              float size_z) override;
    bool is_in_zone(const mm_string& zone_name, const mm_vec3_f64& position, bool& is_inside) override;

    // "onDestroy": no script runs yet to hear it.
    void dispatch_on_destroy() override {}

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    c_scene* scene = nullptr;
    // The session's network layer; none of the operations reads it.
    mm_network_api* network = nullptr;
};
