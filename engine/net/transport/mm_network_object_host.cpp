/*
 * Runs the hosting end of a session as a state machine that update moves from idle to running to
 * closing, never back. A running step takes the game's commands first, then answers connection
 * requests, reads the peers, sends, hands on their messages and drops the silent ones. Results
 * leave as events. The peer list has no lock, so the platform callbacks leave it alone. One buffer
 * serves both reading and writing, so a received datagram must be finished with before anything is
 * sent.
 */
#include "engine/net/transport/mm_network_object_host.h"

#include "engine/foundation/session/network_traffic_statistics.h"
#include "engine/net/transport/network_pending_session_list.h"

#include <memory>

mm_network_object_host::mm_network_object_host(mm_steam_networking& p2p) : m_p2p(p2p)
{
    m_p2p.register_listener(this);
}

mm_network_object_host::~mm_network_object_host()
{
    // The listener goes first: a failure callback arriving after forget would put this host back
    // on the list.
    m_p2p.unregister_listener(this);
    // A failure still waiting must not reach a later host at this address.
    network_pending_session_list::get().forget(this);
}

void mm_network_object_host::push_event(uint32_t kind, uint16_t peer_id, uint64_t steam_id, mm_byte_buffer* data,
                                        uint32_t round_trip_ms)
{
    auto event = std::make_unique<mm_network_host_event>();
    event->kind = kind;
    event->peer_id = peer_id;
    event->steam_id = steam_id;
    event->round_trip_ms = round_trip_ms;
    if (data != nullptr)
        event->data = std::move(*data);
    events.push(std::move(event));
}

void mm_network_object_host::push_command(uint32_t kind, uint32_t peer_id, mm_byte_buffer* data, uint8_t channel)
{
    auto command = std::make_unique<mm_network_host_command>();
    command->kind = kind;
    command->peer_id = peer_id;
    if (data != nullptr)
        command->data = std::move(*data);
    command->channel = channel;
    commands.push(std::move(command));
}

bool mm_network_object_host::is_closed()
{
    std::lock_guard<std::mutex> lock(flag_mutex);
    return closed;
}

// Accepts only the platform session. A peer comes into being later, when listen reads a valid
// connect request.
void mm_network_object_host::on_p2p_session_request(uint64_t remote_id)
{
    m_p2p.accept_p2p_session_with_user(remote_id);
}

// The failure is only queued here; dropping the peer at once would change the peer list outside
// update.
void mm_network_object_host::on_p2p_session_connect_fail(uint64_t remote_id)
{
    network_pending_session_list::get().push(this, remote_id);
}

// The index is good only until the next drop, because erase_swap_last moves the last peer into the
// gap. The pointer stays good until that peer itself is dropped.
mm_network_object_host::peer* mm_network_object_host::find_peer(uint16_t peer_id, uint32_t* index)
{
    for (uint32_t i = 0; i < peers.size(); ++i)
    {
        if (peers.get(i)->id == peer_id)
        {
            if (index != nullptr)
                *index = i;
            return peers.get(i);
        }
    }
    return nullptr;
}

mm_network_object_host::peer* mm_network_object_host::find_peer_by_steam_id(uint64_t steam_id)
{
    for (peer* candidate : peers)
    {
        if (candidate->steam_id == steam_id)
            return candidate;
    }
    return nullptr;
}

mm_network_object_host::peer* mm_network_object_host::add_peer(uint64_t steam_id, uint64_t client_token, uint32_t now)
{
    // Ids are never reused, and the channels of a later id would not fit in 16 bits.
    if (last_peer_id >= network_last_peer_id)
        return nullptr;
    network_traffic_statistics::get().add(&network_traffic_statistics::peer_count, 1);
    auto added = std::make_unique<peer>();
    // Incremented before use, so the first peer gets id 1 and id 0 stays free for the host's own
    // player.
    added->id = uint16_t(++last_peer_id);
    added->client_token = client_token;
    added->host_token = network_make_token();
    added->steam_id = steam_id;
    // Each peer gets two neighbouring channels of its own: a base of 10 gives the pair {11, 10}.
    uint16_t base = network_peer_channel_base(added->id);
    added->channels = {uint16_t(base + 1), base};
    // Starts the timeout at the moment of joining. Left at 0, a peer added at 70000 ms would count
    // as silent for 70000 ms and be dropped in the same update.
    added->last_activity_ms = now;
    peer* result = added.get();
    peers.push_back(added.release());
    return result;
}

