#pragma once

#include "engine/physics/mm_physics_record_life.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_array.h"

#include <cstdint>

// The commands that change a rope's soft body; each leaves alone a rope that has been
// destroyed or has no soft body.

// Every link gets rest length total / link count, so the rope's total rest length is the
// total whatever its link count; a sleeping rope wakes.
class mm_physics_scene::event_set_object_rope_rest_length : public mm_physics_scene::event
{
public:
    event_set_object_rope_rest_length(mm_physics_rope* rope, float rest_length)
        : rope(rope), rest_length(rest_length)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_rope> rope;
    float rest_length;
};

// Puts a saved state back into the soft body: the nodes when their count is the soft
// body's node count, the links when theirs is its link count (each part on its own; a
// part that does not match, or is empty, is skipped).
class mm_physics_scene::event_set_object_rope_node_link_data : public mm_physics_scene::event
{
public:
    // The caller fills the two arrays before queuing.
    explicit event_set_object_rope_node_link_data(mm_physics_rope* rope) : rope(rope) {}
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_rope> rope;
    mm_array<mm_physics_rope_node> nodes;
    mm_array<mm_physics_rope_link> links;
};

// Adds the force to one node's force for the next step; a pinned node (no inverse mass)
// or an index outside the rope is left alone.
class mm_physics_scene::event_set_object_rope_node_impulse : public mm_physics_scene::event
{
public:
    event_set_object_rope_node_impulse(mm_physics_rope* rope, int32_t node, const mm_vec3& force)
        : rope(rope), node(node), force(force)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_rope> rope;
    int32_t node;
    mm_vec3 force;
};
