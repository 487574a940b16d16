#include "engine/platform/mm_steam_p2p_relay.h"

#include <atomic>

namespace
{
std::atomic<bool> relay_allowed{true};
}

void steam_allow_p2p_packet_relay(bool allow)
{
    relay_allowed = allow;
}

bool steam_p2p_packet_relay_allowed()
{
    return relay_allowed;
}
