#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/transport/network_messages.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// The messages of one packet in sending order; owned. Wire form: a u32 count, then per
// message its u32 kind and payload. No lock: the session's thread builds and drains it.
class c_network_message_container
{
public:
    // Largest packet written; a container that does not fit is not sent at all.
    static constexpr uint32_t max_packet_bytes = 10u << 20;
    // The longest the handshake waits for the platform to confirm its ticket.
    static constexpr uint32_t ticket_wait_ms = 5000;
    // The platform's ticket buffer.
    static constexpr uint32_t ticket_capacity = 1024;

    using clock_t = uint32_t (*)();

    mm_queue_owned<c_network_message> messages;

    c_network_message_container() = default;
    c_network_message_container(const c_network_message_container&) = delete;
    c_network_message_container& operator=(const c_network_message_container&) = delete;

    // Writing writes the whole container. Reading appends the messages behind those already
    // held; an unknown kind, or a message the stream failed in, ends the read: the messages
    // read so far (that one included) are kept, the rest of the packet is dropped and logged.
    void serialise(mm_stream& stream);

    // The packet of this container, exactly as long as written. False, with `packet` empty,
    // when it would exceed max_packet_bytes.
    bool write_packet(mm_byte_buffer& packet);

    // Moves every message to the end of `target`, in order.
    void move_to(c_network_message_container& target);

    // A handshake with the protocol version. With `identity` (a remote host's account) the
    // platform's ticket for it goes along, as upper-case hex; off the thread that runs the
    // platform's callbacks the call first waits up to ticket_wait_ms for the ticket to be
    // confirmed (on that thread the confirmation cannot come, so it does not wait). `clock`
    // is the millisecond clock of the wait, the real one when null.
    void push_client_to_server_handshake(const mm_string& player_name, const mm_string& password,
                                         const uint64_t* identity, clock_t clock = nullptr);
    void push_client_to_server_set_loaded();
    // The caller fills the returned message's request queue.
    c_network_message_client_to_server_request* push_client_to_server_request(uint16_t sender_peer_id);
    void push_server_to_client_fail_handshake(uint32_t reason);
    // The session keeps the returned message as the peer's current update.
    c_network_message_server_to_client_update* push_server_to_client_update(uint32_t network_tick,
                                                                           uint32_t elapsed_ms);
    void push_server_to_client_set_vehicle_data(uint32_t vehicle_id, bool first_spawn, bool player_created,
                                                const mm_byte_buffer& definition, const mm_byte_buffer& state);
    void push_server_to_client_use_workbench(uint16_t peer_id, const mm_vec3_f64& position, uint32_t workbench_id,
                                             const mm_byte_buffer& vehicle);
    void push_client_to_server_request_spawn_vehicle(const mm_mat4_f64& transform, const mm_string& edit_grid_id,
                                                     const mm_vec3_f64& edit_grid_position,
                                                     const mm_byte_buffer& vehicle,
                                                     const mm_queue<component_count_entry>& component_counts,
                                                     uint16_t requesting_peer_id, const mm_string& vehicle_name);
};
