#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// One thing a leader did that its follower repeats, copied by value. Ladders write kinds 3
// and 4; the follow logic writes and replays the others.
struct follow_waypoint
{
    static constexpr uint32_t kind_ground = 1;
    static constexpr uint32_t kind_vehicle = 2;
    static constexpr uint32_t kind_ladder_attach = 3;
    static constexpr uint32_t kind_ladder_exit = 4;
    static constexpr uint32_t kind_interaction = 5;
    static constexpr uint32_t kind_vehicle_interaction = 6;

    uint32_t kind = 0;
    // The ladder block (when the leader hung on a vehicle's ladder).
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    // The leader's place in the ladder owner's frame.
    mm_vec3_f64 local_position{};
    mm_vec3_s32 voxel_position{};
    // How the leader left the ladder (kind 4).
    mm_vec3 exit_push{};
    float yaw = 0.0f;
    float pitch = 0.0f;
    mm_vec3 exit_local_position{};
    // The tile ladder (when the leader hung on one) and the leader's world place.
    uint32_t scene_ladder_id = 0;
    mm_vec3_f64 world_position{};
    // Where the point is now, kept up as its vehicle body or ladder moves.
    mm_vec3_f64 current_position{};
};

// A place where the leader interacted, which the next point of its follower's trail is to
// record (the follower repeats the interaction there).
struct follow_trail_marker
{
    bool pending = false;
    bool consumed = false;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    float value = 0.0f;
};
