#pragma once

#include <cstdint>

class mm_stream;

// One thing the host tells a peer about the authoritative world. Each event kind is a class
// of its own that sets `kind` and holds its payload; a list owns its events and deletes them
// through this base.
class c_server_to_client_event
{
public:
    // 1 to 173, fixed by the class.
    const uint32_t kind;
    // Bytes the event's entry took in the stream it was read from (its kind included); 0
    // for an event built here.
    uint32_t byte_size = 0;

    virtual ~c_server_to_client_event() = default;
    c_server_to_client_event(const c_server_to_client_event&) = delete;
    c_server_to_client_event& operator=(const c_server_to_client_event&) = delete;

    // Writes or reads the payload, in the direction of the stream. Each value moves only
    // when the stream holds all of it; one that does not keeps its current value. A kind
    // without payload moves nothing.
    virtual void serialise(mm_stream&) {}

protected:
    explicit c_server_to_client_event(uint32_t event_kind)
        : kind(event_kind)
    {
    }
};

// The base of the event class of one kind number.
template <uint32_t kind_number>
class server_to_client_event_of_kind : public c_server_to_client_event
{
public:
    static constexpr uint32_t event_kind = kind_number;

    server_to_client_event_of_kind()
        : c_server_to_client_event(kind_number)
    {
    }
};
