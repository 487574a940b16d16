/*
 * Forms the entry points that hand the world's sky, objects and ocean to their submitters. Each
 * one first copies the view's settings from the scene submission into a geometry walk, so the
 * submitters depend on the walk and not on the whole scene.
 */
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Tests the season flag from the game settings, not the calendar.
bool december()
{
    return (game_settings_get_season_flags() & game_settings::season_christmas) != 0;
}

} // namespace

// A shorthand that fills in the walk's two fog densities and sets the trailing flag to 1.
c_render_light_record& scene_geometry_walk::add_light(const mm_vec3_f64& start, const mm_vec3_f64& end,
                                                      const mm_vec3& color, float range)
{
    return lists.add_light(start, end, color, range, lists.fog_density, lists.fog_density_underwater, 1);
}

// A setting added to the walk must be copied here too, or submitters will see its default.
scene_geometry_walk scene_geometry_walk_of(const scene_submission& s)
{
    scene_geometry_walk w(s.lists);
    w.resources = s.resources;
    w.camera = s.camera;
    for (uint32_t i = 0; i < 3; ++i)
        w.axes[i] = s.axes[i];
    w.light_scale = s.light_scale;
    w.light_factor = s.light_factor;
    w.clip_planes = s.clip_planes;
    w.clip_plane_count = s.clip_plane_count;
    return w;
}

void submit_sky_bodies(scene_submission& s)
{
    scene_geometry_walk w = scene_geometry_walk_of(s);
    const c_scene_weather_blend& blend = s.world.weather_blend;
    submit_sun_and_moon(w, s.world.sky, blend.light_colour, blend.light_divisor, blend.fog_density);
    submit_stars(w, s.world.sky, blend.fog_density, s.world.clock.get_day_fraction());
}

void submit_world_objects(scene_submission& s)
{
    scene_geometry_walk w = scene_geometry_walk_of(s);
    submit_world_tiles(w, s.world.tile_layout);
    const bool winter = december();
    submit_foliage(w, s.world.trees, s.world.weather, winter);
    submit_fallen_trees(w, s.world.trees, s.world.weather, winter);
    submit_deposits(w, s.world.minerals);
    submit_volcanoes(w, s.world.volcanoes);
    // Only the main view rebuilds the debris quads; a secondary view draws those already built.
    submit_tornadoes(w, s.world.weather, s.requests, !s.secondary_view());
}

void submit_sky_and_ocean(scene_submission& s, bool world_geometry)
{
    scene_geometry_walk w = scene_geometry_walk_of(s);
    submit_sky_sphere(w, s.world.sky);
    // The sky sphere is submitted in either case; only the ocean depends on the flag.
    if (world_geometry)
        submit_ocean_patches(w, s.world.ocean, s.lists.view_distance, math_mat4_f64_translation(s.foam_transform).y);
}
