/*
 * Queues the strike's light first, scaled by the glow, and then the bolt mesh if one is visible,
 * so a hidden bolt or missing geometry still leaves the light.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/scene/c_scene.h"

namespace
{

constexpr float light_range_factor = 0.0009f;
constexpr double bolt_scale = 12.0;

} // namespace

void submit_lightning(scene_submission& s)
{
    c_scene_lightning& lightning = s.world.lightning;
    const float flash = lightning.glow;
    const c_scene_object_light_omni& light = lightning.light;
    // The glow scales both colour and range: at 0.5 the light has half of each.
    s.lists.add_light(lightning.strike_position, lightning.strike_position_prev, scene_scaled(light.color, flash),
                      light.range * flash, light_range_factor, s.lists.fog_density_underwater, 1);
    // Stored after the light is queued, which needs the older position as its previous one.
    lightning.strike_position_prev = lightning.strike_position;
    // The index is tested before it reaches bolt_meshes, where bolt_count and above are out of
    // range.
    if (lightning.visible == 0 || lightning.bolt_index >= c_scene_lightning::bolt_count)
        return;
    const c_resource_object_geometry* bolt = scene_first_geometry(lightning.bolt_meshes[lightning.bolt_index]);
    if (bolt == nullptr)
        return;
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_scaled(m, lightning.bolt_rotation, float(bolt_scale));
    math_mat4_f64_translation(m) = lightning.strike_position;
    const c_resource_mesh* mesh = lightning.bolt_meshes[lightning.bolt_index].get();
    s.lists.add_additive_mesh(s.camera, bolt, 0, 0, m, m, math_aabb_f64_transform(m, mesh->parts.at(0)->bounds), 1.0f,
                              0xffffffffu, 1.0f, 0, 1);
}
