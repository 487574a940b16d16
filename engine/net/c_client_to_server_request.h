#pragma once

#include <cstdint>

// One thing a client asks of the host. Each request kind is a class of its own that sets
// `kind` and holds its payload; a queue owns its requests and deletes them through this base.
class c_client_to_server_request
{
public:
    // 1 to 104, fixed by the class.
    const uint32_t kind;
    // Bytes the request's entry took in the stream it was read from (its kind included);
    // 0 for a request built here.
    uint32_t byte_size = 0;

    virtual ~c_client_to_server_request() = default;
    c_client_to_server_request(const c_client_to_server_request&) = delete;
    c_client_to_server_request& operator=(const c_client_to_server_request&) = delete;

protected:
    explicit c_client_to_server_request(uint32_t request_kind)
        : kind(request_kind)
    {
    }
};
