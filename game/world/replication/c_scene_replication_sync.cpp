/*
 * Brings waking clusters of objects and vehicles into the world, takes sleeping ones out, and
 * tells the peers about the changes. c_scene::sync_world_with_peers drives this in a fixed order:
 * waking clusters, sleeping clusters, map zones, vehicle records, live objects, then the purge.
 * Earlier steps mark what must go, through despawn_pending, mark_destroy or the released count,
 * and later steps of the same call remove it. Lists kept on each peer, such as its map zones and
 * map vehicles, decide whether that peer gets an add, an update or nothing.
 */
#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/scene/c_scene.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_bytes.h"
#include "game/world/replication/scene_replication_peers.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/scene/vehicle_load_warnings.h"

namespace
{

constexpr uint16_t despawn_peer_none = 0xFFFF;

// The record's rotation as the map shows it.
mm_quat rotation_of(const mm_mat4_f64& transform)
{
    mm_mat3 rotation;
    // Copies the 3 by 3 rotation part and leaves out the translation, so m[6] of the transform
    // goes to m[5] of the rotation.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            rotation.m[c * 3 + r] = float(transform.m[c * 4 + r]);
    mm_quat q;
    math_quat_from_mat3(q, rotation);
    return q;
}

// Woken vehicles are built only once every streamed tile has its ground.
bool all_tiles_loaded(const c_world_tile_layout& layout)
{
    // One tile in either loading state holds back every waking cluster, while sleeping clusters
    // and removals go on. An empty layout counts as loaded.
    for (const c_pseudo_data_tile* record : layout.all_cells)
        if (record->state == tile_loading || record->state == tile_client_loading)
            return false;
    return true;
}

} // namespace

dynamic_object_world_lists c_scene::object_world_lists(const scene_replication_context& context)
{
    dynamic_object_world_lists lists;
    lists.resources = context.resources;
    lists.radios = &radios;
    return lists;
}

// Callers run this before the group is removed, since the selections are plain pointers that would
// otherwise point at a group that is gone.
void c_scene::null_selected_vehicle(const scene_replication_context& context, const c_scene_vehicle_group* group)
{
    for (c_scene_vehicle_group** selected : context.selected_vehicles)
        if (selected != nullptr && group != nullptr && *selected == group)
            *selected = nullptr;
}

// Takes a vehicle out of the world but keeps its record. Peers are told first, then the state is
// saved while the group still exists, and only then is the entry removed. A discarded vehicle is
// also flagged so that its record goes too.
void c_scene::unload_vehicle(const scene_replication_context& context, c_vehicle_spawn_record& record)
{
    const uint32_t id = record.id;
    scene_for_each_peer_events(context.peers, true, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        events.push_remove_vehicle(id);
        peer.remove_sent_vehicle_state(id);
    });
    c_vehicle_local_container_entry* entry = record.entry != nullptr ? record.entry : vehicles.find_entry(id);
    if (entry != nullptr && entry->group != nullptr)
    {
        if (context.files != nullptr)
        {
            // Saved only for a vehicle that is kept, is past its first spawn and has no load task
            // left. bring_vehicle_alive releases that task once the vehicle is up, and reads this
            // file back on the next wake.
            if (!record.is_discard && !record.is_first_spawn && entry->load_task == nullptr)
            {
                vehicle_serialise_context state;
                state.definition_library = &components;
                state.physics_scene = &physics;
                state.flags = vehicle_serialise_context::flag_physics_state | vehicle_serialise_context::flag_runtime_state;
                mm_document document(mm_document_xml, 1);
                entry->group->serialise_state(state, document, document.archive);
                mm_string text;
                document.to_string(text, true);
                user_file_write(*context.files, vehicle_state_file_path(id), text);
            }
            else
            {
                user_file_delete(*context.files, vehicle_state_file_path(id), false);
            }
        }
        null_selected_vehicle(context, entry->group.get());
    }
    if (entry != nullptr)
    {
        entry->state = c_vehicle_local_container_entry::state_removing;
        vehicle_remove_from_world_args remove = remove_from_world_args();
        remove.resources = context.resources;
        vehicles.remove_vehicle(id, remove);
    }
    record.state = 0;
    record.entry = nullptr;
    playlist_scripts.queue_callback(c_playlist_script_manager::deferred_callback::vehicle_unload, id);
    if (record.is_discard)
    {
        if (scripts != nullptr)
            scripts->dispatch_on_vehicle_despawn(id, despawn_peer_none);
        // update_map_vehicle_or_remove acts on this later in the same sync_world_with_peers call
        // and removes the record.
        record.despawn_pending = true;
    }
}

