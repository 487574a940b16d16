/*
 * Draws each meteor as an additive mesh with a light, both moving from its stored position to one
 * tick further along its velocity. One noise value, sampled at the scene clock, makes all meteors
 * flicker together, while altitude dims the mesh but not the light. The light is queued even when
 * the resources or the mesh are absent.
 */
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/scene/c_scene.h"

#include "engine/foundation/math/mm_noise.h"

#include <algorithm>

namespace
{

constexpr double ticks_per_second = 60.0;
constexpr double fade_start = 1000.0;
constexpr double fade_span = 9000.0;
// Packed red-lowest: (1, 0.8, 0.4) as bytes, alpha 255.
constexpr uint32_t meteor_color = 0xff66ccffu;

} // namespace

float scene_meteor_intensity(double altitude, float noise)
{
    // g is 1 up to 1000 and falls to 0 at 10000: at 5500 with zero noise the result is 0.5 * 1 *
    // 10 = 5.
    const double g = 1.0 - std::clamp((altitude - fade_start) / fade_span, 0.0, 1.0);
    return float(g) * (noise / 8.0f + 1.0f) * 10.0f;
}

void submit_meteors(scene_submission& s)
{
    const mm_noise_cell cell{8, 8};
    const float clock = float(s.world.clock.total_ticks);
    const float noise = math_gradient_noise_2d(cell, clock, clock);
    for (const meteor_state& m : s.world.sources.meteors)
    {
        mm_vec3 d{float(m.vel.x), float(m.vel.y), float(m.vel.z)};
        // A meteor at rest has no direction to normalize, so it is pointed straight down.
        if (math_vec3_length_squared(d) > 0.0f)
            math_vec3_normalize(d);
        else
            d = {0.0f, -1.0f, 0.0f};
        mm_mat4_f64 previous;
        math_mat4_f64_set_rotation_from_z_to_dir(previous, d);
        math_mat4_f64_translation(previous) = m.pos;
        // Copied before the step is added, so both matrices share the rotation and differ only in
        // position.
        mm_mat4_f64 latest = previous;
        const mm_vec3_f64 at{m.pos.x + m.vel.x / ticks_per_second, m.pos.y + m.vel.y / ticks_per_second,
                             m.pos.z + m.vel.z / ticks_per_second};
        math_mat4_f64_translation(latest) = at;
        const double r = m.scale;
        const float intensity = scene_meteor_intensity(at.y, noise);
        if (s.resources != nullptr)
        {
            const c_resource_object_geometry* mesh =
                scene_first_geometry(s.resources->effect_meshes[c_render_shared_resources::effect_meteor_additive]);
            if (mesh != nullptr)
                s.lists.add_additive_mesh(s.camera, mesh, 0, 0, scene_scaled(latest, r, r, r),
                                          scene_scaled(previous, r, r, r), scene_box_around(at, r), 1.0f, meteor_color,
                                          intensity, 0, 1);
        }
        s.add_light(at, m.pos, {20.0f, 16.0f, 8.0f}, float(100.0 * r));
    }
}
