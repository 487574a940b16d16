/*
 * Answers the scripts' questions about loaded addons and spawns addon locations and components for
 * them. Indices run through addon_at, location_at and component_at, which pass a null on, so one
 * test of the last result covers the scene and the whole chain. place_for_script then settles
 * where a spawn goes, and a refusal there ends the call before anything is created. Results reach
 * the script over the Lua stack, where a push can leave the function by a script error; memory
 * must have been released or handed over by then.
 */
#include "game/script/c_script_operators.h"

#include "engine/physics/mm_physics_finite.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/addon_location_placement.h"
#include "game/world/addons/script_table_fields.h"
#include "game/world/addons/spawn_addon_component.h"
#include "game/world/scene/addon_location_spawn.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/tile_layout_sea_floor.h"

#include <lua.hpp>

#include <memory>

namespace
{

// A script's placement searches open sea this far from its centre.
constexpr float script_open_sea_max = 8000.0f;

c_playlist* addon_at(const c_scene* scene, uint32_t index)
{
    // The index is unsigned, so a script's -1 arrives as 4294967295 and fails the size test like
    // other numbers that are too large.
    if (scene == nullptr || index >= scene->addon_library.playlists.size())
        return nullptr;
    return scene->addon_library.playlists.get(index);
}

c_playlist_location* location_at(const c_playlist* addon, uint32_t index)
{
    return addon != nullptr && index < addon->locations.size() ? addon->locations.get(index) : nullptr;
}

c_playlist_location_component* component_at(const c_playlist_location* location, uint32_t index)
{
    return location != nullptr && index < location->components.size() ? location->components.get(index) : nullptr;
}

// A script's matrix other than the identity is the placement as it is; the identity asks
// for a place found by the location's tile name.
bool place_for_script(const c_scene& scene, const c_playlist_location& location, const mm_mat4_f64& transform,
                      mm_mat4_f64& out)
{
    // The identity doubles as "no place given". A location therefore cannot be asked for unturned
    // at the world origin; that request starts the tile search instead.
    if (math_mat4_f64_not_equal(transform, math_mat4_f64_make_identity()))
    {
        // A script's NaN or infinity would reach every object of the location.
        out = transform;
        // out has been written even when this returns false, so callers pass a local matrix and
        // use it only on true.
        return physics_finite(transform);
    }
    // Nothing is excluded, so cells taken by earlier calls are not ruled out here.
    const mm_queue<mm_vec2_s32> excluded;
    mm_vec2_s32 cell{};
    if (!place_location(scene.tile_layout, location, script_open_sea_max, excluded, cell))
        return false;
    out = cell_transform(cell);
    return true;
}

// The first loaded addon in the folder, both sides resolved under their stores; -1 for none.
int32_t addon_index_of_folder(const c_scene* scene, const mm_string& path, int32_t store)
{
    if (scene == nullptr)
        return -1;
    const mm_string wanted = addon_folder_resolved(path, store);
    // Indices follow the library's order, so an index kept by a script is only good while that
    // list stays as it is.
    for (uint32_t i = 0; i < scene->addon_library.playlists.size(); ++i)
        if (scene->addon_library.playlists.get(i)->resolved_folder().equals(wanted))
            return int32_t(i);
    return -1;
}

void set_kind_name(lua_State* state, const char* key, uint32_t kind)
{
    const mm_string name = addon_component_type_name(kind);
    script_table_set_text(state, key, name);
}

// The kinds for which spawn_addon_component accepts a parent vehicle; with other kinds the
// script's parent id is ignored.
bool hangs_on_vehicle(uint32_t kind)
{
    return kind == addon_component_type_zone || kind == addon_component_type_fire ||
           kind == addon_component_type_vehicle_button || kind == addon_component_type_cargo_zone;
}

} // namespace

void c_script_operators::get_addon_count(lua_State* state)
{
    lua_pushinteger(state, scene != nullptr ? lua_Integer(scene->addon_library.playlists.size()) : 0);
}

bool c_script_operators::get_addon_data(lua_State* state, uint32_t addon_index)
{
    const c_playlist* addon = addon_at(scene, addon_index);
    if (addon == nullptr)
    {
        // nil takes the table's place, so one value is on the stack in both cases.
        lua_pushnil(state);
        return false;
    }
    lua_newtable(state);
    script_table_set_text(state, "name", addon->name);
    script_table_set_text(state, "path_id", addon->folder_path);
    // The store is reduced to a flag: true for the user store, false for whatever else it may be.
    script_table_set_boolean(state, "file_store", addon->file_store == addon_store_user);
    script_table_set_integer(state, "location_count", addon->locations.size());
    return true;
}

