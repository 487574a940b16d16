/*
 * Decides which dynamic objects and vehicles are live and which sleep, by their distance to the
 * players and to no-sleep vehicles. update_replication drives it: unload requests first, then a
 * periodic sleep pass, then syncing with the peers and copying live vehicles into their records.
 * The sleep pass finds records that should change, gathers touching neighbours into clusters so
 * that they change together, and leaves the clusters in view_ranges. Record and entry states are
 * set as soon as a record joins a cluster, which keeps it from being picked twice.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/c_network_peer.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/scene/c_scene.h"
#include "game/world/replication/scene_replication_peers.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

double distance_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x;
    const double y = a.y - b.y;
    const double z = a.z - b.z;
    return x * x + y * y + z * z;
}

// The half extent reaches out to each side, so the cube's edge is twice as long.
mm_aabb_f64 cube_around(const mm_vec3_f64& centre, double half)
{
    return {{centre.x - half, centre.y - half, centre.z - half}, {centre.x + half, centre.y + half, centre.z + half}};
}

bool box_contains(const mm_aabb_f64& box, const mm_vec3_f64& point)
{
    return point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y && point.y <= box.max.y &&
           point.z >= box.min.z && point.z <= box.max.z;
}

// Player characters stay awake wherever they are.
bool may_sleep(const dynamic_object_data& record)
{
    return !(record.type == dynamic_object_type_character && record.char_type == 0);
}

// The hysteresis: asleep beyond the sleep radius and a tenth beyond where it woke (on the
// squares), or beyond the forced radius whatever it woke at.
bool should_sleep(const scene_view_ranges& ranges, float distance_squared, float wake_distance_squared)
{
    // The factor keeps a record near the border from flipping back and forth. One that woke at a
    // squared distance of 10000 must pass 11000, about 105 m against 100 m, as well as the sleep
    // radius.
    return (distance_squared > ranges.sleep_radius.distance_squared &&
            distance_squared > 1.1f * wake_distance_squared) ||
           distance_squared > ranges.force_sleep_radius.distance_squared;
}

const mm_vec3_f64& record_position(const dynamic_object_data& record)
{
    return math_mat4_f64_translation(record.transform);
}

} // namespace

// Inside out on purpose: the first member grown into it replaces all six bounds, and until then it
// overlaps nothing.
mm_aabb_f64 scene_sleep_cluster::empty_box()
{
    const double big = std::numeric_limits<double>::max();
    return {{big, big, big}, {-big, -big, -big}};
}

// The margin is added around each member, so a neighbour that is merely close counts as touching.
// Between two clusters both margins add up.
void scene_sleep_cluster::grow(const mm_aabb_f64& member)
{
    const double m = margin;
    box.min = {std::min(box.min.x, member.min.x - m), std::min(box.min.y, member.min.y - m),
               std::min(box.min.z, member.min.z - m)};
    box.max = {std::max(box.max.x, member.max.x + m), std::max(box.max.y, member.max.y + m),
               std::max(box.max.z, member.max.z + m)};
}

void scene_sleep_cluster::add_object(dynamic_object_data* record)
{
    // The cluster only points at the record and doesn't own it.
    objects.push_back(record);
    mm_aabb_f64 bounds;
    record->get_world_bounds(bounds);
    grow(bounds);
}

// The bounds come from the record, not from the live vehicle, so a caller putting a live vehicle
// to sleep has to update its record first. Ropes count as part of the vehicle, which draws what
// hangs on them into the same cluster.
void scene_sleep_cluster::add_vehicle(c_vehicle_spawn_record* record, const c_scene_ropes& ropes)
{
    vehicles.push_back(record);
    mm_aabb_f64 bounds;
    record->get_world_bounds(bounds);
    mm_aabb_f64 rope_box;
    if (ropes.get_vehicle_rope_bounds(record->id, rope_box))
    {
        bounds.min = {std::min(bounds.min.x, rope_box.min.x), std::min(bounds.min.y, rope_box.min.y),
                      std::min(bounds.min.z, rope_box.min.z)};
        bounds.max = {std::max(bounds.max.x, rope_box.max.x), std::max(bounds.max.y, rope_box.max.y),
                      std::max(bounds.max.z, rope_box.max.z)};
    }
    grow(bounds);
}

bool scene_boxes_overlap(const mm_aabb_f64& a, const mm_aabb_f64& b)
{
    // Boxes that just touch overlap: an edge ending at 5 meets one starting at 5.
    return !(a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y ||
             a.max.z < b.min.z || b.max.z < a.min.z);
}

bool scene_entry_is_no_sleep_observer(const c_vehicle_local_container_entry& entry)
{
    // The group is looked at only once the entry is known to be spawned; swapping the tests could
    // read a group that isn't there.
    return entry.is_spawned() && (entry.is_no_sleep != 0 || entry.group->no_sleep);
}

void c_scene::update_replication(const scene_replication_context& context)
{
    serve_unload_requests(context);

    // The tick that finds 0 runs the pass and sets 60, and the next 60 ticks count down, so a pass
    // comes every 61 ticks.
    if (sleep_counters.sleep_pass_countdown == 0)
    {
        sleep_counters.sleep_pass_countdown = 60;
        // New clusters are collected apart from those in view_ranges, so growing works on this
        // pass's changes only.
        mm_queue_owned<sleep_cluster> waking;
        mm_queue_owned<sleep_cluster> sleeping;
        find_sleep_changes(context, waking, sleeping);
        if (!waking.empty() || !sleeping.empty())
        {
            grow_sleep_clusters(context, waking, sleeping);
            // Taking from the front until the list is empty hands over ownership and keeps the
            // order.
            while (!waking.empty())
                view_ranges.waking_clusters.push_back_owned(waking.take_at(0));
            while (!sleeping.empty())
                view_ranges.sleeping_clusters.push_back_owned(sleeping.take_at(0));
            // A new cluster may touch one left from an earlier pass, so merging runs over the
            // whole lists.
            merge_sleep_clusters(view_ranges.waking_clusters);
            merge_sleep_clusters(view_ranges.sleeping_clusters);
        }
    }
    else
    {
        --sleep_counters.sleep_pass_countdown;
    }

    sync_world_with_peers(context);
    if (network_session_is_open())
        sync_one_state(context);

    // The live vehicles' places and flags into their records, every host tick, so that a
    // save and the next wake find them where they are. Last, so that a record a script moved
    // for a teleport (an unload request) was served before.
    vehicle_spawns.update_from_container(vehicles);
}

float c_scene::nearest_observer_distance_squared(const scene_replication_context& context,
                                                 const mm_vec3_f64& point) const
{
    // Starts at the largest float, which is also the answer when there is no observer. That lies
    // beyond any ordinary radius, so with nobody around records may go to sleep.
    double nearest = std::numeric_limits<float>::max();
    if (context.peers != nullptr)
        for (const c_network_peer* peer : *context.peers)
            if (peer->character != nullptr)
                nearest = std::min(nearest, distance_squared(peer->position, point));
    for (const c_vehicle_local_container_entry* entry : vehicles.entries)
        if (scene_entry_is_no_sleep_observer(*entry))
            nearest = std::min(nearest, distance_squared(math_mat4_f64_translation(entry->group->transform), point));
    // The distance is capped before it is narrowed, since a larger double has no float to become.
    return float(std::min(nearest, double(std::numeric_limits<float>::max())));
}

void c_scene::serve_unload_requests(const scene_replication_context& context)
{
    // Requests are collected before any is served, so the walk over the entries is finished when
    // unload_vehicle starts to change things.
    mm_queue<c_vehicle_local_container_entry*> requested;
    for (c_vehicle_local_container_entry* entry : vehicles.entries)
        if (entry->state == c_vehicle_local_container_entry::state_spawned && entry->unload_request != 0)
            requested.push_back(entry);
    for (c_vehicle_local_container_entry* entry : requested)
    {
        c_vehicle_spawn_record* record = vehicle_spawns.find(entry->vehicle_id);
        if (record == nullptr)
        {
            // Nothing in the world names the vehicle any more: it only leaves.
            entry->unload_request = 0;
            continue;
        }
        // The record may not know its live entry yet, so the link is made before unloading.
        record->entry = entry;
        unload_vehicle(context, *record);
    }
}

// Returns the live entry, or null for a vehicle that is not in the container. The sleep pass uses
// it as the test for being asleep, and it also stores the entry and state 2 in the record when it
// finds one.
c_vehicle_local_container_entry* c_scene::link_vehicle_entry(c_vehicle_spawn_record& record)
{
    // A vehicle put into the container by a spawn elsewhere is live already.
    if (record.entry == nullptr)
    {
        record.entry = vehicles.find_entry(record.id);
        if (record.entry != nullptr)
            record.state = 2;
    }
    return record.entry;
}

// State 0 is what the wake searches look for. Leaving it here means a record found again, through
// another observer or cluster, is passed over.
void c_scene::wake_object_record(dynamic_object_data& record, float distance_squared)
{
    record.state = 1;
    record.wake_distance_squared = distance_squared;
    dynamic_objects.unregister_object(&record);
}

// Starts loading a sleeping vehicle from its save file. Each way to fail comes before the entry is
// created and the record changed, so after a false return the vehicle still sleeps and a later
// pass can try again.
bool c_scene::wake_vehicle_record(const scene_replication_context& context, c_vehicle_spawn_record& record,
                                  float distance_squared)
{
    if (context.files == nullptr)
        return false;
    mm_string text;
    if (!user_file_read_compressed(*context.files, vehicle_save_file_path(record.id), text) || text.empty())
        return false;
    // The loader takes a compressed buffer while the file was read as plain text, so the text is
    // packed again.
    mm_byte_buffer plain;
    plain.resize(text.length);
    std::memcpy(plain.data, text.c_str(), text.length);
    mm_byte_buffer compressed;
    if (!buffer_compress(plain, compressed))
        return false;

    // Off the map gives 0, a mission vehicle on the map 2 and any other on the map 1. The mission
    // flag has no effect while on_map is false.
    const int32_t map_mode = !record.on_map ? 0 : record.is_mission ? 2 : 1;
    c_vehicle_local_container_entry* entry = vehicles.create_entry(
        record.id, record.transform, record.edit_grid_id, record.edit_grid_position, record.is_static, map_mode,
        record.is_render_vehicle, record.is_first_spawn, record.custom_tooltip, record.is_editable,
        record.is_invulnerable);
    entry->is_no_sleep = record.is_no_sleep ? 1 : 0;
    // The cell is known at once, so grow_sleep_clusters can use it without waiting for the load.
    world_to_tile_cell(math_mat4_f64_translation(record.transform), entry->stream_cell_x, entry->stream_cell_z);
    // should_sleep later measures from this distance.
    record.wake_distance_squared = distance_squared;

    vehicle_load_args load;
    load.scene = &physics;
    load.library = &components;
    load.game_data = &career;
    load.is_first_spawn = record.is_first_spawn;
    load.player_created = record.player_created;
    // Left empty: the vehicle is rebuilt from its save file alone.
    mm_byte_buffer no_state;
    vehicles.start_load_task(record.id, compressed, no_state, load);

    // Cleared only after the entry and the load arguments have taken the value, so that later
    // wakes don't count as a first spawn.
    record.is_first_spawn = false;
    record.state = 2;
    record.entry = entry;
    return true;
}

// Starts one cluster for each record that changes on its own account: objects that wake, vehicles
// that wake, objects that fall asleep, then vehicles that fall asleep. Neighbours are left to
// grow_sleep_clusters. The changed state marks each record at once, so later steps don't take it
// again.
void c_scene::find_sleep_changes(const scene_replication_context& context, mm_queue_owned<sleep_cluster>& waking,
                                 mm_queue_owned<sleep_cluster>& sleeping)
{
    const scene_view_ranges& ranges = view_ranges;

    // Sleeping objects near each observer wake, each in a cluster of its own.
    auto wake_objects_around = [&](const mm_vec3_f64& centre) {
        mm_queue<mm_aabb_octree_item*> found;
        dynamic_objects.spatial_index.query_box(found, cube_around(centre, ranges.wake_radius.distance));
        for (mm_aabb_octree_item* item : found)
        {
            dynamic_object_data* record = mm_aabb_octree<dynamic_object_store::spatial_payload>::payload_of(item)->record;
            if (record == nullptr || record->state != 0)
                continue;
            const float d = float(distance_squared(record_position(*record), centre));
            // The query returns what lies in a cube, whose corners reach further than the radius:
            // with a radius of 100 a corner is about 173 away. This test cuts it down to the
            // sphere.
            if (!(d < ranges.wake_radius.distance_squared))
                continue;
            wake_object_record(*record, d);
            auto* cluster = new sleep_cluster;
            cluster->add_object(record);
            waking.push_back_owned(cluster);
        }
    };
    // A peer without a character has no place in the world yet and wakes nothing.
    if (context.peers != nullptr)
        for (const c_network_peer* peer : *context.peers)
            if (peer->character != nullptr)
                wake_objects_around(peer->position);
    for (const c_vehicle_local_container_entry* entry : vehicles.entries)
        if (scene_entry_is_no_sleep_observer(*entry))
            wake_objects_around(math_mat4_f64_translation(entry->group->transform));

    // Sleeping vehicles near an observer, and every no-sleep one.
    for (c_vehicle_spawn_record* record : vehicle_spawns.records)
    {
        // Vehicles already in the container are live, and one about to despawn isn't worth waking.
        // The call also links entries made by spawns elsewhere.
        if (link_vehicle_entry(*record) != nullptr || record->despawn_pending)
            continue;
        const float d = nearest_observer_distance_squared(context, math_mat4_f64_translation(record->transform));
        // A no-sleep vehicle wakes at any distance.
        if (!(d < ranges.wake_radius.distance_squared) && !record->is_no_sleep)
            continue;
        // A failed load leaves no cluster behind.
        if (!wake_vehicle_record(context, *record, d))
            continue;
        auto* cluster = new sleep_cluster;
        cluster->add_vehicle(record, ropes);
        waking.push_back_owned(cluster);
    }

    // Live objects far from every observer.
    mm_queue<dynamic_object_data*> live;
    // Walks a copy, because records are taken out of live_records inside the loop below.
    for (dynamic_object_data* record : dynamic_objects.live_records)
        live.push_back(record);
    for (dynamic_object_data* record : live)
    {
        if (!may_sleep(*record))
            continue;
        const float d = nearest_observer_distance_squared(context, record_position(*record));
        if (!should_sleep(ranges, d, record->wake_distance_squared))
            continue;
        // Marked and taken out of the live list together, so growing the clusters doesn't meet
        // this object again.
        record->state = 3;
        dynamic_objects.live_records.remove_value(record);
        auto* cluster = new sleep_cluster;
        cluster->add_object(record);
        sleeping.push_back_owned(cluster);
    }

    // Live vehicles far from every observer.
    for (c_vehicle_local_container_entry* entry : vehicles.entries)
    {
        // No-sleep vehicles are observers themselves and stay live, whether the flag is on the
        // entry or on the group. An entry still without a group has no place to measure from.
        if (entry->state != c_vehicle_local_container_entry::state_spawned || entry->is_no_sleep != 0 ||
            entry->group == nullptr || entry->group->no_sleep)
            continue;
        c_vehicle_spawn_record* record = vehicle_spawns.find(entry->vehicle_id);
        if (record == nullptr)
            continue;
        const float d = nearest_observer_distance_squared(context, math_mat4_f64_translation(entry->group->transform));
        if (!should_sleep(ranges, d, record->wake_distance_squared))
            continue;
        // Both the unload requests and the growth step ask for the spawned state, so this takes
        // the entry out of their reach.
        entry->state = c_vehicle_local_container_entry::state_sleeping;
        record->entry = entry;
        // Must come before add_vehicle, which measures the record's bounds.
        vehicle_spawns.update_record_from_vehicle(*record, *entry->group);
        auto* cluster = new sleep_cluster;
        cluster->add_vehicle(record, ropes);
        sleeping.push_back_owned(cluster);
    }
}

// Spreads each change to what touches it, so that stacked, parked or roped things wake and sleep
// together. Waking stays within the observers' surroundings. Sleeping spreads regardless of
// distance, and the last step takes back the members that are still near enough to stay live.
void c_scene::grow_sleep_clusters(const scene_replication_context& context, mm_queue_owned<sleep_cluster>& waking,
                                  mm_queue_owned<sleep_cluster>& sleeping)
{
    const scene_view_ranges& ranges = view_ranges;
    const double force = ranges.force_sleep_radius.distance;

    // Around every peer's tile and every live no-sleep vehicle's tile.
    mm_queue<mm_aabb_f64> observer_boxes;
    // Centred on the peer's tile rather than its position, at 1000 m a tile: tile 3, -2 gives a
    // cube around x = 3000, z = -2000. Peers without a character count here too.
    if (context.peers != nullptr)
        for (const c_network_peer* peer : *context.peers)
            observer_boxes.push_back(cube_around({peer->tile_x * 1000.0, 0.0, peer->tile_z * 1000.0}, force));
    for (const c_vehicle_local_container_entry* entry : vehicles.entries)
        if (scene_entry_is_no_sleep_observer(*entry))
            observer_boxes.push_back(
                cube_around({entry->stream_cell_x * 1000.0, 0.0, entry->stream_cell_z * 1000.0}, force));

    for (sleep_cluster* cluster : waking)
    {
        // Each member added enlarges the box, which may then touch more, so the search repeats
        // until a round adds nothing. If A touches B and B touches C, A brings in C in this way.
        for (bool added = true; added;)
        {
            added = false;
            for (const mm_aabb_f64& observer : observer_boxes)
            {
                mm_queue<mm_aabb_octree_item*> found;
                // Searching only around the observers keeps a long chain of touching objects from
                // waking far beyond them.
                dynamic_objects.spatial_index.query_box(found, observer);
                for (mm_aabb_octree_item* item : found)
                {
                    dynamic_object_data* record =
                        mm_aabb_octree<dynamic_object_store::spatial_payload>::payload_of(item)->record;
                    // Observer boxes can overlap and return the same object twice; the second time
                    // its state is no longer 0.
                    if (record == nullptr || record->state != 0)
                        continue;
                    mm_aabb_f64 bounds;
                    record->get_world_bounds(bounds);
                    if (!scene_boxes_overlap(bounds, cluster->box))
                        continue;
                    // A neighbour may lie outside the wake radius. Its real distance is stored, so
                    // the sleep test starts from where it woke and doesn't send it straight back.
                    wake_object_record(*record, nearest_observer_distance_squared(context, record_position(*record)));
                    cluster->add_object(record);
                    added = true;
                }
            }
            for (c_vehicle_spawn_record* record : vehicle_spawns.records)
            {
                if (link_vehicle_entry(*record) != nullptr || record->despawn_pending)
                    continue;
                const mm_vec3_f64& position = math_mat4_f64_translation(record->transform);
                bool near = false;
                // A vehicle counts as near by its position alone, while touching the cluster is
                // judged by its whole bounds.
                for (const mm_aabb_f64& observer : observer_boxes)
                    near = near || box_contains(observer, position);
                mm_aabb_f64 bounds;
                record->get_world_bounds(bounds);
                if (!near || !scene_boxes_overlap(bounds, cluster->box))
                    continue;
                // A failed wake leaves added as it was, so a vehicle that can't be loaded doesn't
                // keep the loop running.
                if (!wake_vehicle_record(context, *record, nearest_observer_distance_squared(context, position)))
                    continue;
                cluster->add_vehicle(record, ropes);
                added = true;
            }
        }
    }

    for (sleep_cluster* cluster : sleeping)
    {
        for (bool added = true; added;)
        {
            added = false;
            for (uint32_t i = 0; i < dynamic_objects.live_records.size();)
            {
                dynamic_object_data* record = dynamic_objects.live_records.get(i);
                mm_aabb_f64 bounds;
                record->get_world_bounds(bounds);
                // Player characters stay live even when everything around them goes to sleep.
                if (!may_sleep(*record) || !scene_boxes_overlap(bounds, cluster->box))
                {
                    ++i;
                    continue;
                }
                record->state = 3;
                // The next record moves into slot i, so the index stays put.
                dynamic_objects.live_records.erase(i);
                cluster->add_object(record);
                added = true;
            }
            for (c_vehicle_local_container_entry* entry : vehicles.entries)
            {
                if (entry->state != c_vehicle_local_container_entry::state_spawned || entry->is_no_sleep != 0 ||
                    entry->group == nullptr || entry->group->no_sleep || entry->group->bodies.empty())
                    continue;
                c_vehicle_spawn_record* record = vehicle_spawns.find(entry->vehicle_id);
                if (record == nullptr)
                    continue;
                mm_aabb_f64 local;
                // The live group's own bounds, turned into world space, decide the touch here. The
                // record is brought up to date only once the vehicle joins.
                entry->group->get_bounds(local);
                if (!scene_boxes_overlap(math_aabb_f64_transform(entry->group->transform, local), cluster->box))
                    continue;
                entry->state = c_vehicle_local_container_entry::state_sleeping;
                record->entry = entry;
                vehicle_spawns.update_record_from_vehicle(*record, *entry->group);
                cluster->add_vehicle(record, ropes);
                added = true;
            }
        }
    }

    // A cluster that an observer comes near is cancelled: what woke far enough stays live.
    for (uint32_t c = 0; c < sleeping.size();)
    {
        sleep_cluster* cluster = sleeping.get(c);
        bool near = false;
        // Tests the whole cluster box against the observer's wake cube, so one member near an
        // observer is enough to have all members looked at again.
        auto test = [&](const mm_vec3_f64& point) {
            near = near || scene_boxes_overlap(cube_around(point, ranges.wake_radius.distance), cluster->box);
        };
        if (context.peers != nullptr)
            for (const c_network_peer* peer : *context.peers)
                if (peer->character != nullptr)
                    test(peer->position);
        for (const c_vehicle_local_container_entry* entry : vehicles.entries)
            if (scene_entry_is_no_sleep_observer(*entry))
                test(math_mat4_f64_translation(entry->group->transform));
        if (near)
        {
            const float limit = ranges.force_sleep_radius.distance_squared;
            for (uint32_t i = 0; i < cluster->objects.size();)
            {
                dynamic_object_data* record = cluster->objects.get(i);
                const float d = nearest_observer_distance_squared(context, record_position(*record));
                // Measures each member afresh and keeps it live if a tenth more still lies under
                // the forced limit. With a limit of 40000, a member at 10000 gets 11000 and stays
                // live, while one at 38000 would get 41800, is capped to 40000 and goes on to
                // sleep.
                record->wake_distance_squared = std::min(limit, 1.1f * d);
                if (!(record->wake_distance_squared < limit))
                {
                    ++i;
                    continue;
                }
                // Undoes the removal made when the object joined: it returns to the live list and
                // leaves the cluster, so it belongs to one of them at a time.
                record->state = 4;
                dynamic_objects.live_records.push_back(record);
                cluster->objects.erase(i);
            }
            for (uint32_t i = 0; i < cluster->vehicles.size();)
            {
                c_vehicle_spawn_record* record = cluster->vehicles.get(i);
                const float d = nearest_observer_distance_squared(context, math_mat4_f64_translation(record->transform));
                record->wake_distance_squared = std::min(limit, 1.1f * d);
                // Without an entry there is no live vehicle to give back, so the record stays in
                // the cluster.
                if (!(record->wake_distance_squared < limit) || record->entry == nullptr)
                {
                    ++i;
                    continue;
                }
                // Makes the entry count as live again for the next pass and for unload requests.
                record->entry->state = c_vehicle_local_container_entry::state_spawned;
                cluster->vehicles.erase(i);
            }
        }
        // Members beyond the limit keep their cluster going. An emptied one is dropped, and the
        // next takes its index.
        if (cluster->empty())
            sleeping.remove_at(c);
        else
            ++c;
    }
}

// Joins clusters whose boxes overlap until no two in the list do, so things that touch are handled
// as one. Lists of none or one come out unchanged.
void c_scene::merge_sleep_clusters(mm_queue_owned<sleep_cluster>& clusters)
{
    for (uint32_t i = 0; i < clusters.size(); ++i)
    {
        sleep_cluster* into = clusters.get(i);
        for (uint32_t j = i + 1; j < clusters.size();)
        {
            sleep_cluster* from = clusters.get(j);
            if (!scene_boxes_overlap(into->box, from->box))
            {
                ++j;
                continue;
            }
            // Members are added through the usual calls, which measure them again and grow the
            // box. The old cluster only pointed at its records, so removing it leaves them in
            // place.
            for (uint32_t k = from->objects.size(); k-- > 0;)
                into->add_object(from->objects.get(k));
            for (uint32_t k = from->vehicles.size(); k-- > 0;)
                into->add_vehicle(from->vehicles.get(k), ropes);
            clusters.remove_at(j);
            // The grown box may now reach clusters already passed.
            j = i + 1;
        }
    }
}
