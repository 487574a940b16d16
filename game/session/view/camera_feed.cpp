/*
 * Gives at most one monitor per frame a picture from its camera, then has the screens of the
 * frame's monitors built. Among the powered monitors that qualify, the one fed longest ago wins,
 * and its camera's view is rendered into a second set of draw lists aimed at that monitor's screen
 * target. The stamp on the monitor, the list sizes and the water level outlive the frame and serve
 * the next feed. The chosen record is passed on by address, so the frame's monitor list must be
 * filled beforehand and stay unchanged throughout.
 */
#include "game/session/view/monitor_screens.h"

#include "game/session/interaction/query_water_at_position.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/session/view/c_render_frame.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{
// A monitor this near the eye may be fed even when it is behind (squared metres).
constexpr double always_near_squared = 9.0;
// Tiles and trees stay loaded at least this far around a camera that feeds a monitor.
constexpr float least_feed_reach = 4000.0f;
// The water test looks just in front of the lens.
constexpr double lens_water_offset = 0.2;

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3_f64 widen(const mm_vec3& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}
} // namespace

// Returns null when no monitor qualifies. A tie keeps the earlier entry, and the stamps make the
// monitors take turns: with 40, 15 and 30 the second is fed, and once it is stamped 50 the third
// comes next.
monitor_screen_record* choose_camera_feed(const c_game_state_logic& logic,
                                          const mm_queue<monitor_screen_record>& monitors)
{
    const mm_vec3_f64 forward = widen(math_mat3_column(logic.camera_rotation, 2));
    mm_vec3_f64 eye = logic.camera_position;
    if (logic.player_view.third_person_view != 0)
    {
        const double back = double(logic.camera_extra.x);
        eye = {eye.x - forward.x * back, eye.y - forward.y * back, eye.z - forward.z * back};
    }
    monitor_screen_record* chosen = nullptr;
    for (const monitor_screen_record& entry : monitors)
    {
        // The negated comparison also skips a power that is not a number.
        if (entry.monitor == nullptr || entry.camera_vehicle_id == 0 || !(entry.camera_power > 0.0f))
            continue;
        if (logic.photo_mode == 0)
        {
            const mm_vec3_f64& at = math_mat4_f64_translation(entry.transform);
            const mm_vec3_f64 rel{at.x - eye.x, at.y - eye.y, at.z - eye.z};
            // Seen from the origin along +z, a screen at z = 5 whose third axis is +z gives d = 5
            // and w = 5 and passes. At z = -5, w is negative and 25 is not below 9, so it is
            // skipped; at z = -2, the squared distance of 4 lets it in.
            const double d = dot({entry.transform.m[8], entry.transform.m[9], entry.transform.m[10]}, rel);
            const double w = dot(forward, rel);
            if (!((d >= 0.0 && w >= 0.0) || dot(rel, rel) < always_near_squared))
                continue;
        }
        if (chosen == nullptr || entry.monitor->monitor_last_feed_time < chosen->monitor->monitor_last_feed_time)
            chosen = const_cast<monitor_screen_record*>(&entry);
    }
    return chosen;
}

