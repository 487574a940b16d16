/*
 * Fills the draw lists for one view of the main menu's island. The view and origin are set first,
 * then the frame values, and only then are records added. A geometry walk carries the camera, its
 * axes and the light factors to the submit calls that draw the sky, tile, ocean and trees, while
 * live objects and ambient particles go straight to the lists. Sorting comes last, once the
 * transparent records are all in.
 */
#include "game/render/submission/renderer_submit_menu_scene.h"

#include "engine/render/c_resource_object.h"
#include "game/render/frame/scene_frame_values.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/scene/c_menu_scene.h"

namespace
{

// A small light at the camera so that what stands close is never black.
constexpr float studio_light_range = 5.0f;
constexpr uint8_t studio_light_kind = 0;

// Casting before the division keeps the fraction: tick 250 of 1000 gives 0.25. A clock with no day
// length gives 0 instead of dividing by zero.
double menu_day_fraction(const c_world_clock& clock)
{
    return clock.ticks_per_day > 0 ? double(clock.time_of_day) / double(clock.ticks_per_day) : 0.0;
}

// Goes through the texture type so that the untyped pointer holds the texture object's own
// address. The cast checks nothing: the handle must hold a texture or null.
const void* texture_of(const c_resource_handle& handle)
{
    return static_cast<const c_resource_object_texture*>(handle.object);
}

} // namespace

void renderer_submit_menu_scene(c_menu_scene& world, float field_of_view,
                                const mm_mat4_f64& camera_transform, c_render_draw_lists& lists,
                                const c_render_shared_resources& resources)
{
    const mm_vec3_f64 camera = math_mat4_f64_translation(camera_transform);
    lists.view.view_transform = camera_transform;
    lists.view.zoom_factor = field_of_view;
    lists.set_origin(camera);

    // The menu's island has no lightning: its light is never dimmed.
    constexpr float light_factor = 1.0f;
    // The last value is the lightning's flash, 0 here to match the undimmed light factor.
    const scene_frame_sources sources{world.weather_blend, world.ocean, world.ambient_particles,
                                      world.wind_particles.max_lifetime, world.clock.total_ticks, 0.0f};
    scene_write_frame_values(lists, sources, light_factor, true);
    lists.is_editor_scene = 0;
    lists.editor_shows_world = 0;
    lists.wave_texture = static_cast<const c_resource_object_texture*>(resources.textures[2].object);
    // Both ends of the blend are the same texture, so the blend value of 0 picks between equals.
    lists.oil_spill_texture_a = texture_of(resources.textures[0]);
    lists.oil_spill_texture_b = texture_of(resources.textures[0]);
    lists.oil_spill_blend = 0.0f;
    // The zero texture holds no oil, so the foam's draws may leave out the foamless sea.
    lists.oil_spill_clear = 1;

    lists.add_light(camera, camera, {1.0f, 1.0f, 1.0f}, studio_light_range, lists.fog_density,
                    lists.fog_density_underwater, studio_light_kind);

    scene_geometry_walk w(lists);
    w.resources = &resources;
    w.camera = camera;
    for (uint16_t i = 0; i < 3; ++i)
    {
        // Each axis takes four doubles of the matrix, the fourth unused: the third axis is read
        // from m[8], m[9] and m[10].
        const double* c = camera_transform.m + 4 * i;
        w.axes[i] = {float(c[0]), float(c[1]), float(c[2])};
    }
    w.light_scale = 1.0f;
    w.light_factor = light_factor;

    submit_menu_dynamic_objects(world, camera, lists);
    // The island holds no smoke or lightning.
    const c_scene_weather_blend& blend = world.weather_blend;
    submit_sun_and_moon(w, world.sky, blend.light_colour, blend.light_divisor, blend.fog_density);
    submit_stars(w, world.sky, blend.fog_density, menu_day_fraction(world.clock));
    // The menu's fixed step builds the field's quads.
    submit_ambient_particles(lists, nullptr, world.ambient_particles, w.axes);
    submit_tile_objects(w, world.tile);
    submit_sky_sphere(w, world.sky);
    submit_ocean_patches(w, world.ocean, lists.view_distance, 0.0);
    const bool december = (game_settings_get_season_flags() & game_settings::season_christmas) != 0;
    submit_foliage(w, world.trees, world.weather, december);
    // A transparent record added after this would miss the sort.
    lists.sort_transparent();
}
