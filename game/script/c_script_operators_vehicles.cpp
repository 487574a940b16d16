/*
 * Carries out the vehicle operations that playlist scripts ask for: spawning, moving, resetting,
 * despawning and querying vehicles by id. Most methods first turn the id into its spawn record,
 * which outlives any loaded copy of the vehicle and holds the transform, flags and tags; bodies,
 * seats and fires come from the loaded group and exist only while there is one. A move writes the
 * new transform into the record and then flags the container entries, so that the world reloads
 * the vehicle there. Spawn and teleport events are queued for a later tick, while despawn events
 * are dispatched inside the call, so records are looked up again after them.
 */
#include "game/script/c_script_operators.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/script/script_vehicle_lookup.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/script_push_component_list.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_vehicle_spawn.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/characters/attachments/vehicle_unseat_all_characters.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

// No player caused what a script does to a vehicle.
constexpr uint16_t script_peer_none = 0xFFFF;
// setVehiclePosSafe keeps this far from every other vehicle's position.
constexpr double safe_distance = 100.0;

const mm_vec3_f64& position_of(const c_vehicle_spawn_record& record)
{
    return math_mat4_f64_translation(record.transform);
}

// The entry the container holds for the vehicle while it is spawned with bodies; else none.
c_vehicle_local_container_entry* simulating_entry(const c_scene& scene, uint32_t vehicle_id)
{
    c_vehicle_local_container_entry* entry = scene.vehicles.find_entry(vehicle_id);
    // An entry that exists but isn't spawned counts as none, which lets callers use the returned
    // entry's group without a check of their own.
    return entry != nullptr && entry->is_spawned() ? entry : nullptr;
}

// The first body of the group when it has a physics object.
const c_scene_vehicle_body* first_physical_body(const c_scene_vehicle_group* group)
{
    if (group == nullptr || group->bodies.empty())
        return nullptr;
    // Only the body at index 0 is considered. If it has no physics object the result is null, even
    // when a later body has one.
    const c_scene_vehicle_body* body = group->bodies.get(0);
    return body->physics_object != nullptr ? body : nullptr;
}

// A script teleport: the entry's vehicle moves to the transform, bodies and all, so that
// the state its unload at the next replication saves holds the new place; the world then
// wakes it at its record's transform, and with `fresh` without its saved state. A vehicle
// still being read belongs to the load worker and only takes the request.
void request_teleport(c_scene& scene, c_vehicle_local_container_entry* entry, const mm_mat4_f64& transform,
                      bool fresh)
{
    // Taking null here lets callers pass both the record's entry and the simulating entry without
    // checking either.
    if (entry == nullptr || entry->group == nullptr)
        return;
    if (entry->state != c_vehicle_local_container_entry::state_loading)
        entry->group->set_transform(scene.physics, transform);
    entry->unload_request = 1;
    entry->teleport_request = 1;
    if (fresh)
        entry->is_first_spawn = 1;
}

// The name a vehicle file gives its vehicle: the path without its folders and extension.
mm_string vehicle_name_of(const mm_string& path)
{
    // For example, "data/cars/truck.v2.xml" gives "truck.v2": the text after the last slash, cut
    // at its last dot. The folders go first, so a dot in a folder name can't be taken for the
    // start of the extension. Only the forward slash separates folders.
    const std::string text = path.c_str();
    const std::size_t slash = text.rfind('/');
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return mm_string(name.c_str());
}

void set_field_bool(lua_State* state, int table, const char* key, bool value)
{
    // The value goes on top of the stack and lua_setfield pops it again, so the table index must
    // be absolute: a relative one would be shifted by the push.
    lua_pushboolean(state, value ? 1 : 0);
    lua_setfield(state, table, key);
}

// A vehicle's spawn and move reach the scripts at the start of the manager's next tick, not
// inside the script call that made them.
void queue_spawn_callback(c_scene& scene, uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position)
{
    scene.playlist_scripts.queue_vehicle_spawn(vehicle_id, peer_id, position.x, position.y, position.z);
}

