#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_queue.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <cstdint>


// A creature's limp body: one capsule per rig bone with a hit capsule, scaled with the
// creature and sharing its mass out by bone size, joined to the nearest ancestor's body.
class c_ragdoll
{
public:
    // The filter creatures give their ragdolls: outside their own mask, so the bodies of
    // one ragdoll never collide with each other.
    static constexpr uint32_t creature_group = 1088;
    static constexpr uint32_t creature_mask = 0xFFFFFBBFu;

    struct entry
    {
        uint32_t bone = 0;
        mm_physics_scene_object_capsule* body = nullptr;
        // Null for the root.
        mm_physics_constraint* joint = nullptr;
        // The bone's pose, translation scaled, turned by both joint rotations.
        mm_mat4_f64 pose;
        // The inverse hit-capsule transform, translation scaled.
        mm_mat4_f64 inverse_capsule;
        // Index of the parent entry; -1 for the root (entries move as the list grows).
        int32_t parent = -1;
    };

    mm_queue<entry> entries;
    void* user = nullptr;
    uint32_t group = 0;
    uint32_t mask = 0;
    uint8_t active = 0;
    float scale = 1.0f;
    float total_mass = 1.0f;
    float weight_normaliser = 1.0f;

    c_ragdoll() = default;
    c_ragdoll(const c_ragdoll&) = delete;
    c_ragdoll& operator=(const c_ragdoll&) = delete;

    // `model` holds the posed bones in the rig's model space, `bone_count` of them (at most
    // 32 are used). A rig without any hit capsule leaves the bodies there were alone.
    void build(mm_physics_scene& physics, const mm_vec3& velocity, void* user_record, uint32_t body_group,
               uint32_t body_mask, const c_anim_rig& rig, const mm_mat4* model, uint32_t bone_count,
               const mm_mat4_f64& world, const mm_vec3_f64& position, float mass, float size);
    // Queues every joint's destruction, then every body's.
    void destroy_bodies(mm_physics_scene& physics);

private:
    void build_children(mm_physics_scene& physics, const mm_vec3& velocity, const c_anim_rig& rig,
                        const mm_mat4* model, uint32_t bone_count, const mm_mat4_f64& world,
                        const mm_vec3_f64& position, uint32_t bone, uint32_t parent_entry, uint32_t depth);
    mm_physics_scene_object_capsule* create_body(mm_physics_scene& physics, const c_anim_rig::bone& bone,
                                                 const mm_vec3_f64& position, const mm_mat4_f64& at,
                                                 const mm_vec3& velocity);
};

// A bone's share of a body's mass: about its capsule's surface, from the unscaled sizes.
float ragdoll_bone_weight(const c_anim_rig::bone& bone);

// `m` with its rotation part turned by `r` (applied after it), translation kept.
mm_mat4_f64 ragdoll_rotated(const mm_mat4_f64& m, const mm_mat3& r);

// Queues the destruction of every entry's joint, then of every entry's body (joints first,
// so no joint outlives a body), nulls them and empties the list.
template <class entry_t>
void ragdoll_destroy_entries(mm_physics_scene& physics, mm_queue<entry_t>& entries)
{
    for (entry_t& e : entries)
    {
        if (e.joint != nullptr)
            physics.destroy_constraint_cone_twist(e.joint);
        e.joint = nullptr;
    }
    for (entry_t& e : entries)
    {
        if (e.body != nullptr)
            physics.destroy_capsule(e.body);
        e.body = nullptr;
    }
    entries.clear();
}
