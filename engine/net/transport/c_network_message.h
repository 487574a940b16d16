#pragma once

#include <cstdint>

class mm_stream;

// One transport message: the session-level traffic (handshakes, updates, request carriers
// and notices) that travels in a c_network_message_container. Each kind is a class of its
// own that sets `kind`; the payload follows the kind on the wire, with no length.
class c_network_message
{
public:
    // 1 to network_message_kind_count, fixed by the class.
    const uint32_t kind;
    // Bytes the message took in the packet it was read from (its kind included); kept only
    // in memory.
    uint32_t byte_size = 0;

    virtual ~c_network_message() = default;
    c_network_message(const c_network_message&) = delete;
    c_network_message& operator=(const c_network_message&) = delete;

    // Writes or reads the payload; a field that does not fit keeps its current value.
    virtual void serialise(mm_stream&) {}

protected:
    explicit c_network_message(uint32_t message_kind)
        : kind(message_kind)
    {
    }
};

template <uint32_t kind_number>
class network_message_of_kind : public c_network_message
{
public:
    static constexpr uint32_t message_kind = kind_number;

    network_message_of_kind()
        : c_network_message(kind_number)
    {
    }
};

// The message of `kind` with its initial values, or null for a kind that names none.
c_network_message* network_message_create(uint32_t kind);