void queue_teleport_callback(c_scene& scene, uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position)
{
    scene.playlist_scripts.queue_vehicle_teleport(vehicle_id, peer_id, position.x, position.y, position.z);
}

} // namespace

c_vehicle_spawn_record* c_script_operators::spawn_vehicle(mm_file_system& files, const mm_string& path,
                                                          const mm_mat4_f64& transform, int32_t store,
                                                          uint16_t peer_id)
{
    if (scene == nullptr)
        return nullptr;
    // The path is resolved within the given store, which is narrowed to 8 bits. A null result
    // means no vehicle was added, so no spawn event is queued and the null goes back to the
    // caller.
    c_vehicle_spawn_record* record = scene->vehicle_spawns.add_from_file(files, path, uint8_t(store), transform);
    if (record != nullptr)
        queue_spawn_callback(*scene, record->id, peer_id, position_of(*record));
    return record;
}

// Spawns a vehicle component of an addon: finds the component by id in the addon's locations,
// builds its file path from that id, shifts the requested transform by the component's local
// offset, then applies the component's settings to the new record. Returns null if the scene,
// addon, component or file load fails.
c_vehicle_spawn_record* c_script_operators::spawn_addon_vehicle(mm_file_system& files, uint32_t addon_index,
                                                                uint32_t component_id, const mm_mat4_f64& transform,
                                                                uint16_t peer_id)
{
    if (scene == nullptr || addon_index >= scene->addon_library.playlists.size())
        return nullptr;
    const c_playlist& playlist = *scene->addon_library.playlists.get(addon_index);
    const c_playlist_location_component* found = nullptr;
    for (const c_playlist_location* location : playlist.locations)
    {
        // The component must match in both type and id, so a component of another type with the
        // same id is passed over.
        for (const c_playlist_location_component* component : location->components)
            if (component->component_type == addon_component_type_vehicle && component->id == component_id)
            {
                found = component;
                break;
            }
        // The inner break leaves only the component loop. This one ends the location loop too, so
        // the first match in list order wins.
        if (found != nullptr)
            break;
    }
    if (found == nullptr)
        return nullptr;

    // Component 7 gives "/vehicle_7.xml". The longest 32-bit id has ten digits, which makes 24
    // characters with the terminator, so the name fits the buffer.
    char leaf[32];
    std::snprintf(leaf, sizeof(leaf), "/vehicle_%u.xml", component_id);
    mm_string path = playlist.folder_path;
    path.append(mm_string(leaf));
    mm_mat4_f64 spawn_transform = transform;
    const mm_vec3& offset = found->spawn_local_offset;
    // The offset is in the location's own frame, so it is carried through the full transform and
    // turns with it. Only the translation is replaced; the rotation stays as requested.
    math_mat4_f64_translation(spawn_transform) =
        math_mat4_f64_transform_point(transform, {double(offset.x), double(offset.y), double(offset.z)});

    c_vehicle_spawn_record* record =
        addon_vehicle_add_file(scene->vehicle_spawns, files, path, playlist.file_store, spawn_transform);
    if (record == nullptr)
        return nullptr;
    queue_spawn_callback(*scene, record->id, peer_id, position_of(*record));
    // The component is given the requested point, without the local offset, whereas the record
    // itself stands at the shifted one.
    addon_vehicle_apply_component(*record, *found, math_mat4_f64_translation(transform));
    return record;
}

