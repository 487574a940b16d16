/*
 * Answers script queries about the scene's spawned addon components, as tables of zones or as
 * point-in-box tests. Zone queries walk scene->spawned_addon_components anew on each call and skip
 * entries flagged removed, so nothing is cached between calls. The table queries leave their
 * result on top of the Lua stack, an empty table when there is no scene. get_zones_filtered keeps
 * a loop of its own because it calls back into Lua for each zone and has to handle errors there.
 */
#include "game/script/c_script_operators.h"

#include "engine/foundation/system/mm_clock.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/addons/script_table_fields.h"
#include "game/world/scene/c_scene.h"

#include <lua.hpp>

namespace
{

// The zones still in the world, in list order, each pushed as a zone table under keys 1
// to n of a new table.
template <class accept_t>
void push_zones(lua_State* state, c_scene* scene, accept_t&& accept)
{
    lua_newtable(state);
    if (scene == nullptr)
        return;
    lua_Integer key = 0;
    for (c_spawned_addon_component* zone : scene->spawned_addon_components)
    {
        // A skipped zone does not advance the key, so the table has no gaps: of three zones with
        // the second removed, the others get keys 1 and 2.
        if (zone->removed || !accept(*zone))
            continue;
        zone->push_zone_table(state);
        lua_rawseti(state, -2, ++key);
    }
}

// Whether the point, taken into the frame's own axes, lies in the box, faces included.
bool inside_box(const mm_mat4_f64& frame, const mm_vec3_f64& point, const mm_vec3_f64& min, const mm_vec3_f64& max)
{
    // With the point in the frame's axes, a rotated box needs only plain comparisons. For an
    // unrotated frame at x = 100, a point at x = 103 is tested as x = 3.
    const mm_vec3_f64 local = math_mat4_f64_transform_point(math_mat4_f64_inverse(frame), point);
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y && local.z >= min.z &&
           local.z <= max.z;
}

// A filter that ran into the calling script's hard stop: its error must end the whole call,
// not only exclude the zone.
bool past_script_deadline(lua_State* state)
{
    const c_playlist_lua_script* script = c_playlist_lua_script::of_state(state);
    return script != nullptr && get_time_ms() - script->call_start_ms >= c_playlist_lua_script::stop_after_ms;
}

} // namespace

void c_script_operators::get_zones(lua_State* state)
{
    push_zones(state, scene, [](const c_spawned_addon_component&) { return true; });
}

// A zone must carry every tag of the comma-separated text, so "a,b" refuses one tagged only "a".
// With no text the list stays empty and every zone passes.
void c_script_operators::get_zones_with_tags(lua_State* state, const mm_string& tags)
{
    mm_queue<mm_string> wanted;
    if (tags.length != 0)
        tags.split(",", wanted);
    push_zones(state, scene, [&](const c_spawned_addon_component& zone) {
        for (const mm_string& tag : wanted)
            if (!zone.has_tag(tag.c_str()))
                return false;
        return true;
    });
}

void c_script_operators::get_zones_filtered(lua_State* state)
{
    // The filter is expected on top of the stack. Its absolute index is kept because the pushes
    // below would shift a relative one.
    const int filter = lua_gettop(state);
    lua_newtable(state);
    if (scene == nullptr)
        return;
    const int result = lua_gettop(state);
    lua_Integer key = 0;
    for (c_spawned_addon_component* zone : scene->spawned_addon_components)
    {
        if (zone->removed)
            continue;
        lua_pushvalue(state, filter);
        script_table_push_texts(state, zone->tag_list);
        if (lua_pcall(state, 1, 1, 0) != LUA_OK)
        {
            // The filter's error is still on top here and lua_error raises that value, so this
            // check must come before the pop.
            if (past_script_deadline(state))
                lua_error(state);
            lua_pop(state, 1);
            continue;
        }
        // Only the boolean true accepts a zone; 1 or a text, though true in a Lua condition, does
        // not.
        const bool accepted = lua_isboolean(state, -1) && lua_toboolean(state, -1) != 0;
        lua_pop(state, 1);
        if (!accepted)
            continue;
        zone->push_zone_table(state);
        lua_rawseti(state, result, ++key);
    }
}

bool c_script_operators::is_in_transform_area(const mm_mat4_f64& position, const mm_mat4_f64& area, float size_x,
                                              float size_y, float size_z)
{
    // Sizes are full edge lengths centred on the area's origin: size_x 10 covers -5 to 5. A
    // negative size accepts no point, as min then exceeds max.
    const mm_vec3_f64 half{double(size_x) * 0.5, double(size_y) * 0.5, double(size_z) * 0.5};
    return inside_box(area, math_mat4_f64_translation(position), {-half.x, -half.y, -half.z}, half);
}

// The return value tells whether a zone of that name exists, is_inside whether the point lies in
// at least one of them. The loop goes on after a hit because zones may share a name.
bool c_script_operators::is_in_zone(const mm_string& zone_name, const mm_vec3_f64& position, bool& is_inside)
{
    is_inside = false;
    if (scene == nullptr)
        return false;
    bool found = false;
    for (c_spawned_addon_component* zone : scene->spawned_addon_components)
    {
        if (zone->removed || zone->display_name.not_equals(zone_name))
            continue;
        found = true;
        if (inside_box(zone->get_world_transform(), position, zone->zone_box.min, zone->zone_box.max))
            is_inside = true;
    }
    return found;
}
