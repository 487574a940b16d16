#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/net/records/resource_kind.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/ports/component_port_lists.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <lua.hpp>

// What the hover text and addon scripts read of a steam block.

void c_scene_vehicle_component_steam::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    // Blocks a person fills by hand leave their name to the interaction hint.
    if (!can_interact(0))
        get_name_at(out, point);
    if (detail > 1)
    {
        if (get_kind() == steam_boiler)
        {
            const float gas = primary.vol_total > 0.0f ? (primary.vol[fluid_type_steam] + primary.vol[fluid_type_air] +
                                                          primary.vol[fluid_type_exhaust]) *
                                                             10.0f
                                                       : 0.0f;
            out.append(tooltip_substitute_value(logic_node_type_number, mm_string("Steam"),
                                                mm_string::construct_format_float(gas, "%f")));
        }
        mm_string lines;
        get_slot_tooltip(lines);
        out.append(lines);
    }
    if (coal_island == nullptr)
        return;
    for (int32_t kind = 0; kind < coal_network::kind_count; ++kind)
    {
        const int32_t count = coal_island->get_count(kind);
        if (count > 0)
            out.append(tooltip_substitute_value(logic_node_type_number, resource_kind_name(uint32_t(kind)),
                                                mm_string::construct_format_int(count, "%d")));
    }
}

int32_t c_scene_vehicle_component_steam::push_script_data(lua_State* state) const
{
    const int32_t table = c_scene_vehicle_component_extended_base::push_script_data(state);
    if (coal_island == nullptr)
        return table;
    lua_createtable(state, 0, coal_network::kind_count);
    for (int32_t kind = 0; kind < coal_network::kind_count; ++kind)
    {
        lua_pushnumber(state, lua_Number(coal_island->get_count(kind)));
        lua_rawseti(state, -2, lua_Integer(kind));
    }
    lua_setfield(state, table, "values");
    lua_pushnumber(state, lua_Number(coal_island->capacity));
    lua_setfield(state, table, "capacity");
    return table;
}
