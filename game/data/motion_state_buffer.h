#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <functional>

class mm_physics_scene;
class mm_physics_scene_object;

// One motion state of a replicated object as the host sent it.
struct motion_state_snapshot
{
    // Host tick of the state.
    uint32_t tick = 0;
    // World transform at that tick.
    mm_mat4_f64 transform;
    // The object the state is relative to; 0 for none.
    uint32_t parent_id = 0;
    uint32_t parent_sub_id = 0;
    // Position in the parent's frame.
    mm_vec3 local_position = {0.0f, 0.0f, 0.0f};
};

// The states received for one replicated object, oldest first, and how far playback has
// got past the oldest, in host ticks.
struct motion_state_buffer
{
    // Peers send a state every few ticks; more than this is a flood, not a backlog.
    static constexpr uint32_t max_snapshots = 64;

    // Appends a state from the host. Refused (false): one whose tick is not after the
    // newest one's (a duplicate or a late arrival), one with a value that is not finite,
    // or any while the buffer is full.
    bool push(const motion_state_snapshot& snapshot);

    mm_queue<motion_state_snapshot> snapshots;
    float playback = 0.0f;
};

// Finds a parent's current world transform (out preset to the identity); false when the
// parent does not exist.
using motion_state_parent_lookup =
    std::function<bool(uint32_t parent_id, uint32_t parent_sub_id, mm_mat4_f64& out)>;

// One playback step on a peer that does not host: playback advances by a rate that keeps
// about four states buffered (0.75 to 4 ticks per call), dropping at most the oldest state
// per call, and the object's kinematic target becomes the blend of the two oldest states
// (the only state when there is one; nothing when there is none). A state relative to a
// parent that the lookup finds is placed by the parent's current transform. Two states
// with no forward gap between them count as one tick apart. On the host nothing happens.
void interpolate_motion_state(mm_physics_scene& scene, motion_state_buffer& buffer, mm_physics_scene_object* object,
                              const motion_state_parent_lookup& lookup);
