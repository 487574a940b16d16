/*
 * Poses and submits each bird that has a rig, is in a drawn state and is near enough to the
 * camera. Each bird is posed into the thread's shared bones, submitted with its current and
 * previous palettes, and then has its current pose stored as the previous one for the next
 * submission.
 */
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/scene/c_scene.h"
#include "game/world/wildlife/c_scene_bird.h"

#include <algorithm>
#include <cstring>

namespace
{

// The square of 200 m, compared with a squared distance to spare a square root.
constexpr double bird_distance_squared = 40000.0;
constexpr double bird_box = 2.0;
constexpr float bird_size_scale = 3.0f;
constexpr int32_t bird_states_drawn = 6;
constexpr float light_factor = 0.98f;

// A slot that is out of range or empty yields clip -1 with phase 0, so `phase` is set on every
// path.
int32_t clip_of(const c_scene_bird& bird, int32_t animation, uint16_t& phase)
{
    if (animation < 0 || uint32_t(animation) >= bird_animation_count || bird.slots[uint32_t(animation)] == nullptr)
    {
        phase = 0;
        return -1;
    }
    phase = bird.slots[uint32_t(animation)]->phase;
    return bird.slots[uint32_t(animation)]->clip;
}

} // namespace

void submit_birds(scene_submission& s)
{
    for (c_scene_bird* bird : s.world.wildlife.birds)
    {
        if (bird->rig == nullptr || bird->state >= bird_states_drawn)
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(bird->transform);
        const double dx = at.x - s.camera.x, dy = at.y - s.camera.y, dz = at.z - s.camera.z;
        if (dx * dx + dy * dy + dz * dz >= bird_distance_squared)
            continue;
        uint16_t phase_a = 0, phase_b = 0;
        const int32_t clip_a = clip_of(*bird, bird->previous_animation, phase_a);
        const int32_t clip_b = clip_of(*bird, bird->current_animation, phase_b);
        const uint32_t count = scene_pose_rig(*bird->rig, bird->cross_fade.get(), clip_a, clip_b, phase_a, phase_b,
                                              bird_size_scale * bird_model_scale(bird->species));
        if (count == 0)
            continue;
        // This points into the thread's working bones, which the next bird's posing overwrites.
        const mm_mat4* palette = render_scene_bone_arrays().palette;
        // The bird keeps fewer bones than a palette holds; those past them are drawn unmoved.
        const uint32_t kept = std::min<uint32_t>(count, std::size(bird->bone_matrices_prev));
        mm_mat4 previous_palette[64];
        // The whole current palette goes in first and the kept bones then overwrite its start, so
        // no entry below `count` is left without a value.
        std::memcpy(previous_palette, palette, sizeof(mm_mat4) * count);
        std::memcpy(previous_palette, bird->bone_matrices_prev, sizeof(mm_mat4) * kept);
        // Intensity 0 leaves out additive parts, and -1 means no bone is hidden.
        renderer_submit_skinned_mesh(*bird->rig, s.camera, bird->transform, bird->transform_prev,
                                     scene_box_around(at, bird_box), light_factor, 0.0f, palette, previous_palette,
                                     count, s.lists, 0, 0, 0xffffffffu, -1, 1.0f);
        // Saved only after the submission, which still needs the old matrices and transform as the
        // previous pose.
        std::memcpy(bird->bone_matrices_prev, palette, sizeof(mm_mat4) * kept);
        bird->transform_prev = bird->transform;
    }
}