bool c_script_operators::get_location_data(lua_State* state, uint32_t addon_index, uint32_t location_index)
{
    const c_playlist_location* location = location_at(addon_at(scene, addon_index), location_index);
    if (location == nullptr)
    {
        lua_pushnil(state);
        return false;
    }
    lua_newtable(state);
    script_table_set_text(state, "name", location->name);
    script_table_set_text(state, "tile", location->tile);
    script_table_set_integer(state, "env_spawn_count", location->env_mod_spawn_num);
    script_table_set_boolean(state, "env_mod", location->is_env_mod);
    script_table_set_integer(state, "component_count", location->components.size());
    return true;
}

bool c_script_operators::get_location_component_data(lua_State* state, uint32_t addon_index, uint32_t location_index,
                                                     uint32_t component_index)
{
    const c_playlist_location_component* component =
        component_at(location_at(addon_at(scene, addon_index), location_index), component_index);
    if (component == nullptr)
    {
        lua_pushnil(state);
        return false;
    }
    lua_newtable(state);
    script_table_set_text(state, "display_name", component->display_name);
    set_kind_name(state, "type", component->component_type);
    script_table_set_integer(state, "id", component->id);
    script_table_set_integer(state, "dynamic_object_type", component->dynamic_object_type);
    // The tags table is left on top of the stack and lua_setfield takes it off again. -2 is the
    // outer table at that moment, so nothing may be pushed between these two lines.
    script_table_push_tags(state, component->name);
    lua_setfield(state, -2, "tags");
    // tags and tags_full come from the same text, the component's name, once split and once whole.
    // The name shown to players is the separate display_name.
    script_table_set_text(state, "tags_full", component->name);
    script_table_set_matrix(state, "transform", math_mat4_f64_from_mat4(component->spawn_transform));
    script_table_set_integer(state, "vehicle_parent_component_id", component->vehicle_parent_id);
    script_table_set_integer(state, "character_outfit_type", component->character_outfit_category);
    return true;
}

bool c_script_operators::spawn_addon_location(uint32_t addon_index, uint32_t location_index,
                                              const mm_mat4_f64& transform, mm_mat4_f64& location_transform)
{
    c_playlist* addon = addon_at(scene, addon_index);
    c_playlist_location* location = location_at(addon, location_index);
    mm_mat4_f64 placement;
    // The order of the tests matters: a location that is not null proves that scene is not null
    // either, and only then may *scene be used.
    if (location == nullptr || files == nullptr || !place_for_script(*scene, *location, transform, placement))
        return false;
    location_transform = placement;
    // A true result says that a place was found and the spawn was run, not that every component of
    // the location came into being.
    spawn_location(*scene, *files, *addon, addon_index, *location, placement, addon_location_spawn_script);
    return true;
}

bool c_script_operators::spawn_addon_component(uint32_t addon_index, uint32_t location_index, uint32_t component_index,
                                               const mm_mat4_f64& transform, uint32_t parent_vehicle_id,
                                               lua_State* state)
{
    c_playlist* addon = addon_at(scene, addon_index);
    c_playlist_location* location = location_at(addon, location_index);
    c_playlist_location_component* component = component_at(location, component_index);
    mm_mat4_f64 placement;
    // As in spawn_addon_location, the null test on the component comes first because it also
    // vouches for scene, location and addon.
    if (component == nullptr || files == nullptr || !place_for_script(*scene, *location, transform, placement))
        return false;
    // Both the check below and the spawn itself receive the component after this step, so it has
    // to stay ahead of them.
    addon_component_name_vehicle_file(*component, *addon);
    // place_for_script tested the script's matrix alone; this test takes in the component as well.
    // It comes before the record is made, so a refusal leaves nothing to undo.
    if (!addon_component_spawn_is_finite(*component, placement, false, *addon))
        return false;

    const uint32_t kind = component->component_type;
    // Owns the record when it is needed only for the length of this call. record itself is a plain
    // pointer that serves both cases.
    std::unique_ptr<c_spawned_addon_component> passing;
    c_spawned_addon_component* record = new c_spawned_addon_component;
    // Zones are looked up later through the scene's spawned records, so theirs must live on in
    // that list. Each branch gives the record exactly one owner: the list here, passing otherwise.
    if (kind == addon_component_type_zone || kind == addon_component_type_cargo_zone)
        scene->spawned_addon_components.push_back_owned(record);
    else
        passing.reset(record);
    ::spawn_addon_component(*record, *component, placement, false, scene->spawn_targets(*files), addon_index);
    if (hangs_on_vehicle(kind) && parent_vehicle_id != 0)
    {
        // An unknown parent id is no failure: the component stays spawned without a parent and the
        // call still returns true. This runs after the spawn because a fire's object does not
        // exist earlier.
        if (c_vehicle_spawn_record* parent = scene->vehicle_spawns.find(parent_vehicle_id))
        {
            record->vehicle_parent_id = parent_vehicle_id;
            record->parent_vehicle = parent;
            // A fire is also an object in its own right and carries the parent id itself, besides
            // the one in the record.
            if (kind == addon_component_type_fire && record->spawned_object != nullptr)
                record->spawned_object->fire_vehicle_parent_id = parent_vehicle_id;
        }
    }
    // Vehicles are known to scripts by their vehicle id, other kinds by their object id. The id is
    // copied out now because the record may be freed by the next step.
    const uint32_t id = kind == addon_component_type_vehicle ? record->global_vehicle_id : record->dynamic_object_id;
    // Nothing of this call owns memory past here: pushing may leave by a script error.
    passing.reset();

    // record may point at freed memory from here on, so the table is filled from id, component and
    // placement alone.
    lua_newtable(state);
    script_table_set_text(state, "tags_full", component->name);
    script_table_push_tags(state, component->name);
    lua_setfield(state, -2, "tags");
    script_table_set_text(state, "display_name", component->display_name);
    set_kind_name(state, "type", kind);
    script_table_set_matrix(state, "transform", placement);
    script_table_set_integer(state, "id", id);
    return true;
}

