/*
 * Queues every puff of every plume at its own size and again as a larger shadow caster, part by
 * part of one shared mesh. A puff's age picks its colour, first a fixed tint and then a blend
 * towards its dark colour. Each plume's light follows and is queued even without the mesh.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{

// Packed red-lowest: (255, 180, 180, 255), a puff's first tenth.
constexpr uint32_t young_puff_color = 0xffb4b4ffu;
constexpr float young_puff = 0.1f;
// Puffs cast shadows four times their drawn size.
constexpr double caster_scale = 4.0;

// Works byte by byte so that no channel carries into the next. From 100 to 200 at t = 0.25 a byte
// becomes 125, with fractions cut off.
uint32_t blend_colors(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8)
    {
        const float x = float((a >> shift) & 0xff);
        const float y = float((b >> shift) & 0xff);
        out |= uint32_t(std::clamp(x + (y - x) * t, 0.0f, 255.0f)) << shift;
    }
    return out;
}

} // namespace

void submit_smoke_emitters(scene_submission& s)
{
    const c_resource_mesh* mesh = s.resources != nullptr ? s.resources->smoke_particle_mesh.get() : nullptr;
    for (c_smoke_plume* plume_entry : s.world.emitter_list)
    {
        c_smoke_plume& plume = *plume_entry;
        if (mesh != nullptr)
        {
            for (const c_smoke_plume::puff& p : plume.puffs)
            {
                // A lifetime of zero or less counts as fully aged, which avoids a division by
                // zero.
                const float r = p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
                // The blend takes r as it is, so it begins a tenth of the way to the dark colour.
                const uint32_t color = r < young_puff ? young_puff_color : blend_colors(p.colour, p.colour_dark, r);
                const mm_mat4_f64 caster = scene_scaled(p.transform, caster_scale, caster_scale, caster_scale);
                const mm_mat4_f64 caster_previous =
                    scene_scaled(p.transform_prev, caster_scale, caster_scale, caster_scale);
                for (uint32_t i = 0; i < mesh->parts.count; ++i)
                {
                    const c_resource_mesh_part& part = *mesh->parts.at(i);
                    const auto* geometry = static_cast<const c_resource_object_geometry*>(part.geometry.object);
                    s.lists.add_smoke_mesh(geometry, p.transform, p.transform_prev, color);
                    // The bounds use the enlarged matrix, so they cover the caster and not just
                    // the drawn puff.
                    s.lists.add_shadow_caster(geometry, 0, 0, caster, caster_previous,
                                              math_aabb_f64_transform(caster, part.bounds), 0, 0);
                }
            }
        }
        c_scene_object_light_omni* light = plume.light;
        if (light == nullptr)
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(light->transform);
        const mm_vec3_f64& before = math_mat4_f64_translation(light->transform_prev);
        s.lists.add_light(at, before, scene_scaled(light->color, s.light_scale), light->range, s.lists.fog_density,
                          s.lists.fog_density_underwater, light->is_render_halo ? 1 : 0);
        // This must follow add_light: before refers into transform_prev, and an earlier copy would
        // wipe out the light's motion.
        light->transform_prev = light->transform;
    }
}