void render_camera_feed(c_game_state_logic& logic, c_render_frame& frame, const monitor_screen_record& monitor,
                        c_resource_manager_deferred& requests, void* extra)
{
    c_scene& world = *logic.scene;
    // The clock reads 0 in its first millisecond, which is also the time of a monitor never
    // fed: a fed monitor reads at least 1, or it would win the next frame's feed again.
    monitor.monitor->monitor_last_feed_time = std::max(logic.feed_clock(), 1u);
    // The stamp is set before this lookup, so a monitor whose camera is gone still uses up its
    // turn; otherwise it would keep winning and starve the others. No feed lists are made in that
    // case.
    c_scene_vehicle_component_base* block =
        world.vehicles.find_component(monitor.camera_vehicle_id, monitor.camera_body_id, monitor.camera_voxel[0],
                                      monitor.camera_voxel[1], monitor.camera_voxel[2]);
    c_scene_vehicle_component_camera* camera = block != nullptr ? block->as_camera() : nullptr;
    if (camera == nullptr || camera->body == nullptr || camera->body->physics_object == nullptr)
        return;

    frame.feed_draw_lists = std::make_unique<c_render_draw_lists>();
    c_render_draw_lists& lists = *frame.feed_draw_lists;
    // Sized by the counts the previous feed stored at the end of this function, whichever monitor
    // that was for.
    lists.reserve(logic.feed_draw_list_sizes);
    lists.output_target = monitor.screen_target;

    const c_scene_vehicle_body& body = *camera->body;
    mm_camera_perspective view = camera->make_view(body.center_of_mass, body.physics_object->get_transform());
    const float aspect = monitor.half_height > 0.0f ? monitor.half_width / monitor.half_height : 1.0f;
    view.update(aspect);
    const mm_vec3_f64& lens = math_mat4_f64_translation(view.transform);
    // A view distance of 12000 gives 6000; one of 6000 gives 3000, which is raised to 4000.
    const float reach = std::max(float(logic.view_distance) * 0.5f, least_feed_reach);
    world.tile_layout.mark_visible_around(lens, reach, false);
    world.trees.mark_visible(requests, lens, reach);

    lists.view.view_transform = view.transform;
    // Both views are the same, so the feed carries no camera movement between frames: the last
    // feed may have come from another camera.
    lists.view.previous_view_transform = view.transform;
    lists.has_aspect_override = 1;
    lists.aspect_override = aspect;
    lists.exclusion_bounds = {monitor.bounds_min, monitor.bounds_max};

    const mm_vec3_f64 look{view.transform.m[8], view.transform.m[9], view.transform.m[10]};
    const water_at_position water = query_water_at_position(
        world, {lens.x + look.x * lens_water_offset, lens.y + look.y * lens_water_offset,
                lens.z + look.z * lens_water_offset});
    // The old level has to be moved aside before it is overwritten. Both live in the logic because
    // the lists are made anew for each feed.
    logic.feed_water_level_previous = logic.feed_water_level;
    logic.feed_water_level = water.water_level;
    lists.water_level_previous = logic.feed_water_level_previous;
    lists.water_level = logic.feed_water_level;

    const bool infrared = camera->infrared_active;
    lists.render_flags |= render_frame_flag_local_character | render_frame_flag_world_view |
                          render_frame_flag_world_light | render_frame_flag_secondary_view;
    // The bit is cleared as well as set, so the camera alone decides it, whatever flags the lists
    // started with.
    lists.render_flags = infrared ? (lists.render_flags | render_frame_flag_night_vision)
                                  : (lists.render_flags & ~uint32_t(render_frame_flag_night_vision));

    render_colour_grading& grade = lists.colour_grading;
    grade.exposure = world.exposure;
    grade.vignette_strength = 0.1f;
    grade.vignette_distance_threshold = 1.0f;
    if (infrared)
    {
        grade.color_mode = 1;
        grade.has_film_grain = 1;
        grade.grain_strength = 0.5f;
        grade.vignette_strength = 3.0f;
        grade.vignette_distance_threshold = 0.85f;
        grade.vignette_mode = 1;
        grade.screen_aspect = aspect;
    }

    // The camera does not see its own head.
    camera->hidden_for_own_view = true;
    if (logic.renderer != nullptr)
    {
        render_view_water feed_water;
        feed_water.underwater = water.underwater;
        feed_water.below_surface = water.below_surface;
        feed_water.in_compartment = water.in_compartment;
        feed_water.compartment_index = water.compartment_index;
        logic.renderer->submit_scene(requests, world, math_mat3_from_mat4_f64(view.transform), lens, lists.view,
                                     float(logic.view_distance), feed_water, lists,
                                     logic.simulation_paused != 0 || logic.photo_mode != 0, extra);
    }
    lists.get_counts(logic.feed_draw_list_sizes);
    // The flag sits on the world's own component, not on the feed: left set, it would outlast this
    // view.
    camera->hidden_for_own_view = false;
}

void build_camera_feed_and_monitor_screens(c_game_state_logic& logic, c_render_frame& frame,
                                           const mm_queue<uint32_t>& vehicle_ids, c_resource_manager_deferred& requests,
                                           void* extra)
{
    const monitor_screen_record* fed = choose_camera_feed(logic, frame.draw_lists.monitor_screens);
    if (fed != nullptr)
        render_camera_feed(logic, frame, *fed, requests, extra);
    // Without a feed the screens are still built, and none is marked as showing one.
    build_monitor_screens(logic, frame, vehicle_ids, fed);
}
