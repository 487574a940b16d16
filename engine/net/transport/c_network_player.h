#pragma once

#include "engine/audio/mm_sound_emitter.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A character's animation state as players report it: two clip values and four flags.
struct network_animation_values
{
    uint16_t value_a = 0;
    uint16_t value_b = 0;
    uint8_t flags[4] = {};

    bool operator==(const network_animation_values&) const = default;
};

// One player of the session as the host announced it.
class c_network_player
{
public:
    // Kept up to date by the session logic from the player's character.
    mm_vec3_f64 position;
    uint16_t peer_id = 0;
    mm_string name;
    // The game's character object of the player, or null; not owned.
    void* character = nullptr;
    // This process's own player: the loopback peer on the host, the own entry on a client.
    bool is_local = false;
    // Never set here; such a player would not count toward the player limit.
    bool not_counted = false;
    bool is_admin = false;
    bool is_authorised = false;
    // Set on the hosting peer's own record, which shows no name tag.
    bool is_host = false;

    // The network statistics the player list shows, written from the peer's last report.
    int32_t buffered_frames = 0;
    uint32_t ping_ms = 0;
    // The host's last six figures of this player, in its report's order: the client's rate,
    // its waiting updates, its third figure, a further figure, its delay in ticks and the
    // connection's round trip.
    uint32_t network_statistics[6] = {};

    // --- The local player's animation, as the request builder last sent it and as the
    // character shows it now; a change is sent once.
    network_animation_values animation_sent;
    network_animation_values animation_current;
    // The player's positional voice and where it sounds relative to the listener (set by
    // the voice playback); empty until the host announces the player.
    mm_sound_emitter_handle voice_emitter;
    mm_vec3 voice_offset{};

    c_network_player() = default;
    virtual ~c_network_player() = default;
    c_network_player(const c_network_player&) = delete;
    c_network_player& operator=(const c_network_player&) = delete;
};