// Returns true once the cluster is dealt with and may leave the waking list. Nothing comes alive
// until every loading vehicle has finished, so objects and vehicles appear together; until then
// each call only polls the load tasks.
bool c_scene::complete_waking_cluster(const scene_replication_context& context, sleep_cluster& cluster)
{
    bool ready = true;
    for (c_vehicle_spawn_record* record : cluster.vehicles)
    {
        c_vehicle_local_container_entry* entry = record->entry;
        if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_loading)
            continue;
        if (entry->load_task != nullptr && entry->load_task->is_finished())
            entry->state = c_vehicle_local_container_entry::state_waiting;
        else
            ready = false;
    }
    if (!ready)
        return false;

    const dynamic_object_instantiation_context objects =
        object_instantiation_context(context.files, context.resources, context.object_events);
    for (dynamic_object_data* record : cluster.objects)
    {
        dynamic_objects.make_live(record, objects);
        playlist_scripts.queue_callback(c_playlist_script_manager::deferred_callback::object_load, record->id);
        scene_for_each_peer_events(context.peers, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
            events.push_add_object(record->id, dynamic_object_write_bytes(*record));
        });
    }
    for (c_vehicle_spawn_record* record : cluster.vehicles)
    {
        c_vehicle_local_container_entry* entry = record->entry;
        if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_waiting)
            continue;
        // A failed load does not hold up the cluster. The peers get no removal event here, since
        // the add event is sent from bring_vehicle_alive, which this vehicle skips.
        if (entry->group == nullptr || entry->group->load_failed)
        {
            // Gone for good: the map pass removes the record and its files.
            if (scripts != nullptr)
                scripts->dispatch_on_vehicle_despawn(record->id, despawn_peer_none);
            vehicle_remove_from_world_args remove = remove_from_world_args();
            remove.resources = context.resources;
            vehicles.remove_vehicle(record->id, remove);
            record->entry = nullptr;
            record->state = 0;
            record->despawn_pending = true;
            continue;
        }
        bring_vehicle_alive(context, *record);
    }
    return true;
}

// The caller must pass a record with a linked entry, a group and a load task. The vehicle is built
// into the world, given its saved state, placed, filled on a first spawn and then announced. The
// peers come last so that the add event carries the final transform.
void c_scene::bring_vehicle_alive(const scene_replication_context& context, c_vehicle_spawn_record& record)
{
    c_vehicle_local_container_entry& entry = *record.entry;
    c_scene_vehicle_group& group = *entry.group;

    vehicle_add_to_world_args add = add_to_world_args();
    add.resources = context.resources;
    add.files = context.files;
    add.couplers = &vehicles.couplers;
    // Points into the load task, which must therefore live until add_to_world has returned.
    add.builds = &entry.load_task->builds;
    add.is_first_spawn = entry.is_first_spawn != 0;
    group.add_to_world(add);

    vehicle_serialise_context state;
    state.definition_library = &components;
    state.physics_scene = &physics;
    state.flags = vehicle_serialise_context::flag_physics_state | vehicle_serialise_context::flag_runtime_state;
    mm_string text;
    // A missing, empty or unparsable file leaves the vehicle as add_to_world built it.
    if (context.files != nullptr && user_file_read_text(*context.files, vehicle_state_file_path(record.id), text) &&
        !text.empty())
    {
        mm_document document(mm_document_xml, 0);
        if (document.from_string(text))
            group.serialise_state(state, document, document.archive);
    }

    // Where the record says, with whoever sits in it.
    const mm_mat4_f64 change = group.set_transform(physics, record.transform);
    // Occupants are moved by the same change as the vehicle. Otherwise they would stay behind
    // whenever the saved state and the record disagree on the place.
    for (c_scene_vehicle_body* body : group.bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            if (c_scene_vehicle_component_seat* seat = component->as_seat())
            {
                if (seat->seated_character != nullptr)
                    seat->seated_character->move_by_transform(&physics, change);
                if (seat->seated_creature != nullptr)
                    seat->seated_creature->move_by_transform(&physics, change);
            }
    if (context.resources != nullptr)
        ropes.activate_vehicle_ropes(*context.resources, physics, group);

    if (entry.is_first_spawn != 0)
        fill_first_spawn(context, entry);
    // Releasing the task also lets unload_vehicle save the state later, as it does so only when
    // load_task is null.
    entry.load_task.reset();
    entry.state = c_vehicle_local_container_entry::state_spawned;
    record.state = 2;
    playlist_scripts.queue_callback(c_playlist_script_manager::deferred_callback::vehicle_load, record.id);
    if (context.peers != nullptr)
        report_vehicle_load_warnings(*context.peers, &record);

    scene_for_each_peer_events(context.peers, true, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        events.push_add_vehicle(group.transform, entry.edit_grid_id, entry.custom_tooltip, entry.edit_grid_position,
                                record.id, uint32_t(entry.map_mode), record.is_static, entry.is_render_vehicle != 0,
                                entry.is_first_spawn != 0, entry.is_editable != 0, entry.is_invulnerable != 0);
        // An existing record is kept, so a peer does not get a second one for the same vehicle.
        // sync_one_state sends no deltas to a peer without this record.
        if (peer.find_sent_vehicle_state(record.id) == nullptr)
            peer.add_sent_vehicle_state(record.id);
        events.push_set_currency(career.currency, career.research_points);
    });
}

