#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "game/world/effects/c_particle_effect_forest_fire_object.h"
#include "game/world/trees/fallen_tree.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_physics_scene;

// A tree of a cell: the trunk base relative to the cell origin; scale 1 is a tree 10 m tall.
struct tree_instance
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float scale = 1.0f;
};

// A tree's 16-bit state: the low byte is its fire (0 not burning, 1 to 255), the high byte
// its flags.
namespace tree_state
{
constexpr uint16_t fire_mask = 0x00ff;
constexpr uint16_t burnt = 0x100;
constexpr uint16_t fallen = 0x200;
// The last spread attempt from this tree found nothing to light.
constexpr uint16_t no_spread = 0x400;

inline uint8_t fire(uint16_t state)
{
    return uint8_t(state & fire_mask);
}
inline uint16_t with_fire(uint16_t state, uint32_t fire)
{
    return uint16_t((state & ~fire_mask) | (fire & fire_mask));
}
} // namespace tree_state

// A burning tree of a cell and its flames (null without a particle system).
struct burning_tree
{
    uint32_t tree_index = 0;
    c_particle_effect_forest_fire_handle fire_effect;
};

// The draw list of a cell's standing or burnt trees: one 64-byte record per tree, its
// orientation times its scale and its trunk base relative to the cell origin.
struct tree_instance_list
{
    static constexpr uint32_t record_bytes = 64;

    uint8_t dirty = 0;
    c_resource_handle buffer;
    // Instances the buffer holds now.
    uint32_t count = 0;
};

// One 500 m square of trees; its origin is its centre.
struct tree_cell
{
    static constexpr double size = 500.0;

    mm_queue<tree_instance> trees;
    // One state per tree, same index; sized by the manager's clear_tree_states.
    mm_queue<uint16_t> states;
    // One slot per tree while the capsules exist; sized once, so the records stay put.
    mm_queue<tree_capsule> capsules;
    mm_queue<burning_tree> burning;
    int32_t key_x = 0;
    int32_t key_z = 0;
    // Identity rotation, translation at the cell origin.
    mm_mat4_f64 transform;
    mm_vec3_f64 bounds_min{3.4028234663852886e38, 3.4028234663852886e38, 3.4028234663852886e38};
    mm_vec3_f64 bounds_max{-3.4028234663852886e38, -3.4028234663852886e38, -3.4028234663852886e38};
    uint8_t has_capsules = 0;
    // Read by the quadtree's debug drawing.
    bool has_physics_bodies = false;
    int32_t capsule_countdown = 0;
    uint8_t in_visible_list = 0;
    int32_t visible_countdown = 0;
    // 0 standing trees, 1 burnt trees.
    tree_instance_list instance_lists[2];

    mm_vec3_f64 origin() const { return {key_x * size, 0.0, key_z * size}; }
    // Trunk base of tree i in the world.
    mm_vec3_f64 tree_base(uint32_t i) const;
    bool has_burning_trees() const { return !burning.empty(); }
    void mark_lists_dirty()
    {
        instance_lists[0].dirty = 1;
        instance_lists[1].dirty = 1;
    }
    // Resizes the states to the tree count, every state 0.
    void clear_states();
    // Whether the trees' box overlaps [min, max].
    bool bounds_overlap(const mm_vec3_f64& min, const mm_vec3_f64& max) const;
    // Position of tree i's entry in `burning`, or -1.
    int32_t find_burning(uint32_t i) const;

    // Refills both draw lists when either is dirty: unburnt standing trees in list 0,
    // burnt ones in list 1, fallen ones in neither.
    void rebuild_instances(c_resource_manager_deferred& resources);
    // Queues the release of both buffers; both lists count 0.
    void release_instance_buffers();
    // A static capsule for every standing tree; a client's collide only with its own kinds.
    void create_capsules(mm_physics_scene& physics, bool client);
    void destroy_capsules(mm_physics_scene& physics);
    const tree_instance_list& get_instance_list(uint32_t list) const { return instance_lists[list & 1]; }
};
