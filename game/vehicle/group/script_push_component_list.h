#pragma once

#include <cstdint>

class c_scene_vehicle_group;
struct lua_State;

// The vehicle's component lists as scripts see them, in the order a vehicle's
// "components" table is built.
enum e_script_component_list : uint32_t
{
    script_component_list_signs,
    script_component_list_buttons,
    script_component_list_seats,
    script_component_list_dials,
    script_component_list_tanks,
    script_component_list_batteries,
    script_component_list_hoppers,
    script_component_list_guns,
    script_component_list_rope_hooks,
    script_component_list_count,
};

// "signs", "buttons", …, "rope_hooks"; null for a value out of range.
const char* script_component_list_key(e_script_component_list list);

// Pushes the list's key and a new array table with one entry per component (each the
// component's script table, in list order); the caller stores the table under the key.
// A value out of range pushes nothing.
void script_push_component_list(lua_State* state, const c_scene_vehicle_group& group, e_script_component_list list);
