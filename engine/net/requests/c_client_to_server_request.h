#pragma once

#include <cstdint>

class mm_stream;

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

    // Writes or reads the payload, in the direction of the stream. Each value moves only
    // when the stream holds all of it; one that does not keeps its current value. A kind
    // without payload moves nothing.
    virtual void serialise(mm_stream&) {}

protected:
    explicit c_client_to_server_request(uint32_t request_kind)
        : kind(request_kind)
    {
    }
};

// The base of the request class of one kind number.
template <uint32_t kind_number>
class client_to_server_request_of_kind : public c_client_to_server_request
{
public:
    static constexpr uint32_t request_kind = kind_number;

    client_to_server_request_of_kind()
        : c_client_to_server_request(kind_number)
    {
    }
};

// Two u32 that travel as one 8-byte unit: both move or neither does.
struct request_u32_pair
{
    uint32_t first = 0;
    uint32_t second = 0;
};