// Moves a vehicle so that its first body lands on the requested point. Returns false for an
// unknown id, leaving the result untouched, and false with the record's present transform when the
// position wouldn't change.
bool c_script_operators::set_vehicle_pos(uint32_t vehicle_id, const mm_mat4_f64& transform, uint16_t peer_id,
                                         mm_mat4_f64& result_transform, bool is_safe)
{
    // A found record also stands for a valid scene: the lines below dereference the scene without
    // checking it again.
    c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr)
        return false;
    c_vehicle_local_container_entry* simulating = simulating_entry(*scene, vehicle_id);
    // Characters leave their seats while the group is still loaded, because the teleport request
    // further down also asks for this entry to be unloaded.
    if (simulating != nullptr)
        vehicle_unseat_all_characters(scene->physics, *simulating->group);
    if (resources != nullptr)
        scene->ropes.detach_vehicle_from_others(*resources, scene->physics, vehicle_id);
    const mm_vec3_f64 current = position_of(*record);
    queue_teleport_callback(*scene, vehicle_id, peer_id, current);

    // The first body, not the record's origin, lands on the requested point.
    mm_mat4_f64 moved = transform;
    mm_vec3_f64& to = math_mat4_f64_translation(moved);
    if (const c_scene_vehicle_body* body = first_physical_body(script_local_group(*record)))
    {
        const mm_vec3_f64& body_at = math_mat4_f64_translation(body->physics_object->get_transform());
        // The gap between record and body is kept in world axes. With the record at x = 10, the
        // body at 13 and 100 requested, the record goes to 100 + (10 - 13) = 97, and the body,
        // still 3 ahead, ends at 100. Without a physical first body the record itself takes the
        // requested point.
        to = {to.x + (current.x - body_at.x), to.y + (current.y - body_at.y), to.z + (current.z - body_at.z)};
    }
    // The comparison is exact and covers the position alone.
    if (to.x == current.x && to.y == current.y && to.z == current.z)
    {
        result_transform = record->transform;
        return false;
    }
    if (is_safe)
    {
        for (const c_vehicle_spawn_record* other : scene->vehicle_spawns.records)
        {
            // The vehicle is in the list as well, and at distance zero from itself it would
            // otherwise count as its own neighbour.
            if (other == record)
                continue;
            const mm_vec3_f64& at = position_of(*other);
            const mm_vec3_f64 d{at.x - current.x, at.y - current.y, at.z - current.z};
            const double length_squared = d.x * d.x + d.y * d.y + d.z * d.z;
            // Squared distances are compared, so the root is taken only for vehicles in range.
            // Written as a negated "less than", the test also skips a distance that is not a
            // number.
            if (!(float(length_squared) < float(safe_distance * safe_distance)))
                continue;
            const double length = std::sqrt(length_squared);
            // Two vehicles at the very same point give no direction and would divide by zero, so
            // the x axis stands in.
            const mm_vec3_f64 away = length == 0.0 ? mm_vec3_f64{1.0, 0.0, 0.0}
                                                   : mm_vec3_f64{d.x / length, d.y / length, d.z / length};
            to = {current.x - safe_distance * away.x, current.y - safe_distance * away.y,
                  current.z - safe_distance * away.z};
        }
    }

    // The record must hold the new transform before the requests are made, since the world wakes
    // the vehicle from the record.
    record->transform = moved;
    request_teleport(*scene, record->entry, moved, false);
    // The entry linked from the record and the one the container finds by id can differ. Both are
    // asked to move, but an entry that is the same in both places is asked only once.
    if (simulating != record->entry)
        request_teleport(*scene, simulating, moved, false);
    result_transform = moved;
    return true;
}

// Tells whether a box of the given full sizes, centred on the transform, overlaps no vehicle's
// bounds. With no scene there is nothing to overlap and the answer is true.
bool c_script_operators::is_location_clear(const mm_mat4_f64& transform, float size_x, float size_y, float size_z)
{
    if (scene == nullptr)
        return true;
    const double hx = double(size_x) * 0.5;
    const double hy = double(size_y) * 0.5;
    const double hz = double(size_z) * 0.5;
    // The sizes are halved to span the centre: a size of 10 runs from -5 to 5. The result is
    // aligned to the world axes, like the vehicle bounds it is tested against.
    const mm_aabb_f64 area = math_aabb_f64_transform(transform, {{-hx, -hy, -hz}, {hx, hy, hz}});
    for (const c_vehicle_spawn_record* record : scene->vehicle_spawns.records)
    {
        mm_aabb_f64 box;
        record->get_world_bounds(box);
        // Boxes are apart if a gap exists on at least one axis. The comparisons are strict, so
        // boxes that merely touch, such as one ending at x = 5 and the other starting there, count
        // as overlapping.
        const bool separated = area.min.x > box.max.x || box.min.x > area.max.x || area.min.y > box.max.y ||
                               box.min.y > area.max.y || area.min.z > box.max.z || box.min.z > area.max.z;
        if (!separated)
            return false;
    }
    return true;
}