void mm_network_object_host::drop_peer(uint16_t peer_id)
{
    push_event(network_host_event_peer_disconnected, peer_id);
    uint32_t index = 0;
    peer* gone = find_peer(peer_id, &index);
    if (gone == nullptr)
        return;
    network_traffic_statistics::get().add(&network_traffic_statistics::peer_count, -1);
    // Done before the erase, since the Steam id is gone with the peer.
    network_p2p_close_session(m_p2p, gone->steam_id);
    peers.erase_swap_last(index);
}

// From here on sends to the peer are refused, its pings stop and its datagrams go to
// handle_closing_datagram. While the host keeps running, the peer leaves when the disconnect is
// acknowledged or when timeout_ms has passed since its last recorded activity. A second call does
// nothing.
void mm_network_object_host::begin_peer_disconnect(peer& target)
{
    if (target.closing)
        return;
    target.channel_set.queue_local_disconnect();
    target.closing = true;
}

void mm_network_object_host::close(uint32_t reason)
{
    {
        std::lock_guard<std::mutex> lock(flag_mutex);
        if (closed)
            return;
    }
    // A host closed before its start command was never counted, so the count must not go down for
    // it.
    if (m_counted)
    {
        network_traffic_statistics::get().add(&network_traffic_statistics::host_count, -1);
        m_counted = false;
    }
    for (peer* remaining : peers)
        network_p2p_close_session(m_p2p, remaining->steam_id);
    // The peers left are gone with the host, so they leave the count too.
    if (!peers.empty())
        network_traffic_statistics::get().add(&network_traffic_statistics::peer_count, -int32_t(peers.size()));
    auto event = std::make_unique<mm_network_host_event>();
    event->kind = network_host_event_closed;
    event->reason = reason;
    events.push(std::move(event));
    // Set last: whoever sees closed can rely on the closed event having been pushed already.
    std::lock_guard<std::mutex> lock(flag_mutex);
    closed = true;
}

bool mm_network_object_host::update(uint32_t now)
{
    if (is_closed())
        return false;
    switch (state)
    {
    case state_idle:
        return update_idle();
    case state_running:
        return update_running(now);
    default:
        return update_closing(now);
    }
}

bool mm_network_object_host::update_idle()
{
    mm_network_host_command* command = nullptr;
    // Draining goes on after a start. A close queued behind it ends the host in this same step,
    // with no goodbye since there are no peers yet; sends and peer closes have no target either
    // and are discarded.
    while (commands.try_pop(command))
    {
        if (command->kind == network_host_command_start && state == state_idle)
        {
            network_traffic_statistics::get().add(&network_traffic_statistics::host_count, 1);
            m_counted = true;
            // The mirror image of the {0, 1} a client starts with, so that each end receives where
            // the other sends.
            channels = {1, 0};
            buffer.resize(network_datagram_bytes);
            state = state_running;
        }
        else if (command->kind == network_host_command_close)
        {
            delete command;
            close(0);
            return false;
        }
    }
    delete command;
    return true;
}

void mm_network_object_host::run_commands(uint32_t now)
{
    mm_network_host_command* command = nullptr;
    // The state is tested before the pop, so commands queued behind a close stay in the queue.
    while (state == state_running && commands.try_pop(command))
    {
        switch (command->kind)
        {
        case network_host_command_close:
            state = state_closing;
            for (peer* each : peers)
                begin_peer_disconnect(*each);
            // update_running goes straight on to update_closing with the same time, so the goodbye
            // period begins at 0 ms elapsed.
            close_started_ms = now;
            break;
        case network_host_command_send:
            // A message for an unknown or closing peer is dropped without an event.
            if (peer* target = find_peer(uint16_t(command->peer_id)); target != nullptr && !target->closing)
                target->channel_set.queue_message(command->data.data, command->data.size, command->channel);
            break;
        case network_host_command_close_peer:
            if (peer* target = find_peer(uint16_t(command->peer_id)))
                begin_peer_disconnect(*target);
            break;
        default:
            break;
        }
    }
    delete command;
}

