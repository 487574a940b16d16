/*
 * Collects transport messages in an owned queue, turns the queue into a packet and back, and
 * builds common messages ready to send. Each push method creates a message, hands it to the queue
 * at once and then fills it in, so the container owns it from the start. write_packet runs
 * serialise on a writing stream, and a reading stream makes serialise append what it decodes. The
 * client handshake is the one push that may block, while it waits for a platform ticket.
 */
#include "engine/net/transport/c_network_message_container.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_string_hex.h"
#include "engine/net/transport/serialise_message_list.h"
#include "engine/platform/mm_steam_auth.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace
{

// Registered for the platform's ticket confirmation while one handshake is built.
class auth_session_ticket : public mm_steam_auth_ticket_callback
{
public:
    // Atomic because the confirmation may arrive on another thread than the one that polls it.
    std::atomic<bool> confirmed{false};

    // Registration lasts exactly as long as the object, so no callback pointer to it is left
    // registered when the handshake method returns.
    auth_session_ticket() { steam_register_auth_ticket_callback(this); }
    ~auth_session_ticket() override { steam_unregister_auth_ticket_callback(this); }

    // Any call ends the wait; neither argument is looked at.
    void on_callback_auth_session_ticket(steam_auth_ticket_t, bool) override { confirmed.store(true); }
};

} // namespace

void c_network_message_container::serialise(mm_stream& stream)
{
    if (stream.writing)
    {
        serialise_message_list(stream, messages, &network_message_create);
        return;
    }
    // Reading goes through a local queue, so the count in the log covers this packet alone and not
    // messages already held.
    mm_queue_owned<c_network_message> read;
    serialise_message_list(stream, read, &network_message_create);
    // Damage is logged but not fatal here: messages read before it are still appended below, and
    // stream.failed stays set for the caller to see.
    if (stream.failed)
    {
        char line[128];
        std::snprintf(line, sizeof line, "network: packet damaged after %u message(s); the rest is dropped",
                      read.size());
        log_output_write(log_level_file, line);
    }
    // Taking from the front and adding at the back keeps the arrival order and passes ownership
    // along.
    while (!read.empty())
        messages.push_back_owned(read.take_at(0));
}

bool c_network_message_container::write_packet(mm_byte_buffer& packet)
{
    // Done first, so a failed write leaves an empty packet and not an earlier one.
    packet.free();
    mm_byte_buffer scratch;
    // The scratch buffer has the largest size a packet may take; the result is then cut to the
    // bytes used.
    scratch.resize(max_packet_bytes);
    mm_stream stream(&scratch, true);
    serialise(stream);
    if (stream.failed)
        return false;
    packet.resize(stream.used());
    if (stream.used() > 0)
        std::memcpy(packet.data, scratch.data, stream.used());
    return true;
}

// Appends in order behind the target's own messages and leaves this container empty. The target
// must be another container: with itself, each message would return to the end and the loop would
// not finish.
void c_network_message_container::move_to(c_network_message_container& target)
{
    while (!messages.empty())
        target.messages.push_back_owned(messages.take_at(0));
}

