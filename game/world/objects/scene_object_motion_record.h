#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "game/data/motion_state_buffer.h"
#include "game/world/objects/c_motion_peer_state.h"

#include <cstdint>

// The replicated motion that animals, creatures, fish and props keep beside their scene
// object: where they were last placed and the snapshots the host sent. Props carry one so
// that every dynamic object has the same shape.
struct scene_object_motion_record
{
    uint32_t flags = 0;
    mm_mat4_f64 transform;
    // On the host, what the object stands on: words 0 and 1 the id and index of the physics
    // user record under it (a vehicle's id and body index), words 2 to 4 the object's position
    // in that object's frame as f32 bit patterns. The user record's owner, the third thing a
    // standing object could name, is a pointer here and never fits a word: it is not kept.
    uint32_t words[5] = {};
    // Filled by the snapshot appliers, newest tick last.
    motion_state_buffer snapshots;
    // Kept free for the interpolation code that plays the snapshots back.
    motion_state_buffer played;
    // On the host, the network tick at which the replication last looked at the object.
    uint32_t last_tick = 0;
    // On the host, what each peer was last sent.
    mm_queue<c_motion_peer_state> peer_states;

    // Identity transform, zero words and empty queues.
    void construct();
    // Frees the queues; the record may be constructed again.
    void clear();
    // The standing-on words (see `words`).
    void set_standing_on(uint32_t id, uint32_t index, const mm_vec3& local_position);
    uint32_t standing_on_id() const { return words[0]; }
    uint32_t standing_on_index() const { return words[1]; }
    mm_vec3 standing_on_local_position() const;
};
