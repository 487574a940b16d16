/*
 * Runs the client end of one peer-to-peer connection as a state machine: idle, connecting,
 * connected, disconnecting, then closed. The session's calls become commands in one queue, update
 * works through them on the network thread, and results come back as events in a second queue. A
 * datagram from the host counts only if it carries the token made in connect. Endings go through
 * close, which raises the disconnected event; after it update returns false and the api stops
 * updating the object.
 */
#include "engine/net/transport/mm_network_object_client.h"

#include "engine/foundation/session/network_traffic_statistics.h"

#include <memory>

mm_network_object_client::mm_network_object_client(mm_steam_networking& p2p) : m_p2p(p2p)
{
    m_p2p.register_listener(this);
}

// The listener has to go before the object does, or a later networking callback would reach freed
// memory.
mm_network_object_client::~mm_network_object_client()
{
    m_p2p.unregister_listener(this);
}

void mm_network_object_client::push_event(uint32_t kind, uint32_t value, mm_byte_buffer* data)
{
    auto event = std::make_unique<mm_network_client_event>();
    event->kind = kind;
    event->value = value;
    if (data != nullptr)
        event->data = std::move(*data);
    events.push(std::move(event));
}

void mm_network_object_client::push_command(uint32_t kind, uint64_t steam_id, mm_byte_buffer* data, uint32_t channel)
{
    auto command = std::make_unique<mm_network_client_command>();
    command->kind = kind;
    command->steam_id = steam_id;
    if (data != nullptr)
        command->data = std::move(*data);
    command->channel = channel;
    commands.push(std::move(command));
}

bool mm_network_object_client::is_closed()
{
    std::lock_guard<std::mutex> lock(flag_mutex);
    return closed;
}

void mm_network_object_client::on_p2p_session_request(uint64_t remote_id)
{
    // Only the host being joined gets its session accepted; requests from other users go
    // unanswered here.
    if (remote_id == host_steam_id.load())
        m_p2p.accept_p2p_session_with_user(remote_id);
}

void mm_network_object_client::on_p2p_session_connect_fail(uint64_t remote_id)
{
    if (remote_id != host_steam_id.load())
        return;
    std::lock_guard<std::mutex> lock(flag_mutex);
    m_connect_failed = true;
}

bool mm_network_object_client::take_connect_failure()
{
    std::lock_guard<std::mutex> lock(flag_mutex);
    bool failed = m_connect_failed;
    m_connect_failed = false;
    return failed;
}

void mm_network_object_client::connect(uint64_t steam_id, uint32_t now)
{
    network_traffic_statistics::get().add(&network_traffic_statistics::client_count, 1);
    m_counted = true;
    host_steam_id.store(steam_id);
    // Until the accept names the real pair, traffic uses channels 0 and 1.
    channels = {0, 1};
    own_token = network_make_token();
    auto request = std::make_unique<network_packet>();
    request->kind = network_packet_connect_request;
    request->channel = network_control_channel;
    request->sequence = 0;
    request->payload.resize(sizeof(own_token));
    mm_stream(&request->payload, true).serialise(own_token);
    channel_set.control().outgoing.push_back(request.release());
    state = state_connecting;
    last_activity_ms = now;
    buffer.resize(network_datagram_bytes);
}

void mm_network_object_client::close(uint32_t reason)
{
    {
        std::lock_guard<std::mutex> lock(flag_mutex);
        // A repeated close stops here, so the session does not get a second disconnected event.
        if (closed)
            return;
    }
    // False when no connect was ever handled, as when a disconnect arrives while idle; the count
    // was then never raised and must not drop.
    if (m_counted)
    {
        network_traffic_statistics::get().add(&network_traffic_statistics::client_count, -1);
        m_counted = false;
    }
    push_event(network_client_event_disconnected, reason);
    network_p2p_close_session(m_p2p, host_steam_id.load());
    std::lock_guard<std::mutex> lock(flag_mutex);
    // Set last, because collect_closed may free the object once it reads this as true.
    closed = true;
}

bool mm_network_object_client::read_from_host(uint32_t& length)
{
    uint64_t sender = 0;
    uint64_t token = 0;
    // Datagrams with the wrong sender or token are consumed and skipped, so one of them cannot end
    // the caller's loop while a good one waits behind it.
    while (network_p2p_receive(m_p2p, buffer, length, sender, channels))
    {
        if (sender == host_steam_id.load() && network_datagram_token(buffer, length, token) && token == own_token)
            return true;
    }
    return false;
}

bool mm_network_object_client::send_one_control_datagram(uint32_t now)
{
    uint32_t length = channel_set.write_control_datagram(buffer, now, host_token);
    if (length == 0)
        return false;
    network_p2p_send(m_p2p, host_steam_id.load(), buffer, length, channels);
    return true;
}

void mm_network_object_client::send_control_datagrams(uint32_t now)
{
    while (send_one_control_datagram(now))
    {
    }
}

void mm_network_object_client::send_data_datagrams(uint32_t now)
{
    while (uint32_t length = channel_set.write_data_datagram(buffer, now, host_token))
        network_p2p_send_data(m_p2p, host_steam_id.load(), buffer, length, channels);
}

