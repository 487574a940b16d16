/*
 * Carries a vehicle from its compressed file into the running world and answers lookups on it by
 * id. On a client an entry moves through created, loading, requested and spawned: create_entry
 * makes it, start_load_task hands it to the load worker, request_loaded_vehicle_states asks the
 * host for its state and spawn_loaded_vehicle adds it to the world. The last three each act only
 * on an entry in the state left by the step before, so a repeated or early call does nothing. Host
 * state arrives as deltas, so every entry keeps its last full state in last_state as the base for
 * the next one.
 */
#include "game/vehicle/group/container/c_vehicle_local_container.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/buffer_delta.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/world/c_vehicle_world_characters.h"

#include <utility>

c_vehicle_local_container::c_vehicle_local_container()
{
    // The worker is given a pointer to a member of this object, which is why the destructor has to
    // wait for the task.
    tick_worker.enqueue(&priority_task);
}

c_vehicle_local_container::~c_vehicle_local_container()
{
    // A load task writes through a plain pointer to its entry, so every load has to be idle before
    // the first entry is freed.
    for (c_vehicle_local_container_entry* entry : entries)
        if (entry->load_task != nullptr)
            entry->load_task->wait_until_idle();
    entries.clear();
    // priority_task is declared after tick_worker and so is destroyed before it; without this wait
    // the worker could still be using a task that is gone.
    priority_task.wait_until_idle();
}

// The list owns the entry and the returned pointer is borrowed: remove_vehicle frees it. If an id
// is used twice, find_entry keeps returning the older entry until that one is removed.
c_vehicle_local_container_entry* c_vehicle_local_container::create_entry(
    uint32_t vehicle_id, const mm_mat4_f64& initial_transform, const mm_string& edit_grid_id,
    const mm_vec3_f64& edit_grid_position, bool spawn_static, int32_t map_mode, bool is_render_vehicle,
    bool is_first_spawn, const mm_string& custom_tooltip, bool is_editable, bool is_invulnerable)
{
    auto* entry = new c_vehicle_local_container_entry();
    entry->vehicle_id = vehicle_id;
    entry->edit_grid_id = edit_grid_id;
    entry->edit_grid_position = edit_grid_position;
    entry->group = std::make_unique<c_scene_vehicle_group>(initial_transform);
    entry->group->vehicle_id = vehicle_id;
    entry->group->spawn_static = spawn_static;
    entry->group->render_setting = render_setting;
    entry->map_mode = map_mode;
    entry->is_render_vehicle = is_render_vehicle ? 1 : 0;
    entry->is_first_spawn = is_first_spawn ? 1 : 0;
    entry->custom_tooltip = custom_tooltip;
    entry->is_editable = is_editable ? 1 : 0;
    entry->is_invulnerable = is_invulnerable ? 1 : 0;
    entries.push_back_owned(entry);
    return entry;
}

void c_vehicle_local_container::start_load_task(uint32_t vehicle_id, const mm_byte_buffer& compressed_file,
                                                mm_byte_buffer& state_bytes, const vehicle_load_args& args)
{
    c_vehicle_local_container_entry* entry = find_entry(vehicle_id);
    if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_created)
        return;
    // From here the group counts as the worker's: get_vehicle returns null for it and
    // apply_state_delta stores bytes without reading them into it.
    entry->state = c_vehicle_local_container_entry::state_loading;

    auto task = std::make_unique<c_vehicle_local_thread_task_load>();
    // A file that does not decompress leaves the text empty: the load then fails as a
    // document that does not parse, and the vehicle is removed like any failed one.
    buffer_decompress(compressed_file, task->text);
    // These bytes become the base that later deltas are applied to. After the swap the caller's
    // buffer holds whatever the entry had before; empty bytes leave last_state as it was.
    if (state_bytes.size != 0)
        std::swap(entry->last_state, state_bytes);
    task->entry = entry;
    task->args = args;
    // The format is set in the task's own copy of the arguments, so whatever the caller put there
    // is ignored and the file is read as XML.
    task->args.format = vehicle_load_format_xml;
    // The entry owns the task while the worker only gets its address, so load_task must not be
    // reset before the task is done.
    entry->load_task = std::move(task);
    load_worker.enqueue(entry->load_task.get());
}

void c_vehicle_local_container::request_loaded_vehicle_states(c_client_to_server_request_queue& requests)
{
    if (network_is_server())
        return;
    for (c_vehicle_local_container_entry* entry : entries)
    {
        // Polls without blocking: a load still running is passed over and looked at again on the
        // next call.
        if (entry->state != c_vehicle_local_container_entry::state_loading || entry->load_task == nullptr ||
            !entry->load_task->is_finished())
            continue;
        // Leaving the loading state makes each load ask only once, and it is what lets
        // spawn_loaded_vehicle accept the answer.
        entry->state = c_vehicle_local_container_entry::state_requested;
        auto* request = new c_client_to_server_request_get_vehicle_state();
        request->vehicle_id = entry->vehicle_id;
        requests.push(request);
    }
}

