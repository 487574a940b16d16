/*
 * Moves loose resource items lying in the world into hopper pools, one unit of count for each
 * item. The walk goes zone by zone, and for a zone whose owner leads to a pool it goes through the
 * shared item list. An item that is taken leaves that list, so later zones can't count it again.
 * The pool changes first, then the joined peers are told the resulting count.
 */
#include "game/app/server/server_hopper_intake.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/events/joined_peer_events.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <climits>
#include <cstdint>

namespace
{
// The event's peer field when the host itself changed the block.
constexpr uint16_t no_peer = 65535;

bool accepts(const vehicle_world_intake_zone& zone, uint32_t kind)
{
    // Only the kinds a pool counts; a wider kind would also shift past the mask.
    return kind < uint32_t(coal_network::kind_count) && (zone.item_filter >> kind & 1u) != 0;
}

bool inside(const vehicle_world_intake_zone& zone, const mm_vec3_f64& position)
{
    // The point is brought into the zone's own frame, so a turned or moving box needs only plain
    // axis comparisons. Items exactly on a face count as inside.
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(zone.world_matrix, position);
    return local.x >= zone.box_min.x && local.x <= zone.box_max.x && local.y >= zone.box_min.y &&
           local.y <= zone.box_max.y && local.z >= zone.box_min.z && local.z <= zone.box_max.z;
}

coal_network* hopper_pool(const vehicle_world_intake_zone& zone)
{
    // Null when the owner is gone, isn't a steam component or has no pool; a non-null result
    // therefore also proves zone.owner for collect_into.
    c_scene_vehicle_component_steam* hopper = zone.owner != nullptr ? zone.owner->as_steam() : nullptr;
    return hopper != nullptr ? hopper->coal_island : nullptr;
}

// Takes every listed item the zone can hold, in list order; released items are dropped.
void collect_into(const vehicle_world_intake_zone& zone, coal_network& pool,
                  mm_queue<mm_shared_data<world_loose_resource>>& items, mm_network_api& session)
{
    uint32_t i = 0;
    while (i < items.size())
    {
        const mm_shared_data<world_loose_resource>& handle = items.get(i);
        if (registry_entry_released(handle))
        {
            // The index stays put after an erase, because another entry now sits at i.
            items.erase(i);
            continue;
        }
        const world_loose_resource& item = *handle.get_unchecked();
        // Room is checked again for each item: with capacity 10 and a total of 9, one item goes in
        // and the next stays listed for later zones.
        if (!accepts(zone, item.resource_kind) || !inside(zone, item.position) ||
            pool.get_total() >= int64_t(pool.capacity))
        {
            ++i;
            continue;
        }
        const int32_t kind = int32_t(item.resource_kind);
        if (pool.get_count(kind) == INT32_MAX)
        {
            // A count from a file already at the integer's limit takes no more.
            ++i;
            continue;
        }
        pool.set_count(kind, pool.get_count(kind) + 1);
        // Peers get the absolute count, not a step of one, so it is read back after the change.
        const float count = float(pool.get_count(kind));
        // The host's own world holds the new count already.
        for_each_joined_peer_update(session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
            events.push_set_vehicle_hopper_level(no_peer, zone.vehicle_id, zone.body_id, zone.owner->voxel_position,
                                                 count, item.resource_kind);
        });
        if (item.record != nullptr)
            item.record->mark_destroy();
        // Erased last, since item is reached through the handle this entry holds.
        items.erase(i);
    }
}
} // namespace

void server_collect_into_hoppers(c_world_source_registry& sources, mm_network_api& session)
{
    mm_queue<mm_shared_data<vehicle_world_intake_zone>>& zones = sources.intake_zones;
    uint32_t z = 0;
    while (z < zones.size())
    {
        const mm_shared_data<vehicle_world_intake_zone>& handle = zones.get(z);
        if (registry_entry_released(handle))
        {
            zones.erase(z);
            continue;
        }
        const vehicle_world_intake_zone& zone = *handle.get_unchecked();
        if (coal_network* pool = hopper_pool(zone))
            collect_into(zone, *pool, sources.loose_resources, session);
        ++z;
    }
}