// Takes the whole cluster out in one go. Kept objects go back through register_object, while
// discarded ones are marked and counted in released, which makes the purge run in the same call.
void c_scene::complete_sleeping_cluster(const scene_replication_context& context, sleep_cluster& cluster,
                                        uint32_t& released)
{
    const dynamic_object_world_lists lists = object_world_lists(context);
    for (dynamic_object_data* record : cluster.objects)
    {
        const uint32_t id = record->id;
        scene_for_each_peer_events(context.peers, true,
                                   [&](c_network_peer&, c_server_to_client_event_list& events) { events.push_remove_object(id); });
        record->detach_live_objects(physics, lists, false);
        if (!record->is_discard)
        {
            dynamic_objects.register_object(record);
        }
        else
        {
            record->mark_destroy();
            ++released;
        }
        record->state = 0;
        playlist_scripts.queue_callback(c_playlist_script_manager::deferred_callback::object_unload, id);
    }
    for (c_vehicle_spawn_record* record : cluster.vehicles)
        unload_vehicle(context, *record);
}

void c_scene::sync_world_with_peers(const scene_replication_context& context)
{
    // Waking clusters whose vehicles have all loaded come alive, in order.
    if (all_tiles_loaded(tile_layout))
    {
        // The index moves on only when nothing was removed, because remove_at brings the next
        // cluster to the same place.
        for (uint32_t i = 0; i < view_ranges.waking_clusters.size();)
        {
            if (complete_waking_cluster(context, *view_ranges.waking_clusters.get(i)))
                view_ranges.waking_clusters.remove_at(i);
            else
                ++i;
        }
    }

    // Sleeping clusters leave the world.
    uint32_t released = 0;
    // A sleeping cluster is finished in a single call, so unlike the waking list this one is
    // emptied every time. It runs before the vehicle pass and the purge, so what it flags is
    // cleared up at once.
    while (!view_ranges.sleeping_clusters.empty())
    {
        complete_sleeping_cluster(context, *view_ranges.sleeping_clusters.get(0), released);
        view_ranges.sleeping_clusters.remove_at(0);
    }

    // The map's zones once a second.
    bool map_tick = false;
    if (++sleep_counters.map_tick_counter >= 60)
    {
        sleep_counters.map_tick_counter = 0;
        map_tick = true;
        update_map_zones(context);
    }

    // Map vehicles, and vehicles whose removal was asked for.
    for (uint32_t i = 0; i < vehicle_spawns.records.size();)
        if (!update_map_vehicle_or_remove(context, i, map_tick))
            ++i;

    // Objects asked to go, and icebergs, which are never kept.
    const dynamic_object_world_lists lists = object_world_lists(context);
    for (uint32_t i = 0; i < dynamic_objects.live_records.size();)
    {
        dynamic_object_data* record = dynamic_objects.live_records.get(i);
        if (!record->destroy_pending && record->type != dynamic_object_type_iceberg)
        {
            ++i;
            continue;
        }
        record->detach_live_objects(physics, lists, true);
        record->state = 0;
        const uint32_t id = record->id;
        scene_for_each_peer_events(context.peers, true,
                                   [&](c_network_peer&, c_server_to_client_event_list& events) { events.push_remove_object(id); });
        // Only the live list is cleared here. The record stays in records until the purge, which
        // the raised count triggers below.
        dynamic_objects.live_records.erase(i);
        ++released;
    }

    // The purge.
    if (released != 0 || sleep_counters.purge_objects != 0)
    {
        sleep_counters.purge_objects = 0;
        purge_removed_objects(context);
    }
}

