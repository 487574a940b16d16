/*
 * Resets a motion record; clear() touches only the two queues and their playback positions, while
 * construct() also resets the remaining fields.
 */
#include "game/world/scene_object_motion_record.h"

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
}
