#pragma once

#include "engine/foundation/session/mm_network_session_flags.h"

// Makes this process the session's host (or a peer that does not host) for the life of the
// object, then puts the flag back.
struct host_flag
{
    explicit host_flag(bool host) : kept(network_is_server()) { network_set_is_server(host); }
    ~host_flag() { network_set_is_server(kept); }
    bool kept;
};

// Makes the session a multiplayer one (or single player) for the life of the object.
struct session_open_flag
{
    explicit session_open_flag(bool open) : kept(network_session_is_open()) { network_set_session_is_open(open); }
    ~session_open_flag() { network_set_session_is_open(kept); }
    bool kept;
};
