#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec3_f64.h"

#include <cstdint>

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

    // The network statistics the player list shows, written from the peer's last report.
    int32_t buffered_frames = 0;
    uint32_t ping_ms = 0;

    c_network_player() = default;
    virtual ~c_network_player() = default;
    c_network_player(const c_network_player&) = delete;
    c_network_player& operator=(const c_network_player&) = delete;
};
