/*
 * Draws the scene's debug views for one frame, with the flag bits choosing which. The tile layout,
 * vehicles and vehicle spawns get the flags passed on, while the other views are switched here.
 * Nothing in the scene is changed by the code here itself; it reads the records and hands shapes
 * to the platform. Only dynamic objects are limited by their distance from the camera.
 */
#include "game/world/scene/c_scene.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"

#include <numbers>
#include <span>

namespace
{

// Records farther than 1000 m from the camera draw no debug view.
constexpr double debug_view_distance_squared = 1000000.0;

// Compares squared distances, which spares a square root for each record. A record at exactly 1000
// m is already left out.
bool near_camera(const mm_vec3_f64& eye, const mm_mat4_f64& transform)
{
    const mm_vec3_f64& p = math_mat4_f64_translation(transform);
    const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
    return dx * dx + dy * dy + dz * dz < debug_view_distance_squared;
}

} // namespace

void c_scene::update_frame(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags)
{
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    tile_layout.draw_debug(platform, camera, debug_flags);
    vehicles.draw_debug(platform, camera, debug_flags, std::span<const uint8_t>());

    // With both object flags set only the full list is drawn, so a live record is not drawn a
    // second time.
    if ((debug_flags & scene_debug_objects) != 0)
    {
        for (const dynamic_object_data* record : dynamic_objects.records)
            if (near_camera(eye, record->transform))
                record->draw_debug(platform, camera, debug_flags);
    }
    else if ((debug_flags & scene_debug_live_objects) != 0)
    {
        for (const dynamic_object_data* record : dynamic_objects.live_records)
            if (near_camera(eye, record->transform))
                record->draw_debug(platform, camera, debug_flags);
    }
    vehicle_spawns.draw_debug(platform, camera, debug_flags, vehicles);

    if ((debug_flags & scene_debug_addon_zones) != 0)
    {
        const mm_color8 colour = math_color8_from_u32(0xFF000000u);
        // The box corners are passed together with the zone's transform, so they are not moved
        // into the world here.
        for (const c_spawned_addon_component* zone : spawned_addon_components)
            platform.draw_box_wire(camera, zone->transform, zone->zone_box.min, zone->zone_box.max, colour);
    }
    if ((debug_flags & scene_debug_rail_network) != 0)
        rail_network.draw_debug(platform, camera);
    if ((debug_flags & scene_debug_ambient_points) != 0)
    {
        const mm_color8 colour = math_color8_from_u32(0xFFFF0000u);
        for (const c_ambient_particle_field::point_group& group : ambient_particles.point_groups)
            for (const c_ambient_particle_field::point& point : group.points)
            {
                // Points are stored as offsets from their group, so the group's position is added
                // before drawing.
                const mm_vec3_f64 at{group.position.x + point.offset.x, group.position.y + point.offset.y,
                                     group.position.z + point.offset.z};
                // Each point shows as an upright stroke 0.4 long, centred on the point.
                platform.draw_line(camera, {at.x, at.y + 0.2, at.z}, {at.x, at.y - 0.2, at.z}, colour);
            }
    }
    if ((debug_flags & scene_debug_tree_cells) != 0)
        trees.cell_index.debug_draw(platform, camera);
    // This one flag also shows the volcanoes' radii and the lines of linked objects, not just the
    // rocks.
    if ((debug_flags & scene_debug_minerals) != 0)
    {
        const mm_color8 rock_colour = math_color8_from_u32(0xFF161616u);
        for (const c_mineral_rock& rock : minerals.rocks)
            platform.draw_sphere(camera, rock.transform, 6.0f, 6, rock_colour);
        const mm_color8 volcano_colour = math_color8_from_u32(0xFF00C0FFu);
        for (const volcano_state& volcano : volcanoes.states)
        {
            mm_mat4_f64 circle;
            // The rotation fills in the matrix first and the volcano's position is written into it
            // afterwards, as the centre.
            math_mat4_f64_set_rotation_x(circle, std::numbers::pi / 2.0);
            math_mat4_f64_translation(circle) = volcano.position;
            platform.draw_ellipse(camera, circle, volcano.radius, volcano.radius, 12, volcano_colour);
        }
        const mm_color8 link_colour = math_color8_from_u32(0xFFFF00FFu);
        // A link whose object is null is skipped, even though its two end points are still stored.
        for (const linked_object& link : linked_objects)
            if (link.object != nullptr)
                platform.draw_line(camera, link.a, link.b, link_colour);
    }
    if ((debug_flags & scene_debug_fish) != 0)
        wildlife.draw_fish_debug(platform, camera);
}