// Puts a vehicle back to its freshly spawned state where it stands. The steps follow those of a
// move, but the record and its entries are also marked as a first spawn, so the saved state is not
// used.
void c_script_operators::reset_vehicle_state(uint32_t vehicle_id)
{
    c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr)
        return;
    c_vehicle_local_container_entry* simulating = simulating_entry(*scene, vehicle_id);
    if (simulating != nullptr)
        vehicle_unseat_all_characters(scene->physics, *simulating->group);
    if (resources != nullptr)
        scene->ropes.detach_vehicle_from_others(*resources, scene->physics, vehicle_id);
    queue_teleport_callback(*scene, vehicle_id, script_peer_none, position_of(*record));
    // Set on the record itself, so the reset also holds for a vehicle that has no entry at the
    // moment.
    record->is_first_spawn = true;

    // The record stands where the first body's centre of mass was; a fresh vehicle is built
    // about its voxel origin.
    mm_mat4_f64 reset = record->transform;
    if (const c_scene_vehicle_body* body = first_physical_body(script_local_group(*record)))
    {
        const mm_vec3& c = body->center_of_mass;
        const double* m = reset.m;
        // Turns the body's centre of mass into world axes by the rotation part of the column-major
        // matrix. With no rotation, a centre of (1, 0.5, 0) and a record at (10, 5, 0), the
        // vehicle is rebuilt about (9, 4.5, 0).
        const float dx = float(m[0]) * c.x + float(m[4]) * c.y + float(m[8]) * c.z;
        const float dy = float(m[1]) * c.x + float(m[5]) * c.y + float(m[9]) * c.z;
        const float dz = float(m[2]) * c.x + float(m[6]) * c.y + float(m[10]) * c.z;
        mm_vec3_f64& at = math_mat4_f64_translation(reset);
        at = {at.x - double(dx), at.y - double(dy), at.z - double(dz)};
    }
    record->transform = reset;
    request_teleport(*scene, record->entry, reset, true);
    if (simulating != record->entry)
        request_teleport(*scene, simulating, reset, true);
}

// An instant despawn tells the scripts at once and marks the record. Otherwise the record is
// flagged for discard, and is marked here only when it has no entry.
void c_script_operators::despawn_vehicle(uint32_t vehicle_id, bool is_instant)
{
    if (is_instant)
    {
        dispatch_on_vehicle_despawn(vehicle_id, script_peer_none);
        // The lookup comes after the callback because a script that hears of the despawn may
        // change the vehicle list; a pointer taken earlier might no longer be valid.
        if (c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id))
            record->mark_despawn();
        return;
    }
    c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr)
        return;
    record->is_discard = true;
    if (record->entry == nullptr)
        record->mark_despawn();
}

// Gives the record's transform, or the place of one voxel when one is asked for and its body is
// loaded. Where the voxel can't be resolved the vehicle's own transform stands and the result is
// still true; false means only that the id is unknown.
bool c_script_operators::get_vehicle_pos(uint32_t vehicle_id, mm_mat4_f64& transform, const mm_vec3_s32& voxel,
                                         bool has_voxel)
{
    const c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr)
        return false;
    transform = record->transform;
    const c_scene_vehicle_group* group = script_local_group(*record);
    if (!has_voxel || group == nullptr || group->bodies.empty())
        return true;
    const c_scene_vehicle_body* body = group->find_body_at_voxel(voxel.x, voxel.y, voxel.z);
    if (body == nullptr)
        return true;
    // Without a physics object the body has no transform of its own, so the record's is used
    // instead.
    mm_mat4_f64 at = body->physics_object != nullptr ? body->physics_object->get_transform() : record->transform;
    const mm_vec3& offset = body->center_of_mass;
    // Voxel indices are scaled by 0.25 and made relative to the centre of mass, about which the
    // body's transform is placed. Voxel x = 8 with a centre at 1.5 gives 2.0 - 1.5 = 0.5 along the
    // body's x axis.
    const mm_vec3_f64 point{double(float(voxel.x) * 0.25f - offset.x), double(float(voxel.y) * 0.25f - offset.y),
                            double(float(voxel.z) * 0.25f - offset.z)};
    math_mat4_f64_translation(at) = math_mat4_f64_transform_point(at, point);
    transform = at;
    return true;
}

