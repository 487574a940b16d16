#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A seat's link to the voice of the player in it: the world fills `samples` with what the
// player's microphone captured, the seat says where the speaker is and whether anyone
// sits there.
struct vehicle_world_voice_entry
{
    // Peer ids: a new entry has none assigned yet, an empty seat has nobody.
    static constexpr int32_t peer_new = -1;
    static constexpr int32_t peer_none = -2;

    mm_queue<float> samples;
    mm_vec3_f64 position{};
    int32_t peer_id = peer_new;
    bool active = false;
    // The players whose voices it picks up this tick: talking within reach and, unless the
    // entry is new, the one in the seat. Listed by the host's server update.
    mm_queue<uint32_t> speakers;
};

// A seat's headset: what the seat's audio input plays to the player in it. The world
// consumes the samples.
struct vehicle_world_headset_entry
{
    static constexpr float default_range = 20.0f;

    mm_queue<float> samples;
    float range = default_range;
    float level = 0.0f;
    mm_vec3 position{};
    int32_t peer_id = vehicle_world_voice_entry::peer_new;
};
