#pragma once

#include "engine/audio/mm_sound_emitter.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// What this peer keeps of each player the host announced, beside the session's own record
// of that player (name, character, rights): whether it is the hosting peer's own record, the
// six figures of its last network report in the report's order, and the emitter its voice
// plays from with the voice's place relative to the listener. Logic thread only; the
// emitter's fields under the audio lock.
struct announced_player
{
    uint16_t peer_id = 0;
    bool is_host = false;
    uint32_t network_statistics[6] = {};
    mm_sound_emitter_handle voice_emitter;
    float voice_offset[3] = {0.0f, 0.0f, 0.0f};
};

class c_announced_players
{
public:
    mm_queue_owned<announced_player> players;

    announced_player* find(uint16_t peer_id) const;
    // The player's entry, a new one when there is none.
    announced_player& find_or_add(uint16_t peer_id);
};