bool mm_network_object_host::send_one_control_datagram(peer& target, uint32_t now)
{
    uint32_t length = target.channel_set.write_control_datagram(buffer, now, target.client_token);
    if (length == 0)
        return false;
    network_p2p_send(m_p2p, target.steam_id, buffer, length, target.channels);
    return true;
}

// Control packets go out before data. Each loop runs until the channel set has nothing more to
// write, so one call may send several datagrams.
void mm_network_object_host::send_datagrams(peer& target, uint32_t now)
{
    while (send_one_control_datagram(target, now))
    {
    }
    while (uint32_t length = target.channel_set.write_data_datagram(buffer, now, target.client_token))
        network_p2p_send_data(m_p2p, target.steam_id, buffer, length, target.channels);
}

void mm_network_object_host::listen(uint32_t now)
{
    uint32_t length = 0;
    uint64_t sender = 0;
    while (network_p2p_receive(m_p2p, buffer, length, sender, channels))
    {
        uint64_t token = 0;
        peer* known = nullptr;
        if (network_datagram_token(buffer, length, token))
        {
            for (peer* candidate : peers)
            {
                // Token and sender must both match, the same test read_from_peer makes.
                if (candidate->host_token == token && candidate->steam_id == sender)
                    known = candidate;
            }
        }
        network_datagram_reader reader(buffer, length);
        network_packet packet;
        // A request must come first in its datagram with sequence 0, and its payload must be
        // exactly the 8 bytes of the client token read below.
        if (!reader.first(packet) || packet.kind != network_packet_connect_request || packet.sequence != 0 ||
            packet.payload.size != 8)
            continue;
        if (known == nullptr)
        {
            uint64_t client_token = 0;
            mm_stream(&packet.payload, false).serialise(client_token);
            known = add_peer(sender, client_token, now);
            // The peer ids are used up: the request gets no answer and no event.
            if (known == nullptr)
                continue;
        }
        auto accept = std::make_unique<network_packet>();
        accept->kind = network_packet_connect_accept;
        accept->channel = network_control_channel;
        accept->sequence = 0;
        // 8 bytes of host token and 2 bytes of channel number.
        accept->payload.resize(10);
        mm_stream payload(&accept->payload, true);
        payload.serialise(known->host_token);
        payload.serialise(known->channels.receive_channel);
        known->channel_set.control().outgoing.push_back(accept.release());
        // The answer goes out on the listening channels: the client does not know its own yet.
        if (uint32_t written = known->channel_set.write_control_datagram(buffer, now, known->client_token))
            network_p2p_send(m_p2p, sender, buffer, written, channels);
        // Pushed for a repeated request from a known peer too; mm_network_api::add_peer then
        // returns the peer it already has.
        push_event(network_host_event_peer_connected, known->id, sender);
    }
}

bool mm_network_object_host::read_from_peer(peer& source, uint32_t& length)
{
    uint64_t sender = 0;
    uint64_t token = 0;
    // A datagram that fails the test is skipped and the next one tried. On success it stays in
    // buffer for the caller, with at least one byte after the token.
    while (network_p2p_receive(m_p2p, buffer, length, sender, source.channels))
    {
        // Only the peer's own datagrams: its Steam id as well as its token.
        if (sender == source.steam_id && network_datagram_token(buffer, length, token) &&
            token == source.host_token && length > network_token_bytes)
            return true;
    }
    return false;
}

bool mm_network_object_host::handle_closing_datagram(uint32_t i, uint32_t length)
{
    peer& source = *peers.get(i);
    network_datagram_reader reader(buffer, length);
    network_packet packet;
    while (reader.next(packet))
    {
        if (source.channel_set.acknowledges_disconnect(packet))
        {
            // This destroys the peer, so source must not be touched afterwards. The id is passed
            // by value and survives the erase.
            drop_peer(source.id);
            return false;
        }
    }
    return true;
}

