#pragma once

#include <cstdint>
#include <vector>

// One row of the host's join checks: the session as the host holds it, the request a client
// sends, and the answers (handshake codes) the host gives in order.
struct join_refusal_row
{
    const char* what;
    bool open;
    uint32_t limit;
    const char* server_password;
    bool whitelist;
    uint32_t bans;
    // Null leaves the client's own version in the request.
    const char* version;
    const char* password;
    std::vector<uint32_t> answers;
};
