/*
 * Starts, runs and ends a network session above the transport. Transport events create peers and
 * fill their incoming containers; outgoing containers are turned into packets when flushed. On a
 * host, the player's own side is local_peer, and the server's view of that player is a loopback
 * peer with id 0; messages pass between the two without packets. The joined list only points at
 * peers owned by the main list, so it is emptied first. disconnect must flush before it clears,
 * since clearing releases the transport.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_update_fit.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_networking.h"

#include <cstdio>
#include <memory>

namespace
{

constexpr const char* unnamed_client = "unnamed client";

} // namespace

const char* mm_network_api::connection_error_text(uint32_t reason)
{
    switch (reason)
    {
    case network_client_reason_no_accept:
        return "Failed to connect to server.\n\n"
               "- Make sure Tidehollow is not being blocked by your PC's firewall, or the host's firewall\n"
               "- Check that you and the host are both connected to Steam and are not in offline mode\n"
               "- You may also try forwarding the Steam P2P ports (UDP 3478, 4379, 4380) on the host's PC "
               "(check online for instructions on how to forward ports for your specific router)";
    case network_client_reason_no_ping:
        return "Network timeout";
    case network_client_reason_remote:
        return "Disconnected from server";
    default:
        return "An unknown error occured";
    }
}

void mm_network_api::start_server()
{
    host = create_host();
    network_tick = 0;
    bytes_sent = 0;
    bytes_received = 0;
    active = true;
    // Emptied before peers, which owns what these pointers refer to.
    joined_peers.clear();
    peers.clear();
    permissions.add_admin(p2p().local_id());
}

// On a host this has to follow start_server, which clears peers and would destroy the loopback
// peer made here.
void mm_network_api::start_local()
{
    server_steam_id = p2p().local_id();
    connection_error = mm_string();
    bytes_sent = 0;
    bytes_received = 0;
    active = true;
    create_local_peer();
    // Shares id 0 with local_peer, which is how flush_local_peer finds it.
    c_network_peer* loopback = add_peer(0, 0);
    loopback->is_local = true;
    loopback->state = network_peer_state_joined;
    local_player = loopback;
    // Placed directly in the server side's incoming messages, so the host's own player goes
    // through a handshake without a packet being sent.
    loopback->incoming.push_client_to_server_handshake(steam_get_persona_name(), password, nullptr);
    connection_state = network_connection_running;
}

void mm_network_api::connect_to_server(uint64_t steam_id)
{
    // Kept for later: the handshake made on the connected event includes it.
    server_steam_id = steam_id;
    client = create_client(steam_id);
    joined_peers.clear();
    peers.clear();
    connection_state = network_connection_connecting;
    connection_error = mm_string();
    bytes_sent = 0;
    bytes_received = 0;
    active = true;
}

void mm_network_api::update_client()
{
    if (client)
    {
        mm_network_client_event* event = nullptr;
        while (client.pop_event(event))
            handle_client_event(*event);
        delete event;
    }
    collect_closed();
}

void mm_network_api::handle_client_event(const mm_network_client_event& event)
{
    switch (event.kind)
    {
    case network_client_event_connected:
    {
        c_network_peer* peer = create_local_peer();
        connection_state = network_connection_handshake_sent;
        const uint64_t identity = server_steam_id;
        // Only queued here; it leaves with the next flush_local_peer.
        peer->outgoing_batched.push_client_to_server_handshake(steam_get_persona_name(), password, &identity,
                                                               handshake_clock);
        break;
    }
    case network_client_event_data:
        if (local_peer != nullptr)
        {
            receive_packet(*local_peer, event.data);
            // The first packet from the server ends the handshake stage; later ones set the same
            // state again.
            connection_state = network_connection_running;
        }
        break;
    case network_client_event_disconnected:
        // Only the text and the state are recorded. The client and local_peer remain until
        // clear_session.
        connection_error = mm_string(connection_error_text(event.value));
        connection_state = network_connection_failed;
        break;
    default:
        break;
    }
}

void mm_network_api::handle_server_event(const mm_network_host_event& event)
{
    switch (event.kind)
    {
    case network_host_event_peer_connected:
        add_peer(event.peer_id, event.steam_id);
        break;
    case network_host_event_peer_disconnected:
        // Queued and not removed here, so data events handled earlier can still be worked off with
        // their peer in place.
        peers_to_drop.push_back(event.peer_id);
        break;
    case network_host_event_data:
        if (c_network_peer* peer = find_peer(event.peer_id))
        {
            // Messages may already be waiting from earlier packets. With 3 waiting and 2 arriving,
            // only indices 3 and 4 are gone through.
            const uint32_t first_new = peer->incoming.messages.size();
            receive_packet(*peer, event.data);
            // A client speaks only for itself, whatever id it wrote.
            for (uint32_t i = first_new; i < peer->incoming.messages.size(); ++i)
            {
                c_network_message* message = peer->incoming.messages.get(i);
                if (auto* request = dynamic_cast<c_network_message_client_to_server_request*>(message))
                    request->sender_peer_id = peer->peer_id;
                else if (auto* spawn = dynamic_cast<c_network_message_client_to_server_request_spawn_vehicle*>(message))
                    spawn->requesting_peer_id = peer->peer_id;
            }
        }
        break;
    case network_host_event_round_trip:
        if (c_network_peer* peer = find_peer(event.peer_id))
            peer->round_trip_ms = event.round_trip_ms;
        break;
    default:
        break;
    }
}

void mm_network_api::receive_packet(c_network_peer& peer, const mm_byte_buffer& packet)
{
    // Counted before parsing, so the totals cover the packet whatever it holds.
    peer.bytes_received += packet.size;
    peer.last_packet_received = packet.size;
    bytes_received += packet.size;
    // The stream takes a buffer it may change, while the packet is const, so it reads from a copy.
    mm_byte_buffer copy;
    copy.assign(packet);
    mm_stream stream(&copy, false);
    peer.incoming.serialise(stream);
}

c_network_peer* mm_network_api::find_peer(uint16_t peer_id)
{
    for (c_network_peer* peer : peers)
    {
        if (peer->peer_id == peer_id)
            return peer;
    }
    return nullptr;
}

c_network_peer* mm_network_api::find_joined_peer(uint16_t peer_id)
{
    for (c_network_peer* peer : joined_peers)
    {
        if (peer->peer_id == peer_id)
            return peer;
    }
    return nullptr;
}

c_network_player* mm_network_api::find_player(uint16_t peer_id)
{
    for (c_network_player* player : players)
    {
        if (player->peer_id == peer_id)
            return player;
    }
    return nullptr;
}

// Replaces any earlier local peer, so pointers to the old one are dead after this call.
c_network_peer* mm_network_api::create_local_peer()
{
    auto peer = std::make_unique<c_network_peer>();
    peer->peer_id = 0;
    peer->name = mm_string("host");
    // Makes send_container use the client. Not to be confused with is_local, which marks the
    // host's loopback peer in peers.
    peer->is_local_peer = true;
    delete local_peer;
    local_peer = peer.release();
    return local_peer;
}

c_network_peer* mm_network_api::add_peer(uint16_t peer_id, uint64_t steam_id)
{
    // The host may report the same peer as connected more than once. The existing peer is returned
    // as it is, without taking over the Steam id passed in.
    if (c_network_peer* existing = find_peer(peer_id))
        return existing;
    auto* peer = new c_network_peer();
    peers.push_back_owned(peer);
    peer->peer_id = peer_id;
    peer->steam_id = steam_id;
    peer->name = mm_string(unnamed_client);
    return peer;
}

c_network_player* mm_network_api::add_player(uint16_t peer_id, const mm_string& name, bool not_counted, bool admin,
                                             bool authorised)
{
    // A player already listed keeps its name and rights; the arguments are ignored.
    if (c_network_player* existing = find_player(peer_id))
        return existing;
    auto* player = new c_network_player();
    players.push_back_owned(player);
    player->peer_id = peer_id;
    player->name = name;
    player->not_counted = not_counted;
    player->is_admin = admin;
    player->is_authorised = authorised;
    return player;
}

void mm_network_api::remove_peer(uint16_t peer_id)
{
    for (uint32_t i = 0; i < peers.size(); ++i)
    {
        c_network_peer* peer = peers.get(i);
        if (peer->peer_id != peer_id)
            continue;
        // Pointers to the peer are removed before the peer itself is destroyed. The index stays
        // put after an erase, because the next entry has moved into its place.
        for (uint32_t j = 0; j < joined_peers.size();)
        {
            if (joined_peers.get(j) == peer)
                joined_peers.erase(j);
            else
                ++j;
        }
        if (local_player == peer)
            local_player = nullptr;
        // The character outlives its peer: it is handed on here, before the pointer is lost.
        if (peer->character != nullptr)
            departed_characters.push_back(peer->character);
        // The last peer takes this place, so the order of peers is not kept.
        peers.erase_swap_last(i);
        return;
    }
}

uint32_t mm_network_api::count_counted_peers() const
{
    uint32_t count = 0;
    for (const c_network_peer* peer : peers)
    {
        if (!peer->not_counted)
            ++count;
    }
    return count;
}

void mm_network_api::drop_peer(uint16_t peer_id, uint32_t reason)
{
    if (host)
        host.close_peer(peer_id);
    c_network_peer* peer = find_peer(peer_id);
    // A second call for the same id ends here, for instance when the transport reports a
    // disconnect this call itself asked for. Ids are not reused, so no newer peer can be hit.
    if (peer == nullptr)
        return;
    // Only the departure of a joined peer is announced. This has to come before remove_peer, which
    // destroys the state read here.
    if (peer->state == network_peer_state_joined)
    {
        for (c_network_peer* other : joined_peers)
        {
            if (other->peer_id == peer_id)
                continue;
            // One notice for each receiver, because every container owns its messages.
            auto* notice = new c_network_message_server_to_client_player_disconnected();
            notice->peer_id = peer_id;
            notice->reason = reason;
            other->outgoing_batched.messages.push_back_owned(notice);
        }
    }
    remove_peer(peer_id);
}

void mm_network_api::disconnect()
{
    if (active)
    {
        active = false;
        // Only a pure client says goodbye this way; a host's local_peer has no server to leave.
        if (!host && local_peer != nullptr)
            local_peer->outgoing_batched.messages.push_back_owned(new c_network_message_client_to_server_disconnect());
        flush_peers();
        if (!host)
            flush_local_peer();
        // Takes in the events still waiting before the client is released.
        update_client();
    }
    clear_session();
    network_set_session_is_open(false);
    network_set_is_server(false);
}

void mm_network_api::clear_session()
{
    outgoing_requests.requests.clear();
    joined_peers.clear();
    peers.clear();
    // Ids of this session must not drop peers of the next.
    peers_to_drop.clear();
    departed_characters.clear();
    local_player = nullptr;
    delete local_peer;
    local_peer = nullptr;
    players.clear();
    host.release();
    client.release();
}

// A container too large for a packet loses the last events of its updates until it fits;
// one that still does not is dropped whole.
void mm_network_api::send_container(c_network_peer& peer, c_network_message_container& container, uint8_t channel)
{
    mm_byte_buffer packet;
    bool written = container.write_packet(packet);
    if (!written)
    {
        char line[128];
        // Shortens the container itself, so the second write_packet sees fewer events. When
        // nothing could be removed, a second try would fail the same way and is skipped.
        const uint32_t dropped = network_fit_update_events(container, c_network_message_container::max_packet_bytes);
        if (dropped > 0)
        {
            std::snprintf(line, sizeof line,
                          "network: the update for peer %u exceeds 10 MiB: its last %u events are dropped",
                          unsigned(peer.peer_id), unsigned(dropped));
            log_output_write(log_level_file, line);
            written = container.write_packet(packet);
        }
        if (!written)
        {
            std::snprintf(line, sizeof line, "network: a packet for peer %u exceeds 10 MiB and is dropped",
                          unsigned(peer.peer_id));
            log_output_write(log_level_file, line);
        }
    }
    // local_peer sends through the client, the others through the host. Without that transport
    // nothing is sent or counted.
    if (written && (peer.is_local_peer ? bool(client) : bool(host)))
    {
        peer.bytes_sent += packet.size;
        peer.last_packet_sent = packet.size;
        bytes_sent += packet.size;
        if (peer.is_local_peer)
            client.send(packet, channel);
        else
            host.send(peer.peer_id, packet, channel);
    }
    // current_update points into this container, so it is reset before the messages go; otherwise
    // later events would be written to a deleted update.
    if (&container == &peer.outgoing_batched)
        peer.current_update = nullptr;
    // Cleared whether or not the packet was sent: a dropped container is not tried again.
    container.messages.clear();
}

void mm_network_api::send_singles(c_network_peer& peer)
{
    while (!peer.outgoing_single.messages.empty())
    {
        c_network_message_container one;
        // Each message travels in a packet of its own, oldest first, so one that is too large
        // costs only itself. Singles use channel 1, batches channel 0.
        one.messages.push_back_owned(peer.outgoing_single.messages.take_at(0));
        send_container(peer, one, 1);
    }
}

void mm_network_api::flush_local_peer()
{
    if (local_peer == nullptr)
        return;
    if (host)
    {
        c_network_peer* loopback = nullptr;
        for (c_network_peer* peer : peers)
        {
            if (peer->peer_id == local_peer->peer_id)
                loopback = peer;
        }
        // Without a loopback peer the messages stay in local_peer's containers.
        if (loopback == nullptr)
            return;
        local_peer->outgoing_batched.move_to(loopback->incoming);
        local_peer->outgoing_single.move_to(loopback->incoming);
        return;
    }
    if (!local_peer->outgoing_batched.messages.empty())
        send_container(*local_peer, local_peer->outgoing_batched, 0);
    send_singles(*local_peer);
}

void mm_network_api::flush_peers()
{
    for (c_network_peer* peer : peers)
    {
        if (peer->is_local)
        {
            if (local_peer != nullptr)
            {
                peer->outgoing_batched.move_to(local_peer->incoming);
                peer->outgoing_single.move_to(local_peer->incoming);
                // The update now belongs to the receiving side, so nothing more may be added to
                // it.
                peer->current_update = nullptr;
            }
            continue;
        }
        if (!peer->outgoing_batched.messages.empty())
            send_container(*peer, peer->outgoing_batched, 0);
        send_singles(*peer);
    }
}
