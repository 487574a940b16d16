/*
 * Submits animals and creatures as skinned meshes, and for animals also their foam. Both compute a
 * palette in the shared bone arrays, draw it against the palette and transform kept on the object
 * from the last draw, and then store the new ones there. That order must hold: storing first would
 * make the previous pose equal to the current one and lose the motion.
 */
#include "engine/render/c_resource_object.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/body/render/vehicle_water_effect_view.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr float light_factor = 0.98f;
constexpr double ragdoll_margin = 5.0;
// Two triangles for a quad, so 10 quads are drawn with 60 indices.
constexpr uint32_t quad_indices = 6;
constexpr uint32_t white = 0xffffffffu;

const c_resource_object_geometry* geometry_of(const c_resource_handle& handle)
{
    return static_cast<const c_resource_object_geometry*>(handle.object);
}

// Looks up the clip and phase of an animation state. A state outside the list gives clip -1 and
// phase 0, so the index is never used unchecked.
int32_t animal_clip(const c_scene_object_animal& animal, uint32_t state, uint16_t& phase)
{
    if (state >= animal.animation_states.size())
    {
        phase = 0;
        return -1;
    }
    const animal_animation_state& a = *animal.animation_states.at(state);
    phase = a.phase;
    return a.clip_index;
}

mm_aabb_f64 record_box(const dynamic_object_data& record)
{
    mm_aabb_f64 box{};
    record.get_world_bounds(box);
    return box;
}

} // namespace

void submit_animal(scene_submission& s, dynamic_object_data& record, c_scene_object_animal& animal)
{
    if (!animal.rig.is_loaded)
        return;
    mm_mat4_f64 world = animal.transform;
    // The local copy, not animal.transform, is used for the pose, the draw and transform_prev, so
    // the three agree.
    animal.update_skeleton_pose(world);
    uint16_t phase_a = 0, phase_b = 0;
    const int32_t clip_a = animal_clip(animal, animal.animation_previous, phase_a);
    const int32_t clip_b = animal_clip(animal, animal.animation_current, phase_b);
    // Mixes the previous state's clip with the current one's by animation_blend, each at its own
    // phase.
    const uint32_t count = scene_pose_rig(animal.rig, animal.animation_blend, clip_a, clip_b, phase_a, phase_b, 1.0f);
    if (count == 0)
        return;
    const mm_mat4* palette = render_scene_bone_arrays().palette;
    renderer_submit_skinned_mesh(animal.rig, s.camera, world, animal.transform_prev, record_box(record), light_factor,
                                 0.0f, palette, animal.palette, count, s.lists, 0, 0, white, -1, 1.0f);
    // The copy is capped at the animal's own array, which may hold fewer bones than were posed.
    std::memcpy(animal.palette, palette, sizeof(mm_mat4) * std::min<uint32_t>(count, std::size(animal.palette)));

    vehicle_water_effect_view view;
    view.camera_up = s.axes[1];
    view.camera_right = s.axes[0];
    view.tint = s.tint;
    // The quads are rebuilt to face this view, from its right and up axes, before quad_count is
    // read; with no quads nothing is submitted.
    animal.foam_trail.update_geometry(s.requests, view);
    if (animal.foam_trail.quad_count > 0)
        s.lists.add_foam_particles(geometry_of(animal.foam_trail.geometry), animal.foam_trail.quad_count * quad_indices,
                                   s.foam_transform);
    animal.foam_particles.update_geometry(s.requests, view);
    if (animal.foam_particles.quad_count > 0)
        s.lists.add_smoke_particles_masked(geometry_of(animal.foam_particles.geometry),
                                           animal.foam_particles.quad_count * quad_indices, mm_mat4_f64{});
    animal.transform_prev = world;
}

// The rig belongs to the creature's type and is shared, while the previous palette and transform
// are kept on each creature.
void submit_creature(scene_submission& s, dynamic_object_data& record, c_scene_object_creature& creature)
{
    if (creature.type_info == nullptr)
        return;
    const c_anim_rig& rig = creature.type_info->rig;
    if (!rig.is_loaded || !render_rig_fits_bone_arrays(rig))
        return;
    const mm_mat4_f64 world = creature.get_world_transform();
    mm_mat4* palette = render_scene_bone_arrays().palette;
    const uint32_t count = creature.compute_skinning(palette, 64);
    if (count == 0)
        return;
    // On the first draw there is no earlier pose, so the current one is stored as the previous and
    // the creature starts without motion.
    if (creature.drawn_before == 0)
    {
        std::memcpy(creature.drawn_palette, palette, sizeof(mm_mat4) * count);
        creature.transform_prev = world;
        creature.drawn_before = 1;
    }
    mm_aabb_f64 box = record_box(record);
    const double m = ragdoll_margin;
    // The limbs may reach outside the record's bounds, so the box grows by 5 on every side: a span
    // of 2 becomes 12.
    box = {{box.min.x - m, box.min.y - m, box.min.z - m}, {box.max.x + m, box.max.y + m, box.max.z + m}};
    renderer_submit_skinned_mesh(rig, s.camera, world, creature.transform_prev, box, light_factor, 0.0f, palette,
                                 creature.drawn_palette, count, s.lists, 0, 0, white, -1, 1.0f);
    std::memcpy(creature.drawn_palette, palette, sizeof(mm_mat4) * count);
    creature.transform_prev = world;
}
