#pragma once

#include <cstdint>

// When a hosted game's server data and listing go out again: every ten seconds of the game's
// clock while the session is open (what 600 frames are at 60 frames a second; counted in
// frames, a slow machine left the server list minutes behind), and at once when the player
// count they carry changes.
struct server_data_schedule
{
    static constexpr uint64_t interval_ns = 10'000'000'000ull;

    // Whether data carrying `players` should go out at `now_ns`.
    bool due(uint64_t now_ns, uint32_t players) const;
    // The data went out at `now_ns` carrying `players`.
    void published(uint64_t now_ns, uint32_t players);

    bool sent = false;
    uint64_t sent_ns = 0;
    uint32_t sent_players = 0;
};
