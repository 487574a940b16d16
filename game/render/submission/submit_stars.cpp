/*
 * Queues the star field centred on the camera, brightest at midnight, dark at noon and dimmed by
 * fog.
 */
#include "engine/render/c_resource_object.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/weather/c_scene_sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float scene_star_intensity(float w, double day_fraction)
{
    // A day fraction of 0 gives 1, 0.25 gives 0.5 and 0.5 gives 0.
    const double night = (std::cos(2.0 * std::numbers::pi * day_fraction) + 1.0) * 0.5;
    // A fog level of 1 or more hides the stars; the max keeps the result from going negative.
    return std::max(0.0f, 1.0f - w) * float(night);
}

void submit_stars(scene_geometry_walk& w, const c_scene_sky& sky, float fog_density, double day_fraction)
{
    // The field turns with the moon, around the camera.
    mm_mat4_f64 at = sky.moon_frame;
    math_mat4_f64_translation(at) = w.camera;
    w.lists.add_stars(static_cast<const c_resource_object_geometry*>(sky.star_geometry.object), at,
                      scene_star_intensity(scene_fog_level(fog_density), day_fraction));
}