// Tells each peer about zones that are new, moved, renamed or removed, using the records kept on
// the peer to avoid repeats. The position in the list serves as the zone id, so the list must not
// change during the first loop.
void c_scene::update_map_zones(const scene_replication_context& context)
{
    for (uint32_t i = 0; i < spawned_addon_components.size(); ++i)
    {
        c_spawned_addon_component& zone = *spawned_addon_components.get(i);
        if (!zone.show_zone_on_map)
            continue;
        if (zone.removed)
        {
            scene_for_each_peer_events(context.peers, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
                auto* event = new c_server_to_client_event_remove_map_addon_zone();
                event->zone_id = i;
                events.push(event);
                peer.remove_map_zone(i);
            });
            continue;
        }
        // The later test wins, so a zone with both tags gets 2, and one with neither keeps 0.
        uint32_t kind = 0;
        if (zone.has_tag("hospital"))
            kind = 1;
        if (zone.has_tag("type=cargo_terminal"))
            kind = 2;
        const mm_vec3_f64 position = math_mat4_f64_translation(zone.get_world_transform());
        scene_for_each_peer_events(context.peers, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
            // A null record means this peer has not been shown the zone. Otherwise the name and
            // the exact position must both match for the event to be skipped, so even a small move
            // is sent.
            network_map_zone_record* shown = peer.find_map_zone(i);
            if (shown != nullptr && shown->name == zone.display_name && shown->position.x == position.x &&
                shown->position.y == position.y && shown->position.z == position.z)
                return;
            auto* event = new c_server_to_client_event_update_map_addon_zone();
            event->position = position;
            event->text = zone.display_name;
            event->zone_id = i;
            event->value = kind;
            events.push(event);
            if (shown == nullptr)
            {
                shown = new network_map_zone_record;
                shown->zone_index = i;
                peer.map_zone_records.push_back_owned(shown);
            }
            shown->name = zone.display_name;
            shown->position = position;
        });
    }
    // Removed components go only now, after the loop above has used their positions as ids. Going
    // backwards, remove_at shifts only entries that were already looked at.
    for (uint32_t i = spawned_addon_components.size(); i-- > 0;)
        if (spawned_addon_components.get(i)->removed)
            spawned_addon_components.remove_at(i);
}

// Returns true when the record was removed, which tells the caller to look at the same index
// again. On false the record stays and the caller moves on.
bool c_scene::update_map_vehicle_or_remove(const scene_replication_context& context, uint32_t index, bool map_tick)
{
    c_vehicle_spawn_record& record = *vehicle_spawns.records.get(index);
    link_vehicle_entry(record);
    const bool alive = record.entry != nullptr && record.entry->is_spawned();
    // A requested removal waits while an entry exists that is not spawned, such as one still
    // loading, and goes ahead once the entry is spawned or gone. link_vehicle_entry runs first
    // because this test relies on the pointer.
    if (!record.despawn_pending || (record.entry != nullptr && !alive))
    {
        if (!record.on_map)
            return false;
        const mm_vec3_f64& position = math_mat4_f64_translation(record.transform);
        const mm_quat rotation = rotation_of(record.transform);
        scene_for_each_peer_events(context.peers, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
            // A peer that lacks the marker gets it on any call, while markers it already has are
            // refreshed only on the map tick, one call in sixty.
            if (!peer.has_map_vehicle(record.id))
            {
                auto* event = new c_server_to_client_event_add_map_vehicle();
                event->vehicle_id = record.id;
                event->position = position;
                event->rotation = rotation;
                event->value = record.is_mission ? 2 : 1;
                event->flag = record.is_editable;
                events.push(event);
                peer.map_vehicles.push_back(record.id);
            }
            else if (map_tick)
            {
                auto* event = new c_server_to_client_event_update_map_vehicle();
                event->vehicle_id = record.id;
                event->position = position;
                event->rotation = rotation;
                events.push(event);
            }
        });
        return false;
    }
    despawn_vehicle_record(context, index);
    return true;
}

