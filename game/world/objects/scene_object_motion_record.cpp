/*
 * Resets the record and packs what an object stands on into its word array. construct() runs
 * clear() and then sets the remaining fields; clear() alone leaves flags, transform, words and
 * last_tick as they were.
 */
#include "game/world/objects/scene_object_motion_record.h"

#include <bit>

void scene_object_motion_record::construct()
{
    clear();
    flags = 0;
    math_mat4_f64_set_identity(transform);
    for (uint32_t& word : words)
        word = 0;
    last_tick = 0;
}

void scene_object_motion_record::clear()
{
    snapshots.snapshots.clear();
    snapshots.playback = 0.0f;
    played.snapshots.clear();
    played.playback = 0.0f;
    peer_states.clear();
}

void scene_object_motion_record::set_standing_on(uint32_t id, uint32_t index, const mm_vec3& local_position)
{
    words[0] = id;
    words[1] = index;
    // Bits are copied, not converted, so standing_on_local_position() returns exactly the stored
    // float.
    words[2] = std::bit_cast<uint32_t>(local_position.x);
    words[3] = std::bit_cast<uint32_t>(local_position.y);
    words[4] = std::bit_cast<uint32_t>(local_position.z);
}

mm_vec3 scene_object_motion_record::standing_on_local_position() const
{
    return {std::bit_cast<float>(words[2]), std::bit_cast<float>(words[3]), std::bit_cast<float>(words[4])};
}