void c_vehicle_local_container::read_state(c_scene_vehicle_group& group, const mm_byte_buffer& bytes,
                                           const vehicle_serialise_context& context, uint32_t flags)
{
    mm_document document(mm_document_binary, 0);
    // Bytes that do not parse leave the group as it was.
    if (!document.from_buffer(bytes))
        return;
    // The caller's context is const, so the flags go into a copy. They choose what is read:
    // runtime state for the host's deltas, physics state for motion updates.
    vehicle_serialise_context with_flags = context;
    with_flags.flags = flags;
    group.serialise_state(with_flags, document, nullptr);
}

void c_vehicle_local_container::spawn_loaded_vehicle(uint32_t vehicle_id, vehicle_add_to_world_args args,
                                                     const mm_byte_buffer& delta,
                                                     const vehicle_serialise_context& context)
{
    c_vehicle_local_container_entry* entry = find_entry(vehicle_id);
    if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_requested ||
        entry->load_task == nullptr)
        return;
    args.couplers = &couplers;
    // The builds live inside the load task, so the task may be dropped only after add_to_world has
    // used them.
    args.builds = &entry->load_task->builds;
    args.is_first_spawn = entry->is_first_spawn != 0;
    entry->group->add_to_world(args);
    entry->load_task.reset();

    // A delta that does not fit the last state is a broken message: the vehicle spawns
    // without it and keeps its last state.
    mm_byte_buffer full;
    if (buffer_delta_apply(entry->last_state, delta, full))
    {
        read_state(*entry->group, full, context, vehicle_serialise_context::flag_runtime_state);
        // Moved only after read_state is done with the bytes; this full state is the base for the
        // next delta.
        entry->last_state = std::move(full);
    }

    entry->state = c_vehicle_local_container_entry::state_spawned;
    // Comes after the state is read, so the meshes follow the delta just applied. Without
    // resources no mesh is rebuilt here.
    if (args.resources != nullptr)
        for (c_scene_vehicle_body* body : entry->group->bodies)
        {
            body->rebuild_surface_mesh(*args.resources, 0);
            body->rebuild_damage_mesh(*args.resources);
        }
}

// Deltas form a chain, so none may be skipped while a vehicle loads. With last_state A, a first
// delta gives B and a second, made against B, gives C; the spawn delta is then applied to C. A
// delta that does not apply leaves last_state alone.
void c_vehicle_local_container::apply_state_delta(uint32_t vehicle_id, const mm_byte_buffer& delta,
                                                  const vehicle_serialise_context& context)
{
    c_vehicle_local_container_entry* entry = find_entry(vehicle_id);
    if (entry == nullptr)
        return;
    mm_byte_buffer full;
    if (!buffer_delta_apply(entry->last_state, delta, full))
        return;
    // A loading vehicle is the load worker's: the state is kept for later, not read.
    if (entry->state != c_vehicle_local_container_entry::state_loading)
        read_state(*entry->group, full, context, vehicle_serialise_context::flag_runtime_state);
    entry->last_state = std::move(full);
}

// Motion arrives as a whole compressed state, not as a delta, so last_state is neither used nor
// changed. Only spawned vehicles take it.
void c_vehicle_local_container::apply_motion_state(uint32_t vehicle_id, const mm_byte_buffer& compressed,
                                                   const vehicle_serialise_context& context, uint32_t update_stamp)
{
    c_vehicle_local_container_entry* entry = find_entry(vehicle_id);
    if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_spawned)
        return;
    mm_byte_buffer bytes;
    if (buffer_decompress(compressed, bytes) != 0)
        return;
    read_state(*entry->group, bytes, context, vehicle_serialise_context::flag_physics_state);
    // The target is the transform each physics object has once the state is read, so this loop
    // must stay behind read_state.
    for (c_scene_vehicle_body* body : entry->group->bodies)
        if (body->physics_object != nullptr)
            body->motion_replication.set_network_target(update_stamp, body->physics_object->get_transform());
}

// Only the first entry with the id goes, whatever its state; an unknown id does nothing.
void c_vehicle_local_container::remove_vehicle(uint32_t vehicle_id, vehicle_remove_from_world_args args)
{
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        c_vehicle_local_container_entry* entry = entries.get(i);
        if (entry->vehicle_id != vehicle_id)
            continue;
        // The worker may still be filling the group, so the load has to end before the group is
        // touched or freed.
        if (entry->load_task != nullptr)
        {
            entry->load_task->wait();
            entry->load_task.reset();
        }
        args.couplers = &couplers;
        // Occupants are let go while the vehicle is still in the world; this needs both the
        // characters and the scene.
        if (args.characters != nullptr && args.scene != nullptr)
            args.characters->release_vehicle_occupants(*args.scene, *entry->group);
        entry->group->remove_from_world(args);
        entries.remove_at(i);
        // The entry is freed and the indices have shifted, so the loop must not go on.
        return;
    }
}

c_vehicle_local_container_entry* c_vehicle_local_container::find_entry(uint32_t vehicle_id) const
{
    for (c_vehicle_local_container_entry* entry : entries)
        if (entry->vehicle_id == vehicle_id)
            return entry;
    return nullptr;
}

