/*
 * Shows where the spawn records are by drawing a coloured wire box for each one near the camera.
 * collect_debug_boxes does the choosing and colouring without touching the platform, and
 * draw_debug passes it the camera's position and draws what comes back. Neither changes the
 * records or the container.
 */
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"

namespace
{

constexpr uint32_t spawn_debug_flag = 0x1000;
// Records farther than 1000 m from the camera are not drawn.
constexpr double spawn_debug_range_squared = 1000000.0;

} // namespace

void c_vehicle_spawn_list::collect_debug_boxes(const mm_vec3_f64& eye, uint32_t debug_flags,
                                               const c_vehicle_local_container& container,
                                               mm_queue<vehicle_spawn_debug_box>& out) const
{
    if ((debug_flags & spawn_debug_flag) == 0)
        return;
    static const mm_color8 red{255, 0, 0, 255};
    static const mm_color8 green{0, 255, 0, 255};
    static const mm_color8 yellow{255, 255, 0, 255};
    for (const c_vehicle_spawn_record* record : records)
    {
        // The distance is taken to the origin of the record's transform, not to the nearest side
        // of its box.
        const mm_vec3_f64& p = math_mat4_f64_translation(record->transform);
        const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        // Written as a negated less-than so that a distance that is not a number is skipped too. A
        // record offset by 600, 800 and 0 gives exactly 1000000 and is not drawn.
        if (!(dx * dx + dy * dy + dz * dz < spawn_debug_range_squared))
            continue;
        vehicle_spawn_debug_box& drawn = *out.emplace_back();
        record->get_world_bounds(drawn.box);
        // Only the entry's state counts: a spawned entry is green even with no bodies.
        const c_vehicle_local_container_entry* entry = container.find_entry(record->id);
        drawn.color = entry == nullptr ? red
                      : entry->state == c_vehicle_local_container_entry::state_spawned ? green
                                                                                        : yellow;
    }
}

void c_vehicle_spawn_list::draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags,
                                      const c_vehicle_local_container& container) const
{
    mm_queue<vehicle_spawn_debug_box> boxes;
    collect_debug_boxes(math_mat4_f64_translation(camera.transform), debug_flags, container, boxes);
    // The boxes are already in world space, so they are drawn with an identity transform.
    static const mm_mat4_f64 identity;
    for (const vehicle_spawn_debug_box& drawn : boxes)
        platform.draw_box_wire(camera, identity, drawn.box.min, drawn.box.max, drawn.color);
}
