/*
 * Turns one of a vehicle's per-kind component lists into a Lua array, with each component pushing
 * its own entry. The published table is indexed directly by the enum value, so its rows must stay
 * in the enum's order, and both functions check the range before they index it.
 */
#include "game/vehicle/group/script_push_component_list.h"

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <lua.hpp>

namespace
{

struct published_list
{
    const char* key;
    mm_queue<vehicle_component_list_entry> c_scene_vehicle_group::*list;
};

// Dials are the indicators, tanks the water components, hoppers the steam components and
// guns the weapons; the nuclear list is not published.
constexpr published_list published[script_component_list_count] = {
    {"signs", &c_scene_vehicle_group::signs},
    {"buttons", &c_scene_vehicle_group::buttons},
    {"seats", &c_scene_vehicle_group::seats},
    {"dials", &c_scene_vehicle_group::indicators},
    {"tanks", &c_scene_vehicle_group::tanks},
    {"batteries", &c_scene_vehicle_group::batteries},
    {"hoppers", &c_scene_vehicle_group::steam_components},
    {"guns", &c_scene_vehicle_group::weapons},
    {"rope_hooks", &c_scene_vehicle_group::rope_hooks},
};

} // namespace

const char* script_component_list_key(e_script_component_list list)
{
    return list < script_component_list_count ? published[list].key : nullptr;
}

void script_push_component_list(lua_State* state, const c_scene_vehicle_group& group, e_script_component_list list)
{
    if (list >= script_component_list_count)
        return;
    const mm_queue<vehicle_component_list_entry>& entries = group.*published[list].list;
    lua_pushstring(state, published[list].key);
    lua_createtable(state, 0, 0);
    // An absolute index keeps pointing at the new table while the loop pushes keys and values
    // above it.
    const int table = lua_gettop(state);
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        lua_pushinteger(state, lua_Integer(i) + 1);
        // lua_settable takes the top value and the key below it, so push_script_data has to leave
        // exactly one value on the stack.
        entries.get(i).component->push_script_data(state);
        lua_settable(state, table);
    }
}