void c_scene::despawn_vehicle_record(const scene_replication_context& context, uint32_t index)
{
    c_vehicle_spawn_record& record = *vehicle_spawns.records.get(index);
    const uint32_t id = record.id;
    c_vehicle_local_container_entry* entry = record.entry;
    const bool alive = entry != nullptr && entry->is_spawned();
    if (entry != nullptr)
        null_selected_vehicle(context, entry->group.get());

    scene_for_each_peer_events(context.peers, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        if (!peer.has_map_vehicle(id))
            return;
        auto* event = new c_server_to_client_event_remove_map_vehicle();
        event->vehicle_id = id;
        events.push(event);
        peer.remove_map_vehicle(id);
    });
    // A vehicle that never spawned was not announced by bring_vehicle_alive, and one that went
    // through unload_vehicle has already been taken back from the peers, so neither needs the
    // event.
    if (alive)
        scene_for_each_peer_events(context.peers, true, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
            events.push_remove_vehicle(id);
            peer.remove_sent_vehicle_state(id);
        });
    for (uint32_t i = spawned_addon_components.size(); i-- > 0;)
        if (spawned_addon_components.get(i)->vehicle_parent_id == id)
            spawned_addon_components.remove_at(i);
    if (context.resources != nullptr)
        ropes.remove_vehicle_ropes(*context.resources, physics, id);
    if (context.files != nullptr)
    {
        const mm_string file = vehicle_save_file_path(id);
        mm_string compressed = file;
        // The save can lie under its own path or under that path with .bin added, so both are
        // deleted along with the state file.
        compressed.append(mm_string(".bin"));
        user_file_delete(*context.files, file, false);
        user_file_delete(*context.files, compressed, false);
        user_file_delete(*context.files, vehicle_state_file_path(id), false);
    }
    if (entry != nullptr)
    {
        vehicle_remove_from_world_args remove = remove_from_world_args();
        remove.resources = context.resources;
        vehicles.remove_vehicle(id, remove);
    }
    // Comes last because record refers to an element of this list and must not be used afterwards.
    vehicle_spawns.records.remove_at(index);
}

// Removes records that are marked for destruction, are icebergs, or are discarded with state 0.
// Each one is first taken out of the clusters and object lists that point at it; a waking cluster
// that kept the pointer would later try to make a removed record live.
void c_scene::purge_removed_objects(const scene_replication_context& context)
{
    for (uint32_t i = 0; i < dynamic_objects.records.size();)
    {
        dynamic_object_data* record = dynamic_objects.records.get(i);
        if (!record->destroy_pending && record->type != dynamic_object_type_iceberg &&
            !(record->state == 0 && record->is_discard))
        {
            ++i;
            continue;
        }
        for (sleep_cluster* cluster : view_ranges.waking_clusters)
            cluster->objects.remove_value(record);
        for (sleep_cluster* cluster : view_ranges.sleeping_clusters)
            cluster->objects.remove_value(record);
        // State 4 marks a record held in live_records; one in another state is taken out through
        // unregister_object.
        if (record->state == 4)
            dynamic_objects.live_records.remove_value(record);
        else
            dynamic_objects.unregister_object(record);
        if (record->instance != nullptr)
            record->detach_live_objects(physics, object_world_lists(context), true);
        dynamic_objects.records.remove_at(i);
    }
}