mm_string c_script_operators::get_addon_path(const mm_string& folder_name, bool is_rom)
{
    mm_string found("none");
    if (scene == nullptr)
        return found;
    // The loop does not stop at a match, so the last fitting script decides, whereas the index
    // lookups below take the first.
    for (const c_playlist_script_instance* script : scene->playlist_scripts.instances)
    {
        const int32_t slash = script->path.rfind("/", 0);
        // A path without a slash is its own leaf, so a script stored as plain "boats" is found
        // under boats.
        const mm_string leaf = slash >= 0 ? script->path.substr(uint32_t(slash) + 1) : script->path;
        // With is_rom false, a script from any store other than the rom store fits, not just one
        // from the user store.
        if (leaf.equals(folder_name) && (script->store == addon_store_rom) == is_rom)
            found = addon_folder_resolved(script->path, script->store);
    }
    return found;
}

int32_t c_script_operators::get_addon_index_by_name(const mm_string& name)
{
    if (scene == nullptr)
        return -1;
    for (uint32_t i = 0; i < scene->addon_library.playlists.size(); ++i)
        if (scene->addon_library.playlists.get(i)->name.equals(name))
            return int32_t(i);
    return -1;
}

void c_script_operators::get_addon_index_current(lua_State* state, const mm_string& path, int32_t store)
{
    lua_pushinteger(state, lua_Integer(addon_index_of_folder(scene, path, store)));
}

int32_t c_script_operators::get_location_index(uint32_t addon_index, const mm_string& name)
{
    const c_playlist* addon = addon_at(scene, addon_index);
    if (addon == nullptr)
        return -1;
    for (uint32_t i = 0; i < addon->locations.size(); ++i)
        if (addon->locations.get(i)->name.equals(name))
            return int32_t(i);
    return -1;
}

bool c_script_operators::spawn_named_addon_location(const mm_string& path, int32_t store,
                                                    const mm_string& location_name, const mm_mat4_f64& transform)
{
    const int32_t addon_index = addon_index_of_folder(scene, path, store);
    // The sign has to be tested before the cast, which would turn -1 into 4294967295.
    if (addon_index < 0)
        return false;
    const int32_t location_index = get_location_index(uint32_t(addon_index), location_name);
    if (location_index < 0)
        return false;
    // Only there because spawn_addon_location needs somewhere to write; the value is dropped.
    mm_mat4_f64 placed;
    return spawn_addon_location(uint32_t(addon_index), uint32_t(location_index), transform, placed);
}

bool c_script_operators::get_tile_purchased(const mm_vec3_f64& position)
{
    if (scene == nullptr)
        return false;
    // Only x and z choose the tile, so height makes no difference.
    const c_pseudo_data_tile* record = scene->tile_layout.find_tile_at(position.x, position.z);
    return record != nullptr && record->is_purchasable && record->purchased;
}

float c_script_operators::get_ocean_floor(const mm_vec3_f64& position)
{
    if (scene == nullptr)
        return 0.0f;
    // y is not passed on: a point high in the air and one under water at the same x and z get the
    // same floor.
    return tile_layout_sea_floor_height(scene->tile_layout, position.x, position.z);
}
