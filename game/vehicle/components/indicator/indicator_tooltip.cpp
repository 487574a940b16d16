#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"

#include <lua.hpp>

// What the player reads over an indicator and what scripts read of it.

void c_scene_vehicle_component_indicator::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    // The name, and above detail 1 the port lines.
    c_scene_vehicle_component_extended_base::get_tooltip(out, point, detail);
    if (detail != 1)
        return;
    if (!out.empty())
        out.append(mm_string("\n<1>"));
    switch (get_indicator_kind())
    {
    case indicator_dial:
    case indicator_drum_counter:
        out.append(mm_string::construct_format_float(value_1, "%.2f"));
        break;
    case indicator_twin_gauge:
        // The colours of the two values are those of their markers.
        out.append(mm_string::construct_format_float(value_1, "%.2f"));
        out.append(mm_string(", <3>"));
        out.append(mm_string::construct_format_float(value_2, "%.2f"));
        break;
    default:
        break;
    }
}

int32_t c_scene_vehicle_component_indicator::push_script_data(lua_State* state) const
{
    const int32_t table = c_scene_vehicle_component_extended_base::push_script_data(state);
    lua_pushnumber(state, lua_Number(value_1));
    lua_setfield(state, table, "value");
    lua_pushnumber(state, lua_Number(value_2));
    lua_setfield(state, table, "value2");
    return table;
}
