#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/templates/mm_octree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/body/physics/collision_voxel.h"

#include <cstdint>

class btCollisionShape;

// A shape a block definition brings of its own, placed in the body around its centre of
// mass. The definition keeps the shape.
struct collision_definition_child
{
    mm_mat4 local_transform;
    btCollisionShape* shape = nullptr;
};

// A box of voxels, possibly also bounded by slanted planes; with planes it becomes a hull.
struct collision_region
{
    collision_region() = default;
    ~collision_region();
    collision_region(const collision_region&) = delete;
    collision_region& operator=(const collision_region&) = delete;

    mm_vec3_s32 min{};
    mm_vec3_s32 max{};
    mm_queue<collision_plane> planes;
    // Owned until the body's compound takes it; null when none was made.
    mm_physics_scene_object_convex_mesh::convex_hull* hull = nullptr;
    // The shape kind of the voxel that started the region (it decides the hull inset).
    uint32_t seed_shape = 0;
};

// The collision voxels of one body build and what they are merged into. The index owns
// the voxels; `voxels` lists them in insertion order.
class collision_voxel_set
{
public:
    static constexpr int32_t region_limit_max = 255;
    static constexpr int32_t region_limit_min = -256;

    collision_voxel_set() = default;
    collision_voxel_set(const collision_voxel_set&) = delete;
    collision_voxel_set& operator=(const collision_voxel_set&) = delete;

    // Takes a voxel at a free position inside the index and widens the bounds; a voxel at
    // a taken or outside position is dropped (the first one at a position stays).
    bool add_voxel(const collision_voxel& voxel);
    collision_voxel* find(const mm_vec3_s32& position) const { return voxel_index.find(position); }
    // The voxel there becomes a full cube, rebuilt in place or newly added.
    void set_full_voxel(const mm_vec3_s32& position);
    // Every queued fill position made a full cube, in order; the queue is emptied.
    void apply_fill_positions();

    // Merges every voxel into a region, seeding in list order, and builds the hulls.
    void merge_regions();
    // Grows one region from its seed and marks its voxels merged.
    void grow_region(collision_region& region);

    mm_queue<collision_definition_child> definition_children;
    mm_octree<collision_voxel, 512> voxel_index;
    mm_queue<collision_voxel*> voxels;
    mm_queue_owned<collision_region> regions;
    mm_vec3_s32 voxel_min{};
    mm_vec3_s32 voxel_max{};
    mm_queue<mm_vec3_s32> fill_positions;

private:
    bool try_slab(collision_region& region, int32_t direction, bool& found);
    bool new_plane_fits(const collision_region& region, const collision_plane& plane) const;
    void widen_bounds(const mm_vec3_s32& position);
};
