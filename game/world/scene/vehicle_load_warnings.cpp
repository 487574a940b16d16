/*
 * Measures a newly loaded vehicle group against fixed limits and tells the peers about each one it
 * passes. The build size comes first, then counts summed over the bodies, then the file size. The
 * checks are independent, so one vehicle can raise several warnings. Each warning goes through one
 * helper that adds the shared title and hands the text to the broadcast, which queues it on the
 * peers' open updates.
 */
#include "game/world/scene/vehicle_load_warnings.h"

#include "engine/net/transport/c_network_peer.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace
{

// The limits themselves are still accepted: 50 bodies pass silently and 51 warn.
constexpr uint32_t warn_bodies_above = 50;
constexpr uint32_t warn_shapes_above = 2000;
constexpr uint32_t warn_lights_above = 50;
constexpr uint32_t warn_monitors_above = 30;
constexpr uint32_t warn_file_bytes_above = 10 * 1024 * 1024;
constexpr uint32_t unsupported_file_bytes_above = 14 * 1024 * 1024;

// The two build areas of the vehicle editor, in metres (x, y, z), every bound exclusive.
struct build_area
{
    double x;
    double y;
    double z;
};
// An extent of 150 voxels is 150 * 0.25 = 37.5 m and already fails the first x bound, while 149
// gives 37.25 m and passes.
constexpr build_area build_areas[] = {{37.5, 11.0, 36.0}, {23.5, 21.5, 58.25}};

// Counts only the direct children of a compound, without opening nested ones. A null object or a
// compound without its Bullet shape counts as 0, and any other object as 1.
uint32_t shape_count(const mm_physics_scene_object* object)
{
    if (object == nullptr)
        return 0;
    if (const auto* compound = dynamic_cast<const mm_physics_scene_object_compound_shape*>(object))
        return compound->compound != nullptr ? uint32_t(compound->compound->getNumChildShapes()) : 0;
    return 1;
}

void warn(mm_queue_owned<c_network_peer>& peers, const char* text, uint32_t kind)
{
    broadcast_hud_notification(peers, mm_string("WARNING"), mm_string(text), kind);
}

} // namespace

void broadcast_hud_notification(mm_queue_owned<c_network_peer>& peers, const mm_string& title, const mm_string& text,
                                uint32_t kind)
{
    // A null current_update has no event list to push to, so that peer is skipped and gets no
    // later copy from here.
    for (c_network_peer* peer : peers)
        if (peer->current_update != nullptr)
            peer->current_update->events.push_add_hud_notification(title, text, kind);
}

void report_vehicle_load_warnings(mm_queue_owned<c_network_peer>& peers, const c_vehicle_spawn_record* record)
{
    // The tests run left to right, so entry and group are known to be non-null before they are
    // followed. A static mark on either the record or the group is enough to skip the vehicle.
    if (record == nullptr || record->is_static || record->entry == nullptr || record->entry->group == nullptr ||
        record->entry->group->is_static)
        return;
    const c_scene_vehicle_group& group = *record->entry->group;

    mm_aabb_f64 voxels{};
    group.get_voxel_bounds(voxels);
    // The bounds are in voxels of 0.25 m, so an extent of 100 becomes 25 m.
    const double x = (voxels.max.x - voxels.min.x) * 0.25;
    const double y = (voxels.max.y - voxels.min.y) * 0.25;
    const double z = (voxels.max.z - voxels.min.z) * 0.25;
    // All three axes must fit the same area. A vehicle of 30 x 15 x 20 m fails the first on y (15
    // against 11) and the second on x (30 against 23.5), although each single length fits one of
    // them. No turned placement is tried.
    bool fits = false;
    for (const build_area& area : build_areas)
        fits = fits || (x < area.x && y < area.y && z < area.z);
    if (!fits)
        warn(peers,
             "A vehicle has loaded that was created in a modified version of the game. This is not supported and "
             "may cause low framerate.",
             hud_notification_unsupported);

    uint32_t shapes = 0;
    uint32_t lights = 0;
    uint32_t monitors = 0;
    for (c_scene_vehicle_body* body : group.bodies)
    {
        shapes += shape_count(body->physics_object);
        for (c_scene_vehicle_component_base* component : body->components)
        {
            // A component that answers to both casts is counted once as a light and once as a
            // monitor.
            lights += component->as_light() != nullptr ? 1u : 0u;
            monitors += component->as_monitor() != nullptr ? 1u : 0u;
        }
    }
    if (group.bodies.size() > warn_bodies_above)
        warn(peers, "Performance Warning: A vehicle has loaded that contains a large number of physics bodies.",
             hud_notification_performance);
    if (shapes > warn_shapes_above)
        warn(peers, "Performance Warning: A vehicle has loaded that contains a large number of physics shapes.",
             hud_notification_performance);
    if (lights > warn_lights_above)
        warn(peers, "Performance Warning: A vehicle has loaded that contains a large number of lights.",
             hud_notification_performance);
    if (monitors > warn_monitors_above)
        warn(peers, "Performance Warning: A vehicle has loaded that contains a large number of monitors.",
             hud_notification_performance);

    // The higher limit is tested first so that a 15 MB file gets one message, not both.
    if (group.source_size > unsupported_file_bytes_above)
        warn(peers,
             "A vehicle has loaded with a large file size (>14MB) and may impact performance or fail to load "
             "correctly.",
             hud_notification_unsupported);
    else if (group.source_size > warn_file_bytes_above)
        warn(peers, "A vehicle has loaded with a large file size (>10MB) and may impact performance.",
             hud_notification_performance);
}
