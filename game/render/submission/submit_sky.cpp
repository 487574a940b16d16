/*
 * Moves the sky sphere to the camera before queueing it, so the viewer stays at its centre however
 * far they travel.
 */
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/world/environment/weather/c_scene_sky.h"

void submit_sky_sphere(scene_geometry_walk& w, c_scene_sky& sky)
{
    math_mat4_f64_translation(sky.transform) = w.camera;
    if (const c_resource_mesh* mesh = sky.sky_sphere.get())
        renderer_submit_sky_mesh(*mesh, sky.transform, 0.0f, sky.transform, w.lists);
}