bool c_script_operators::get_vehicle_name(uint32_t vehicle_id, mm_string& name, bool& is_simulating)
{
    const c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr)
        return false;
    name = vehicle_name_of(record->file_name);
    // The flag is written only when the record has an entry; otherwise the caller's initial value
    // stands.
    if (record->entry != nullptr)
        is_simulating = record->entry->is_spawned();
    return true;
}

bool c_script_operators::get_vehicle_local(uint32_t vehicle_id, bool& is_local)
{
    const c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    // Local means that the record has an entry, whether or not it has finished spawning. The flag
    // is written even for an unknown id, and the return value tells the two cases apart.
    is_local = record != nullptr && record->entry != nullptr;
    return record != nullptr;
}

// Builds one Lua table describing the vehicle and leaves it on top of the stack when it returns
// true; on false nothing has been pushed. Without a loaded group "voxels" and "components" are
// absent, "characters" is empty and "mass" is 0.
bool c_script_operators::get_vehicle_data(lua_State* state, uint32_t vehicle_id)
{
    const c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr || state == nullptr)
        return false;
    const c_scene_vehicle_group* group = script_local_group(*record);
    // Twelve is the number of named fields set below when a group is loaded. It only reserves room
    // in the table.
    lua_createtable(state, 0, 12);
    // The absolute index keeps pointing at this table while nested tables and values are pushed
    // above it.
    const int table = lua_gettop(state);
    lua_pushstring(state, vehicle_name_of(record->file_name).c_str());
    lua_setfield(state, table, "filename");
    set_field_bool(state, table, "simulating", record->entry != nullptr && record->entry->is_spawned());
    lua_api_push_matrix(state, record->transform);
    lua_setfield(state, table, "transform");

    if (group != nullptr)
    {
        uint64_t voxels = 0;
        for (const c_scene_vehicle_body* body : group->bodies)
            voxels += body->voxel_map.get_count();
        lua_pushnumber(state, lua_Number(voxels));
        lua_setfield(state, table, "voxels");
        lua_createtable(state, 0, script_component_list_count);
        const int components = lua_gettop(state);
        for (uint32_t list = 0; list < script_component_list_count; ++list)
        {
            script_push_component_list(state, *group, e_script_component_list(list));
            // lua_settable pops a key and a value, so the call before it has to leave both on the
            // stack, with the key beneath the value.
            lua_settable(state, components);
        }
        lua_setfield(state, table, "components");
    }

    // Created outside the group check, so scripts find a "characters" table even when the vehicle
    // isn't loaded.
    lua_createtable(state, 0, 0);
    const int characters = lua_gettop(state);
    if (group != nullptr)
        for (uint32_t i = 0; i < group->seats.size(); ++i)
        {
            const c_scene_vehicle_component_seat* seat = group->seats.get(i).component->as_seat();
            // A seat is listed if a character or a creature sits in it and that occupant has an
            // object id.
            if (seat == nullptr || (seat->seated_character == nullptr && seat->seated_creature == nullptr) ||
                seat->seated_object_id == c_scene_vehicle_component_seat::no_object_id)
                continue;
            lua_pushinteger(state, lua_Integer(uint32_t(seat->seated_object_id)));
            // The key is the seat's index plus one, not a running count. With only the third seat
            // taken, the table holds key 3 alone, so scripts can tell which seat it is but can't
            // rely on the table's length.
            lua_rawseti(state, characters, lua_Integer(i) + 1);
        }
    lua_setfield(state, table, "characters");
    lua_pushnumber(state, group != nullptr ? lua_Number(group->get_total_mass()) : 0.0);
    lua_setfield(state, table, "mass");

    lua_pushstring(state, record->addon_tags.c_str());
    lua_setfield(state, table, "tags_full");
    mm_queue<mm_string> tags;
    record->addon_tags.split(",", tags);
    lua_createtable(state, int(tags.size()), 0);
    for (uint32_t i = 0; i < tags.size(); ++i)
    {
        lua_pushstring(state, tags.get(i).c_str());
        // The tag string is on top, which puts the tag table at -2. Keys start at 1, as Lua arrays
        // do.
        lua_rawseti(state, -2, lua_Integer(i) + 1);
    }
    lua_setfield(state, table, "tags");
    set_field_bool(state, table, "editable", record->is_editable);
    set_field_bool(state, table, "invulnerable", record->is_invulnerable);
    set_field_bool(state, table, "static", record->is_static);
    return true;
}

