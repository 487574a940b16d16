#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Why the host refused a handshake (kind 6).
enum e_network_fail_handshake_reason : uint32_t
{
    network_fail_handshake_no_password = 0,
    network_fail_handshake_wrong_password = 1,
    network_fail_handshake_version = 2,
    network_fail_handshake_server_full = 3,
    network_fail_handshake_not_open = 4,
    network_fail_handshake_not_whitelisted = 5,
    network_fail_handshake_banned = 6,
    network_fail_handshake_account_connected = 8,
    network_fail_handshake_authorisation = 9,
};

// What the joining client shows for reasons 2 to 9 (`host_version` is the host's version
// text); empty for 0 and 1, which open the password prompt instead, and for unknown reasons.
mm_string network_fail_handshake_text(uint32_t reason, const mm_string& host_version);

// True for the reasons that end the join (2 to 9 that the host sends).
bool network_fail_handshake_ends_join(uint32_t reason);
