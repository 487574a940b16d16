/*
 * Carries the parts of a dynamic object's record that need code: its teardown, its view for Lua
 * scripts, its world bounds, the effects of changing an inventory slot and the display name of a
 * type. Names go from type to text id and then through the localisation table.
 */
#include "game/world/dynamic/dynamic_object_data.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/services/items/c_item_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/characters/character_mesh_tables.h"

#include <lua.hpp>

namespace
{

constexpr uint32_t dynamic_object_outfit_slot = 10;

// The text id of a type's name; 0 for the one type that has no name.
uint32_t dynamic_object_type_text_id(int32_t type)
{
    // Types listed here are settled before the ranges below. The ranges differ by one in their
    // offset because 1414 belongs to type 6: type 24 gives 1413 and type 25 gives 1415.
    switch (type)
    {
    case 2: return 1396;
    case 3: return 1398;
    case 4: return 1397;
    case 5: return 1395;
    case 6: return 1414;
    case 7: return 1448;
    case 8: return 1447;
    case 9: return 1399;
    case 10: return 1400;
    case 11: return 1401;
    case 12: return 1449;
    case dynamic_object_type_coal: return 1976;
    case dynamic_object_type_meteorite: return 0;
    case dynamic_object_type_drill_rod: return 2374;
    default: break;
    }
    if (type >= 13 && type <= 24)
        return uint32_t(type + 1389);
    if (type >= 25 && type <= 56)
        return uint32_t(type + 1390);
    return 1450;
}

} // namespace

dynamic_object_data::~dynamic_object_data()
{
    // The rig blocks holding the rod let go of it once they see its owner is gone.
    if (network_is_server() && destroy_pending && drill_rod_data != nullptr)
        drill_rod_data->destroy = 1;
    destroy_instance();
}

// Leaves one new table on top of the stack. Each value is pushed above the table and popped by
// lua_setfield, which is why the table is at -2 every time.
void dynamic_object_data::push_lua_table(lua_State* lua) const
{
    lua_newtable(lua);
    lua_pushnumber(lua, lua_Number(float(type)));
    lua_setfield(lua, -2, "object_type");
    lua_pushnumber(lua, lua_Number(pseudo_health));
    lua_setfield(lua, -2, "hp");
    // One counter holds three states: 0 is dead, 1 up to just below incapacitated_ticks_none is
    // incapacitated, and that value itself is neither.
    lua_pushboolean(lua, pseudo_incapacitated_ticks >= 1 && pseudo_incapacitated_ticks < incapacitated_ticks_none);
    lua_setfield(lua, -2, "incapacitated");
    lua_pushboolean(lua, pseudo_incapacitated_ticks == 0);
    lua_setfield(lua, -2, "dead");
    // Both spellings are in use by addons.
    lua_pushboolean(lua, char_type != 2);
    lua_setfield(lua, -2, "interactable");
    lua_pushboolean(lua, char_type != 2);
    lua_setfield(lua, -2, "interactible");
    lua_pushboolean(lua, is_ai);
    lua_setfield(lua, -2, "ai");
    // Our strings always hold a block; an empty name stands for one that was never given.
    if (network_name.length != 0)
        lua_pushlstring(lua, network_name.c_str(), network_name.length);
    else
        lua_pushnil(lua);
    lua_setfield(lua, -2, "name");
    lua_pushinteger(lua, lua_Integer(creature_type));
    lua_setfield(lua, -2, "creature_type");
    lua_pushnumber(lua, lua_Number(creature_scale));
    lua_setfield(lua, -2, "scale");
}

void dynamic_object_data::get_world_bounds(mm_aabb_f64& out) const
{
    out = math_aabb_f64_transform(transform, bounds);
}

void dynamic_object_data::set_inventory_slot(uint32_t slot, const c_inventory_item& item)
{
    if (type != dynamic_object_type_character || slot >= c_character_inventory::slot_count)
        return;
    inventory_data.slots[slot] = item;
    if (slot != dynamic_object_outfit_slot)
        return;
    // An item of another class stays in the slot but leaves the looks alone. Item 0, an emptied
    // slot, skips the class lookup and goes on to update the mesh.
    if (item.item != 0 && c_item_data::get(item.item).item_class != item_class_outfit)
        return;
    const int32_t mesh = character_outfit_item_mesh(item.item, visual_data.is_male);
    visual_data.special_outfit_mesh = mesh;
    visual_data.is_changed = true;
    // With no outfit mesh there is nothing left to carry a parachute, so both flags are dropped.
    if (mesh == 0)
    {
        is_parachute_open = false;
        is_parachute_active = false;
    }
}

mm_string dynamic_object_type_display_name(int32_t type)
{
    const uint32_t text_id = dynamic_object_type_text_id(type);
    // Id 0 marks the type without a name, so it gives an empty string and skips the table.
    return text_id == 0 ? mm_string("") : localisation_get_text(text_id);
}