void c_script_operators::set_vehicle_transponder(uint32_t vehicle_id, bool is_active)
{
    c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr)
        return;
    // A repeated call finds the whole-vehicle transponder an earlier one added and switches its
    // flag, so the record's list doesn't grow with each call.
    for (active_transponder& transponder : record->active_transponders)
        if (transponder.body_id == vehicle_world_transponder::whole_vehicle)
        {
            transponder.is_transmitting = is_active;
            return;
        }
    active_transponder made;
    made.vehicle_global_id = vehicle_id;
    made.body_id = vehicle_world_transponder::whole_vehicle;
    made.is_transmitting = is_active;
    // The transponder starts at the vehicle's recorded position, and the same value goes to the
    // registered entry below.
    made.position = position_of(*record);
    record->active_transponders.push_back(made);
    // The registry's own copy; the handle goes at the end of the call.
    mm_shared_data<vehicle_world_transponder> registered =
        scene->sources.add_transponder(vehicle_id, vehicle_world_transponder::whole_vehicle, made.voxel_position);
    if (vehicle_world_transponder* entry = registered.get())
    {
        entry->position = made.position;
        entry->active = is_active;
    }
}

// Despawns the vehicles that players created and leaves the others in place. Each one is announced
// to the scripts before its record is marked.
void c_script_operators::clean_vehicles()
{
    if (scene == nullptr)
        return;
    // By index: a script hearing of a despawn may spawn vehicles onto the list.
    for (uint32_t i = 0; i < scene->vehicle_spawns.records.size(); ++i)
    {
        c_vehicle_spawn_record* record = scene->vehicle_spawns.records.get(i);
        if (!record->player_created)
            continue;
        // The id is copied before the callback, because the record may be gone once the scripts
        // have run. The lookup that follows marks the vehicle only if it still exists.
        const uint32_t id = record->id;
        dispatch_on_vehicle_despawn(id, script_peer_none);
        if (c_vehicle_spawn_record* still = script_find_vehicle(scene, id))
            still->mark_despawn();
    }
}

uint32_t c_script_operators::get_vehicle_fire_count(uint32_t vehicle_id)
{
    const c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    const c_scene_vehicle_group* group = record != nullptr ? script_local_group(*record) : nullptr;
    // Fires belong to loaded bodies, so an unloaded vehicle reports 0, just as an unknown id does.
    if (group == nullptr)
        return 0;
    uint32_t count = 0;
    for (const c_scene_vehicle_body* body : group->bodies)
        count += body->fires.count();
    return count;
}

void c_script_operators::set_vehicle_tooltip(uint32_t vehicle_id, const mm_string& text)
{
    c_vehicle_spawn_record* record = script_find_vehicle(scene, vehicle_id);
    if (record == nullptr)
        return;
    // The record keeps the text for a vehicle without an entry; an existing entry holds its own
    // copy, which has to be set as well for the two to agree.
    record->custom_tooltip = text;
    if (record->entry != nullptr)
        record->entry->custom_tooltip = text;
}

bool c_script_operators::vehicle_exists(uint32_t vehicle_id)
{
    // A vehicle exists as long as its record is found, whether or not its bodies are loaded.
    return script_find_vehicle(scene, vehicle_id) != nullptr;
}
