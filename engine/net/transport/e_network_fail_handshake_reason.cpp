/*
 * Maps the host's refusal code to the text the joining player reads, and derives from that same
 * text whether the join is over. A reason ends the join exactly when it has a text, so a new
 * reason needs only a case in the switch.
 */
#include "engine/net/transport/e_network_fail_handshake_reason.h"

#include "engine/net/transport/network_messages.h"

#include <string>

mm_string network_fail_handshake_text(uint32_t reason, const mm_string& host_version)
{
    switch (reason)
    {
    case network_fail_handshake_version:
        return mm_string((std::string("Incompatible game version ") + network_protocol_version + " (server version: " +
                          host_version.c_str() + ")")
                             .c_str());
    case network_fail_handshake_server_full:
        return mm_string("Server is full");
    case network_fail_handshake_not_open:
        return mm_string("Server is not open to multiplayer");
    case network_fail_handshake_not_whitelisted:
        return mm_string("You are not whitelisted on this server");
    case network_fail_handshake_banned:
        return mm_string("You are banned from this server");
    case network_fail_handshake_account_connected:
        return mm_string("Server already has your account connected - please retry");
    case network_fail_handshake_authorisation:
        return mm_string("You were disconnected due to steam failing to authorize. Please restart Steam.");
    default:
        return mm_string();
    }
}

bool network_fail_handshake_ends_join(uint32_t reason)
{
    // The version text does not affect the answer: reason 2 gives a non-empty sentence even with
    // an empty version, while 0, 1 and 7 reach the default and give false.
    return !network_fail_handshake_text(reason, mm_string()).empty();
}
