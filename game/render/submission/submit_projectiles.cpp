/*
 * Draws each projectile where one more tick of its velocity takes it, with its local z along the
 * flight. Spearguns and rockets get opaque meshes, and rockets a light as well. Every other kind
 * becomes an additive tracer, scaled along z by the distance flown in a tick and enlarged with
 * distance from the camera.
 */
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/creatures/projectile_types.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

// Packed red-lowest: (255, 200, 0, 255).
constexpr uint32_t tracer_color = 0xff00c8ffu;
constexpr uint32_t kind_speargun = 3;
constexpr uint32_t kind_rocket_a = 10;
constexpr uint32_t kind_rocket_b = 11;
constexpr double ticks_per_second = 60.0;

} // namespace

// The logarithm keeps the growth slow: 1 at the camera, about 1.69 at 500 and 2.10 at 1000.
float scene_tracer_widening(double distance)
{
    return float(std::log(1.0 + 0.002 * distance) + 1.0);
}

void submit_projectiles(scene_submission& s)
{
    c_render_draw_lists& lists = s.lists;
    const c_render_shared_resources* shared = s.resources;
    for (const projectile_record& p : s.world.projectiles.projectiles)
    {
        const mm_vec3 v{float(p.velocity.x), float(p.velocity.y), float(p.velocity.z)};
        const float speed = math_vec3_length(v);
        mm_vec3 d = v;
        // A projectile at rest has no direction to normalize, so it is left facing along z.
        if (speed > 0.0f)
            math_vec3_normalize(d);
        else
            d = {0.0f, 0.0f, 1.0f};
        mm_mat4_f64 transform;
        math_mat4_f64_set_rotation_from_z_to_dir(transform, d);
        math_mat4_f64_translation(transform) = p.position;
        // Copied before the step is added, so it still holds the stored position, which an age of
        // 0 keeps.
        mm_mat4_f64 previous = transform;
        const mm_vec3_f64 step{p.velocity.x / ticks_per_second, p.velocity.y / ticks_per_second,
                               p.velocity.z / ticks_per_second};
        // t refers into the matrix, so assigning to it moves the transform itself.
        mm_vec3_f64& t = math_mat4_f64_translation(transform);
        t = {t.x + step.x, t.y + step.y, t.z + step.z};
        // A shot in its first tick starts where it was fired; later ones have moved a tick.
        if (p.age != 0)
            math_mat4_f64_translation(previous) = t;
        const mm_vec3_f64 latest = t;
        const mm_vec3_f64 before = math_mat4_f64_translation(previous);

        if (p.kind == kind_speargun || p.kind == kind_rocket_a || p.kind == kind_rocket_b)
        {
            if (shared != nullptr)
            {
                const uint32_t which = p.kind == kind_speargun ? c_render_shared_resources::effect_projectile_speargun
                                                               : c_render_shared_resources::effect_projectile_rocket;
                const c_resource_object_geometry* mesh = scene_first_geometry(shared->effect_meshes[which]);
                if (mesh != nullptr)
                {
                    // Drawn in white, the record's default colours.
                    lists.add_opaque_mesh(mesh, 0, 0, transform, previous, scene_box_around(latest, 0.5));
                }
            }
            // This stands outside the resource check, so a rocket gives light even when its mesh
            // is missing.
            if (p.kind != kind_speargun)
                s.add_light(latest, before, {24.0f, 22.0f, 16.0f}, 1.0f);
            continue;
        }

        const projectile_type* type = projectile_types_get(int32_t(p.kind));
        // A kind with no type entry gets zero width.
        const double w = type != nullptr ? double(type->size) : 0.0;
        // Velocity is per second, so a speed of 600 gives a length of 10.
        const double length = double(speed) / ticks_per_second;
        const double k = scene_tracer_widening(scene_distance(s.camera, latest));
        // The widening stretches the length too: a speed of 600 seen from 500 away gives a z scale
        // of about 16.9.
        const mm_mat4_f64 drawn = scene_scaled(transform, k * w, k * w, k * length);
        const mm_mat4_f64 drawn_previous = scene_scaled(previous, k * w, k * w, k * length);
        if (shared == nullptr)
            continue;
        const c_resource_object_geometry* mesh =
            scene_first_geometry(shared->effect_meshes[c_render_shared_resources::effect_projectile_tracer]);
        if (mesh != nullptr)
            lists.add_additive_mesh(s.camera, mesh, 0, 0, drawn, drawn_previous, scene_box_around(latest, length), 1.0f,
                                    tracer_color, 1.0f, 0, 0);
    }
}