// Unlike find_entry, this passes over entries with the id that are not spawned, so the two can
// return different entries when an id is used twice.
c_vehicle_local_container_entry* c_vehicle_local_container::find_spawned(uint32_t vehicle_id) const
{
    for (c_vehicle_local_container_entry* entry : entries)
        if (entry->vehicle_id == vehicle_id && entry->state == c_vehicle_local_container_entry::state_spawned &&
            entry->group != nullptr)
            return entry;
    return nullptr;
}

// Replaces what the list held. Vehicles in any state are included, also those still loading.
void c_vehicle_local_container::get_vehicle_ids(mm_queue<uint32_t>& out) const
{
    out.clear();
    for (const c_vehicle_local_container_entry* entry : entries)
        out.push_back(entry->vehicle_id);
}

c_scene_vehicle_component_base* c_vehicle_local_container::find_component(uint32_t vehicle_id,
                                                                          uint32_t body_unique_id, int32_t x,
                                                                          int32_t y, int32_t z) const
{
    const c_vehicle_local_container_entry* entry = find_spawned(vehicle_id);
    if (entry == nullptr || entry->group->bodies.empty())
        return nullptr;
    // The body is looked up by its unique id here, while find_component_at takes its place in the
    // body list.
    const c_scene_vehicle_body* body = entry->group->find_body_by_id(body_unique_id);
    return body != nullptr ? body->find_component_at_voxel({x, y, z}) : nullptr;
}

c_scene_vehicle_component_base* c_vehicle_local_container::find_component_at(uint32_t vehicle_id,
                                                                             uint32_t body_index,
                                                                             const mm_vec3_s32& voxel_position) const
{
    const c_scene_vehicle_body* body = get_body(vehicle_id, body_index);
    return body != nullptr ? body->find_component_at_voxel(voxel_position) : nullptr;
}

bool c_vehicle_local_container::get_body_transform(uint32_t vehicle_id, uint32_t body_index, mm_mat4_f64& out) const
{
    for (const c_vehicle_local_container_entry* entry : entries)
    {
        // The state is tested before the bodies, so the group of a loading vehicle is never read
        // from this thread.
        if (entry->vehicle_id != vehicle_id || entry->state != c_vehicle_local_container_entry::state_spawned ||
            body_index >= entry->group->bodies.size())
            continue;
        const c_scene_vehicle_body* body = entry->group->bodies.get(body_index);
        if (body->physics_object == nullptr)
            continue;
        // The pose comes from the physics object, not from the group; `out` is written only when
        // true is returned.
        out = body->physics_object->get_transform();
        return true;
    }
    return false;
}

bool c_vehicle_local_container::get_vehicle_transform(uint32_t vehicle_id, mm_mat4_f64& out) const
{
    for (const c_vehicle_local_container_entry* entry : entries)
        if (entry->vehicle_id == vehicle_id && entry->is_spawned())
        {
            out = entry->group->transform;
            return true;
        }
    return false;
}

bool c_vehicle_local_container::get_vehicle_bounds(uint32_t vehicle_id, mm_aabb_f64& out) const
{
    for (const c_vehicle_local_container_entry* entry : entries)
        if (entry->vehicle_id == vehicle_id && entry->is_spawned())
        {
            entry->group->get_bounds(out);
            return true;
        }
    return false;
}

// With three bodies the indices 0 to 2 are valid and 3 gives null, as does a vehicle that is not
// spawned.
c_scene_vehicle_body* c_vehicle_local_container::get_body(uint32_t vehicle_id, uint32_t body_index) const
{
    for (const c_vehicle_local_container_entry* entry : entries)
        if (entry->vehicle_id == vehicle_id && entry->state == c_vehicle_local_container_entry::state_spawned &&
            body_index < entry->group->bodies.size())
            return entry->group->bodies.get(body_index);
    return nullptr;
}

c_scene_vehicle_group* c_vehicle_local_container::get_vehicle(uint32_t vehicle_id) const
{
    // A loading vehicle's group is its load task's, on a worker thread, until the load is done.
    const c_vehicle_local_container_entry* entry = find_entry(vehicle_id);
    // A created or requested vehicle is returned too, so a non-null result does not mean that it
    // is in the world.
    return entry != nullptr && entry->state != c_vehicle_local_container_entry::state_loading ? entry->group.get()
                                                                                             : nullptr;
}

// Adds to `out` without clearing it, unlike get_vehicle_ids. The trails stay the bodies' own, and
// bodies without one are skipped.
void c_vehicle_local_container::collect_foam_trails(mm_queue<c_vehicle_world_foam*>& out) const
{
    for (const c_vehicle_local_container_entry* entry : entries)
    {
        if (entry->state == c_vehicle_local_container_entry::state_loading || entry->group == nullptr)
            continue;
        for (c_scene_vehicle_body* body : entry->group->bodies)
            if (body->foam_trail != nullptr)
                out.push_back(body->foam_trail);
    }
}
