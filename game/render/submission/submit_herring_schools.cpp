/*
 * Poses the one fish rig afresh for each school at that school's own frame, then queues it as a
 * skinned mesh at the school's transform; without shared resources nothing is drawn.
 */
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/scene/c_scene.h"

namespace
{

constexpr double school_box = 2.0;
// The rig is one fish; the school mesh is its root grown to the school's size.
constexpr float school_scale = 30.0f;
constexpr float light_factor = 0.98f;

} // namespace

void submit_herring_schools(scene_submission& s)
{
    if (s.resources == nullptr)
        return;
    const c_anim_rig& rig = s.resources->herring_rig;
    for (const herring_school& school : s.world.herring_schools)
    {
        const uint32_t count = scene_pose_rig(rig, 1.0f, 0, 0, school.frame, school.frame, school_scale);
        // With no bones posed there is no palette to draw with, so the school is skipped.
        if (count == 0)
            continue;
        const mm_mat4* palette = render_scene_bone_arrays().palette;
        // The same palette and transform serve as current and previous, so a school carries no
        // motion between frames.
        renderer_submit_skinned_mesh(rig, s.camera, school.transform, school.transform,
                                     scene_box_around(math_mat4_f64_translation(school.transform), school_box),
                                     light_factor, 0.0f, palette, palette, count, s.lists, 0, 0, 0xffffffffu, -1,
                                     1.0f);
    }
}
