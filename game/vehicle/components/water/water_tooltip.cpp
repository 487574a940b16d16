/*
 * The block's state is turned into text for the hover display and into a Lua table for scripts,
 * without changing it. get_tooltip starts with the name, adds a line that depends on the kind, and
 * goes on to fluid rows and slot lines only at a higher detail. push_script_data extends the table
 * its base class made. Both show volumes in litres, ten per stored unit.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/fluids/fluid_type_name.h"
#include "game/vehicle/framework/ports/component_port_lists.h"

#include <lua.hpp>

// What the hover text and addon scripts read of a fluid block.

namespace
{

constexpr uint32_t text_closed = 2035;
constexpr uint32_t text_open = 714;
// The distillation products in the order the hover text names them.
constexpr uint32_t collected_types[] = {5, 1, 2};

mm_string litres_text(float units)
{
    // 2.5 units print as 25.0L.
    return mm_string::construct_format_float(units * 10.0f, "%.1fL");
}

// One row per fluid held.
void append_fluid_rows(mm_string& out, const fluid_volume& volume)
{
    // Fluids with no volume get no row, so an empty tank adds nothing.
    for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
        if (volume.vol[t] > 0.0f)
            out.append(tooltip_substitute_value(logic_node_type_fluid, fluid_type_get_name(t),
                                                litres_text(volume.vol[t])));
}

} // namespace

void c_scene_vehicle_component_water::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    get_name_at(out, point);
    const int32_t kind = get_kind();
    if (kind == water_radiator)
    {
        out.append(mm_string("\n"));
        out.append(litres_text(contained_volume.vol_total));
    }
    else if (kind == water_valve_manual)
    {
        out.append(mm_string("\n"));
        out.append(localisation_get_text(input_interactive ? text_open : text_closed));
    }
    else if (kind == water_distillation_port)
    {
        out.append(mm_string("\nCurrently Collecting: "));
        // Bit n of the mask stands for fluid type n. A mask of 34 has bits 5 and 1 set, so type 5
        // is named before type 1, as the array orders them.
        for (uint32_t type : collected_types)
            if ((collect_mask >> type & 1u) != 0)
                out.append(fluid_type_get_name(type));
    }
    if (detail <= 1)
        return;
    if (kind == water_tank)
        append_fluid_rows(out, contained_volume);
    else if (kind == water_meter && compartment != nullptr)
        append_fluid_rows(out, compartment->contents);
    mm_string lines;
    get_slot_tooltip(lines);
    out.append(lines);
}

int32_t c_scene_vehicle_component_water::push_script_data(lua_State* state) const
{
    // The returned index has to be absolute: each value pushed below would shift the meaning of a
    // relative one.
    const int32_t table = c_scene_vehicle_component_extended_base::push_script_data(state);
    lua_pushnumber(state, lua_Number(contained_volume.vol_total * 10.0f));
    lua_setfield(state, table, "value");
    lua_createtable(state, 0, int(fluid_volume::fluid_type_count));
    for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
    {
        lua_pushnumber(state, lua_Number(contained_volume.vol[t] * 10.0f));
        // The value lies on top of the stack, so -2 is the inner table. Keys are the fluid types
        // and start at 0, so Lua's length operator does not count the first entry.
        lua_rawseti(state, -2, lua_Integer(t));
    }
    lua_setfield(state, table, "values");
    // On the same scale as "value", so a script gets a tank's fill by dividing the two.
    lua_pushnumber(state, lua_Number(get_tank_capacity() * 10.0f));
    lua_setfield(state, table, "capacity");
    lua_pushnumber(state, lua_Number(fluid_type));
    lua_setfield(state, table, "fluid_type");
    return table;
}
