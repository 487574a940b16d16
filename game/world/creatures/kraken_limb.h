#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <cstdint>

class c_foam_particles;
class c_foam_trail;
class c_scene_ocean;
class mm_physics_scene;
class mm_physics_scene_object;
class mm_physics_scene_object_capsule;
struct mm_physics_constraint;
struct physics_user_record;

// One physical segment of the kraken: a capsule for one physics bone of its rig.
struct kraken_limb
{
    int32_t bone_index = 0;
    // Null for the root.
    mm_physics_scene_object* parent_body = nullptr;
    mm_physics_scene_object_capsule* body = nullptr;
    // The cone twist to the parent; null for the root.
    mm_physics_constraint* joint = nullptr;
    // The segment's rotation relative to its parent in the rest pose.
    mm_mat3 rest_rotation;
    // The first child segment; -1 when none.
    int32_t child_limb = -1;
    // Fraction under water this tick.
    float submersion = 0.0f;
    uint32_t words[2] = {};
};

struct kraken_debug_line
{
    mm_vec3_f64 start;
    mm_vec3_f64 end;
};

// The kraken's segments and how its eight legs are steered.
class kraken_limb_set
{
public:
    static constexpr uint32_t leg_count = 8;
    // Pushing a segment harder than this would tear the chain apart.
    static constexpr float leg_force = 15000.0f;

    mm_queue<kraken_limb> limbs;
    c_anim_rig::bone_ref* head_bone = nullptr;
    c_anim_rig::bone_ref* body_bone = nullptr;
    c_anim_rig::bone_ref* leg_bones[leg_count] = {};
    mm_physics_scene_object* head_body = nullptr;
    mm_physics_scene_object* body_body = nullptr;
    mm_mat4_f64 head_transform;
    mm_mat4_f64 body_transform;
    // Per leg the limb of its first bone; -1 until found.
    int32_t leg_first_limb[leg_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // 0 idle, 1 curl, 2 reach.
    int32_t mode = 0;
    float sway = 0.0f;
    mm_vec3 force_sum{0.0f, 0.0f, 0.0f};
    uint8_t sound_ready = 0;
    mm_queue<kraken_debug_line> debug_lines;

    kraken_limb_set() = default;
    kraken_limb_set(const kraken_limb_set&) = delete;
    kraken_limb_set& operator=(const kraken_limb_set&) = delete;

    // Builds the segments from the rig's rest pose placed by `mesh_transform`; returns the
    // body segment (null when the rig's root is not a physics bone).
    mm_physics_scene_object* create(mm_physics_scene& physics, c_anim_rig& rig, physics_user_record* user,
                                    const mm_mat4_f64& mesh_transform);
    void create_root_body(mm_physics_scene& physics, c_anim_rig& rig, physics_user_record* user,
                          const mm_mat4_f64& mesh_transform);
    // Joints first, then capsules; the queue is emptied.
    void destroy_bodies(mm_physics_scene& physics);
    // Frees the lists without touching physics (the owner destroyed the bodies before).
    void clear();

    // Fills the force sum, the sway and the debug lines for this tick and pushes the legs.
    void steer_legs(mm_physics_scene& physics, uint32_t tick, const mm_vec3_f64& target);
    // Buoyancy, drag and damping per segment; foam and droplets over all of them.
    void update_water(mm_physics_scene& physics, const c_scene_ocean* ocean, c_foam_trail& foam_trail,
                      c_foam_particles& foam_particles, bool alive);

private:
    // Depth first over the rig's children; `depth` stops damaged trees.
    void create_child_bodies(mm_physics_scene& physics, const c_anim_rig& rig, physics_user_record* user,
                             const mm_mat4_f64& mesh_transform, const mm_mat4* model, uint32_t bone_count,
                             uint32_t bone, int32_t parent_limb, uint32_t depth);
    // The limb's capsule at its posed place.
    mm_physics_scene_object_capsule* create_segment(mm_physics_scene& physics, const c_anim_rig::bone& bone,
                                                    const mm_mat4_f64& at, bool client_root,
                                                    physics_user_record* user);
    void push_leg(mm_physics_scene& physics, const kraken_limb& limb, const mm_vec3& force);
    void wave_leg(mm_physics_scene& physics, uint32_t limb, float theta);
    void curl_leg(mm_physics_scene& physics, uint32_t limb);
    void reach_leg(mm_physics_scene& physics, uint32_t limb, const mm_vec3_f64& target);
    int32_t limb_of_bone(int32_t bone) const;
};