bool mm_network_object_host::handle_peer_datagram(uint32_t i, uint32_t length, uint32_t now)
{
    peer& source = *peers.get(i);
    network_datagram_reader reader(buffer, length);
    network_packet packet;
    while (reader.next(packet))
    {
        bool on_control = packet.channel == network_control_channel;
        if (on_control && packet.kind == network_packet_disconnect)
        {
            // Cleared first, so that the datagram sent next is not filled with older packets in
            // place of the acknowledgement.
            source.channel_set.clear_outgoing();
            source.channel_set.control().queue_ack(packet.sequence, packet.channel);
            // Sent right away, because the peer is dropped below and no later step would send it.
            // It overwrites buffer, so the reader is not used again.
            send_one_control_datagram(source, now);
            // Whole messages that came before the goodbye are handed on first.
            deliver_messages(source);
            drop_peer(source.id);
            return false;
        }
        if (on_control && packet.kind == network_packet_ack)
        {
            // Only an answered ping counts as activity; data alone does not hold off the timeout.
            // The ping is looked up before receive_packet is given the acknowledgement.
            network_packet* acknowledged = source.channel_set.control().find_acknowledged(packet.sequence);
            if (acknowledged != nullptr && acknowledged->kind == network_packet_ping)
            {
                // Counted from the ping's latest send. Unsigned subtraction survives the clock
                // wrapping: a send at 4294967280 answered at 5 gives 21 ms.
                source.round_trip_ms = now - acknowledged->last_send_ms;
                source.last_activity_ms = now;
                push_event(network_host_event_round_trip, source.id, 0, nullptr, source.round_trip_ms);
            }
        }
        source.channel_set.receive_packet(packet);
    }
    return true;
}

void mm_network_object_host::read_peers(uint32_t now)
{
    // A peer dropped while its datagrams are read gives its place to the last peer, which
    // is read in the next pass.
    for (uint32_t i = 0; i < peers.size(); ++i)
    {
        uint32_t length = 0;
        while (read_from_peer(*peers.get(i), length))
        {
            bool kept = peers.get(i)->closing ? handle_closing_datagram(i, length)
                                              : handle_peer_datagram(i, length, now);
            // Index i now names another peer or lies past the end, so reading must stop.
            if (!kept)
                break;
        }
    }
}

void mm_network_object_host::deliver_messages(peer& source)
{
    network_packet* message = nullptr;
    // Channels are emptied one after another, so events from channel 0 come before those from
    // channel 1 whatever their order of arrival.
    for (uint32_t channel = 0; channel < network_data_channels; ++channel)
    {
        while (source.channel_set.data(channel).take_message(message))
        {
            // The payload is moved into the event. Messages of other kinds are taken off the
            // channel and discarded.
            if (message->kind == network_packet_data_fragment)
                push_event(network_host_event_data, source.id, 0, &message->payload);
        }
    }
    delete message;
}

bool mm_network_object_host::update_running(uint32_t now)
{
    // Commands come before sending, so a message queued by the game can leave in this same step.
    run_commands(now);
    if (state == state_closing)
        return update_closing(now);

    listen(now);
    read_peers(now);

    for (peer* each : peers)
    {
        // last_ping_ms starts at 0, so a new peer is normally pinged in the step that adds it: at
        // 50000 ms the difference is far above 1000.
        if (!each->closing && now - each->last_ping_ms > ping_interval_ms)
        {
            each->last_ping_ms = now;
            each->channel_set.control().queue_sequenced(network_packet_ping);
        }
        send_datagrams(*each, now);
        deliver_messages(*each);
    }

    // Runs after read_peers, so an answer that was already waiting still saves its peer. The index
    // stays put after a drop because the last peer has moved there: dropping A from A, B, C leaves
    // C, B, and C is tested next.
    for (uint32_t i = 0; i < peers.size();)
    {
        if (now - peers.get(i)->last_activity_ms > timeout_ms)
            drop_peer(peers.get(i)->id);
        else
            ++i;
    }
    return true;
}

bool mm_network_object_host::update_closing(uint32_t now)
{
    for (uint32_t i = 0; i < peers.size(); ++i)
    {
        uint32_t length = 0;
        while (read_from_peer(*peers.get(i), length))
        {
            if (!handle_closing_datagram(i, length))
                break;
        }
    }
    // Ends early once every peer has acknowledged. Otherwise 1000 ms elapsed still waits and 1001
    // closes, which ends the sessions of the peers left.
    if (!peers.empty() && now - close_started_ms <= goodbye_ms)
    {
        for (peer* each : peers)
            send_one_control_datagram(*each, now);
        return true;
    }
    close(0);
    return false;
}
