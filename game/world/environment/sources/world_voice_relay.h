#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A radio that carries players' voices: the host routes a speaker's voice through it to a
// listener it reaches better than the speaker's own voice does. Its owner (a radio
// component) holds it through a shared handle.
struct world_voice_relay
{
    static constexpr uint32_t no_owner = 0xFFFFFFFFu;

    // Peer ids of the players whose voices it carries.
    mm_queue<uint32_t> speakers;
    // Metres it reaches.
    float range = 0.0f;
    // 0 clean to 1 all noise.
    float noise = 0.0f;
    mm_vec3_f64 position{};
    // The peer holding the radio, or none.
    uint32_t owner_peer_id = no_owner;
    bool has_speakers = false;
};