// Without an identity the message goes out with its ticket field as constructed, and the platform
// is not called. With one, the method requests a ticket and may sleep in steps of 10 ms until it
// is confirmed or ticket_wait_ms has passed.
void c_network_message_container::push_client_to_server_handshake(const mm_string& player_name,
                                                                  const mm_string& password, const uint64_t* identity,
                                                                  clock_t clock)
{
    auto* message = new c_network_message_client_to_server_handshake();
    messages.push_back_owned(message);
    message->player_name = player_name;
    message->version = mm_string(network_protocol_version);
    message->password = password;
    if (identity == nullptr)
        return;

    // Has to exist before the ticket is requested, or a quick confirmation could be missed.
    auth_session_ticket helper;
    uint8_t ticket[ticket_capacity];
    uint32_t length = 0;
    steam_get_auth_session_ticket(*identity, ticket, ticket_capacity, &length);
    // On the callback thread, waiting would hold up the very call that sets confirmed, so the wait
    // is skipped there.
    if (!steam_is_callback_thread())
    {
        // A null clock selects the system one; a caller may pass its own to control the timeout.
        if (clock == nullptr)
            clock = &get_time_ms;
        const uint32_t start = clock();
        while (!helper.confirmed.load() && clock() - start < ticket_wait_ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reached after a timeout too, so an unconfirmed ticket is still sent. Only the first length
    // bytes are converted, and length starts at zero.
    message->identity_ticket = string_hex_upper(ticket, length);
}

void c_network_message_container::push_client_to_server_set_loaded()
{
    messages.push_back_owned(new c_network_message_client_to_server_set_loaded());
}

// The returned pointer is for filling in the request; the container owns the message, so the
// caller must not delete it or use it once the message is gone.
c_network_message_client_to_server_request* c_network_message_container::push_client_to_server_request(
    uint16_t sender_peer_id)
{
    auto* message = new c_network_message_client_to_server_request();
    messages.push_back_owned(message);
    message->sender_peer_id = sender_peer_id;
    return message;
}

void c_network_message_container::push_server_to_client_fail_handshake(uint32_t reason)
{
    auto* message = new c_network_message_server_to_client_fail_handshake();
    messages.push_back_owned(message);
    message->reason = reason;
    // Sends this side's protocol version with the reason, the same constant a client puts in its
    // handshake.
    message->host_version = mm_string(network_protocol_version);
}

// As with the client request, the caller fills in the rest through a pointer it does not own.
c_network_message_server_to_client_update* c_network_message_container::push_server_to_client_update(
    uint32_t network_tick, uint32_t elapsed_ms)
{
    auto* message = new c_network_message_server_to_client_update();
    messages.push_back_owned(message);
    message->network_tick = network_tick;
    message->elapsed_ms = elapsed_ms;
    return message;
}

void c_network_message_container::push_server_to_client_set_vehicle_data(uint32_t vehicle_id, bool first_spawn,
                                                                         bool player_created,
                                                                         const mm_byte_buffer& definition,
                                                                         const mm_byte_buffer& state)
{
    // The definition and the state are separate buffers in one message, so they travel together or
    // not at all.
    auto* message = new c_network_message_server_to_client_set_vehicle_data();
    messages.push_back_owned(message);
    message->vehicle_id = vehicle_id;
    message->first_spawn = first_spawn;
    message->player_created = player_created;
    message->definition.assign(definition);
    message->state.assign(state);
}

void c_network_message_container::push_server_to_client_use_workbench(uint16_t peer_id, const mm_vec3_f64& position,
                                                                      uint32_t workbench_id,
                                                                      const mm_byte_buffer& vehicle)
{
    auto* message = new c_network_message_server_to_client_use_workbench();
    messages.push_back_owned(message);
    message->peer_id = peer_id;
    message->workbench_position = position;
    message->workbench_id = workbench_id;
    message->vehicle.assign(vehicle);
}

void c_network_message_container::push_client_to_server_request_spawn_vehicle(
    const mm_mat4_f64& transform, const mm_string& edit_grid_id, const mm_vec3_f64& edit_grid_position,
    const mm_byte_buffer& vehicle, const mm_queue<component_count_entry>& component_counts,
    uint16_t requesting_peer_id, const mm_string& vehicle_name)
{
    auto* message = new c_network_message_client_to_server_request_spawn_vehicle();
    messages.push_back_owned(message);
    message->transform = transform;
    message->vehicle.assign(vehicle);
    message->edit_grid_id = edit_grid_id;
    message->edit_grid_position = edit_grid_position;
    // The list is filled entry by entry: emplace_back adds a slot and gives its address, and the
    // assignment fills it. The message is new, so its list ends up in the order of the input.
    for (const component_count_entry& entry : component_counts)
        *message->component_counts.emplace_back() = entry;
    message->requesting_peer_id = requesting_peer_id;
    message->vehicle_name = vehicle_name;
}
