/*
 * Gives a block its optional player-chosen name, plus defaults for tooltips, bounds and script
 * data that derived blocks build on. The name lives in custom_name, and get_display_name prefers
 * it for nameable blocks, falling back to the base name when it is empty. Calls qualified with a
 * class name skip virtual dispatch, so the flag test and the panel heading stay the same whatever
 * a derived block overrides.
 */
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

#include <lua.hpp>

bool c_scene_vehicle_component_dynamic_base::has_properties() const
{
    return definition != nullptr && (definition->flags & flag_nameable) != 0;
}

bool c_scene_vehicle_component_dynamic_base::has_custom_name() const
{
    // The naming flag itself: blocks with panels of their own answer has_properties too.
    return c_scene_vehicle_component_dynamic_base::has_properties() && !custom_name.empty();
}

namespace
{

constexpr uint32_t text_display_name = 1598;

} // namespace

void c_scene_vehicle_component_dynamic_base::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    mm_string heading;
    c_scene_vehicle_component_base::get_display_name(heading);
    builder.add_heading(ctx, heading);
    if (c_scene_vehicle_component_dynamic_base::has_properties())
        builder.add_text_string(ctx, localisation_get_text(text_display_name), &custom_name);
}

void c_scene_vehicle_component_dynamic_base::get_display_name(mm_string& out) const
{
    if (has_custom_name())
        out = custom_name;
    else
        c_scene_vehicle_component_base::get_display_name(out);
}

void c_scene_vehicle_component_dynamic_base::serialise(const vehicle_serialise_context& context,
                                                       mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_base::serialise(context, document, node);
    // Without the structure flag custom_name is neither written nor read, so a read of other data
    // leaves it as it was.
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_string(node, "custom_name", custom_name, mm_string());
}

void c_scene_vehicle_component_dynamic_base::get_slot_tooltip(mm_string& out) const
{
    out = mm_string();
}

void c_scene_vehicle_component_dynamic_base::get_tooltip(mm_string& out, const mm_vec3& point,
                                                         int32_t detail) const
{
    get_name_at(out, point);
    if (detail <= 1)
        return;
    // Overrides of get_slot_tooltip may assign to their argument rather than append, so passing
    // out directly would lose the name already in it.
    mm_string lines;
    get_slot_tooltip(lines);
    out.append(lines);
}

void c_scene_vehicle_component_dynamic_base::get_extra_bounds(mm_aabb_f64& out) const
{
    out = mm_aabb_f64{};
}

int32_t c_scene_vehicle_component_dynamic_base::push_script_data(lua_State* state) const
{
    // Needs three free stack slots at its deepest: this table, the "pos" table and one number.
    lua_createtable(state, 0, 2);
    mm_string name;
    get_display_name(name);
    lua_pushlstring(state, name.c_str(), name.length);
    lua_setfield(state, -2, "name");
    lua_createtable(state, 0, 3);
    const int32_t cells[3] = {voxel_position.x, voxel_position.y, voxel_position.z};
    const char* const keys[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
    {
        lua_pushnumber(state, lua_Number(cells[i]));
        lua_setfield(state, -2, keys[i]);
    }
    lua_setfield(state, -2, "pos");
    // lua_setfield popped each value, so the outer table is on top again and the caller must pop
    // it.
    return lua_gettop(state);
}