bool mm_network_object_client::update(uint32_t now)
{
    if (is_closed())
        return false;
    if (state == state_idle)
        return update_idle(now);
    // Checked ahead of the state handlers so that a failed session closes at once instead of
    // waiting for a timeout, also during a goodbye.
    if (take_connect_failure())
    {
        close(network_client_reason_remote);
        return false;
    }
    switch (state)
    {
    case state_connecting:
        return update_connecting(now);
    case state_connected:
        return update_connected(now);
    default:
        return update_disconnecting(now);
    }
}

bool mm_network_object_client::update_idle(uint32_t now)
{
    // A failure reported before connecting concerns no session of ours.
    take_connect_failure();
    mm_network_client_command* command = nullptr;
    while (commands.try_pop(command))
    {
        if (command->kind == network_client_command_connect && state == state_idle)
            connect(command->steam_id, now);
        else if (command->kind == network_client_command_disconnect)
        {
            delete command;
            close(network_client_reason_local);
            return false;
        }
    }
    // try_pop deletes the record passed in when it hands over the next, which leaves the last one
    // to be freed here.
    delete command;
    return true;
}

bool mm_network_object_client::update_connecting(uint32_t now)
{
    uint32_t length = 0;
    while (read_from_host(length))
    {
        network_datagram_reader reader(buffer, length);
        network_packet packet;
        // Ten bytes are the 8-byte host token and the 2-byte channel base; a base of 4 selects
        // channels 4 and 5.
        if (!reader.first(packet) || packet.kind != network_packet_connect_accept || packet.payload.size != 10)
            continue;
        mm_stream accept(&packet.payload, false);
        uint16_t base = 0;
        accept.serialise(host_token);
        accept.serialise(base);
        channels = {base, uint16_t(base + 1)};
        state = state_connected;
        last_activity_ms = now;
        push_event(network_client_event_connected, 0);
        // Datagrams still waiting are left for the connected state to read in the next update.
        break;
    }
    send_one_control_datagram(now);
    // Unsigned subtraction stays right when the millisecond clock wraps: from 4294967290 to 10
    // gives 16.
    if (now - last_activity_ms > timeout_ms)
    {
        close(network_client_reason_no_accept);
        return false;
    }
    return true;
}

bool mm_network_object_client::update_connected(uint32_t now)
{
    mm_network_client_command* command = nullptr;
    // Commands come first so that messages the session has queued can leave in this same pass.
    // Once a disconnect is seen, later commands are drained without effect.
    while (commands.try_pop(command))
    {
        if (command->kind == network_client_command_send && state == state_connected)
            channel_set.queue_message(command->data.data, command->data.size, command->channel);
        else if (command->kind == network_client_command_disconnect && state == state_connected)
        {
            // What was queued before the disconnect (the session's goodbye) goes out once
            // before the queues are cleared; otherwise a goodbye queued in the same pass
            // would never leave.
            send_control_datagrams(now);
            send_data_datagrams(now);
            channel_set.queue_local_disconnect();
            state = state_disconnecting;
            // Restarts the clock, which now measures the wait for the host's acknowledgement.
            last_activity_ms = now;
        }
    }
    delete command;
    if (state == state_disconnecting)
        return update_disconnecting(now);

    uint32_t length = 0;
    while (read_from_host(length))
    {
        if (length <= network_token_bytes)
            continue;
        network_datagram_reader reader(buffer, length);
        network_packet packet;
        while (reader.next(packet))
        {
            if (packet.kind == network_packet_disconnect)
            {
                // Whatever was still queued is dropped, leaving the acknowledgement for the one
                // datagram sent before closing. Returning here also skips the delivery below: data
                // received but not yet taken raises no event.
                channel_set.clear_outgoing();
                channel_set.control().queue_ack(packet.sequence, packet.channel);
                send_one_control_datagram(now);
                close(network_client_reason_remote);
                return false;
            }
            // Only a ping counts as a sign of life; a stream of data without pings still times
            // out.
            if (packet.kind == network_packet_ping)
                last_activity_ms = now;
            channel_set.receive_packet(packet);
        }
    }

    send_control_datagrams(now);
    send_data_datagrams(now);

    network_packet* message = nullptr;
    // Channels are emptied in index order, so within a pass channel 0's messages reach the session
    // before channel 1's, whatever order they arrived in.
    for (uint32_t i = 0; i < network_data_channels; ++i)
    {
        while (channel_set.data(i).take_message(message))
        {
            if (message->kind == network_packet_data_fragment)
                push_event(network_client_event_data, 0, &message->payload);
        }
    }
    delete message;

    if (now - last_activity_ms > timeout_ms)
    {
        close(network_client_reason_no_ping);
        return false;
    }
    return true;
}

bool mm_network_object_client::update_disconnecting(uint32_t now)
{
    uint32_t length = 0;
    while (read_from_host(length))
    {
        network_datagram_reader reader(buffer, length);
        network_packet packet;
        while (reader.next(packet))
        {
            if (channel_set.acknowledges_disconnect(packet))
            {
                close(network_client_reason_local);
                return false;
            }
        }
    }
    send_one_control_datagram(now);
    // An unanswered goodbye ends like an answered one, with the local reason, because this side
    // asked to leave.
    if (now - last_activity_ms > goodbye_ms)
    {
        close(network_client_reason_local);
        return false;
    }
    return true;
}
