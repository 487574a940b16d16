#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <cstdint>

class mm_platform_api;
struct mm_camera;

// A shoulder, elbow and hand chain that puts the hand on a target point, bending the elbow
// towards a pole point. Bone matrices are the rig's (see c_anim_rig.h); everything lives in
// the record, so solving allocates nothing.
struct arm_ik_chain
{
    static constexpr uint32_t max_iterations = 10;

    mm_mat4 bone_matrices[3];
    mm_mat3 inverse_bind[3];
    mm_vec3 twist_reference[3] = {};
    mm_vec3 joint_positions[3] = {};
    float lengths[2] = {0.0f, 0.0f};
    float total_length = 0.0f;
    mm_mat4_f64 world_transform;
    mm_vec3_f64 target;
    mm_vec3_f64 pole;
    uint8_t mirrored = 0;
    mm_vec3_f64 hand_position;

    // The rest matrices of three bones of the rig and their twist references; a bone index
    // beyond the rig's bones takes the identity.
    void setup(const mm_array<c_anim_rig::bone>& bones, uint32_t shoulder, const mm_vec3& reference_0, uint32_t elbow,
               const mm_vec3& reference_1, uint32_t hand, const mm_vec3& reference_2);
    // Reaches for `target` from `world_transform`, the elbow towards `pole`; the hand takes
    // `hand_orientation` (in the chain's space). Returns the iterations run (0 when out of reach).
    uint32_t solve(const mm_mat3& hand_orientation);
    void draw_debug(mm_platform_api& platform, const mm_camera& camera) const;
};
