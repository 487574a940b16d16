#pragma once

#include "engine/foundation/system/mm_thread_object.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/transport/c_network_message_container.h"
#include "engine/net/transport/c_network_packet_logger.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/c_server_permissions.h"
#include "engine/net/transport/mm_network_client_handle.h"
#include "engine/net/transport/mm_network_host_handle.h"
#include "engine/platform/mm_steam_auth.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>
#include <mutex>

class mm_steam_networking;

enum e_network_connection_state : uint32_t
{
    network_connection_connecting = 0,
    network_connection_running = 2,
    network_connection_handshake_sent = 3,
    network_connection_failed = 4,
};

// The game's network layer: the network thread that drives every host and client, the
// lists they live in and the handles through which the session holds them; and the
// multiplayer session (hosting or joining, peers, players, permissions) that moves
// transport messages between containers and packets.
//
// The network thread updates one object at a time under api_mutex and sleeps 1 ms after
// each pass. The session (one logic thread) creates objects, talks to them through their
// handles and calls collect_closed every update; an object whose last session handle is
// released is asked to close, and freed once it has.
class mm_network_api : public mm_thread_object
{
public:
    // Connections use `p2p`, or the local user's peer-to-peer networking when null.
    explicit mm_network_api(mm_steam_networking* p2p = nullptr);
    ~mm_network_api() override;

    // Where the player asked to connect: the 64-bit id of the host to join, 0 for none.
    uint64_t connect_target = 0;

    // Starts the network thread (this platform needs no socket start-up).
    bool start_network();
    // Stops the network thread (which closes what is still open without a goodbye), asks
    // every object to close and drops the api's references. Done by the destructor too.
    void shutdown();

    mm_network_host_handle create_host();
    mm_network_client_handle create_client(uint64_t steam_id);
    // Asks objects whose only holder is the api to close, and frees those that have.
    void collect_closed();

    // Updated by the network thread; guarded by api_mutex.
    mm_queue<mm_network_object_host*> hosts;
    mm_queue<mm_network_object_client*> clients;
    std::mutex api_mutex;
    // One reference to every object that exists; touched by the session's thread only.
    mm_queue<mm_network_host_handle> host_handles;
    mm_queue<mm_network_client_handle> client_handles;

    // --- The session. Used by one thread at a time (the menus' or the game's logic thread);
    // no lock of its own.

    mm_network_host_handle host;
    mm_network_client_handle client;
    // Session totals of packet bytes handed to and read from the transport.
    uint32_t bytes_sent = 0;
    uint32_t bytes_received = 0;
    bool active = false;
    // The host's account (this process's own when hosting).
    uint64_t server_steam_id = steam_id_invalid;
    uint32_t player_limit = 10;
    // Sent in the handshake only; never logged.
    mm_string password;
    // This process's own player; owned.
    c_network_peer* local_peer = nullptr;
    // Host: one per connection and the loopback record of the own player; owned.
    mm_queue_owned<c_network_peer> peers;
    // Host: into peers, in join order.
    mm_queue<c_network_peer*> joined_peers;
    // Everybody in the session as the host announced them; owned.
    mm_queue_owned<c_network_player> players;
    // The own player's record: the loopback peer on the host, the own entry on a client.
    c_network_player* local_player = nullptr;
    // Host: peers the server tick drops at its end.
    mm_queue<uint16_t> peers_to_drop;
    // Host: the character records (the game's, untyped) of players removed since the server
    // tick last worked through them.
    mm_queue<void*> departed_characters;
    c_server_permissions permissions;
    // The id the host gave this client.
    uint16_t own_peer_id = 0;
    uint32_t network_tick = 0;
    // Pushed by the game (any thread, under the queue's lock); moved into a kind-3 message
    // each tick.
    c_client_to_server_request_queue outgoing_requests;
    // Messages that travel one per packet (kind 14), moved to the local peer each tick.
    c_network_message_container pending_single_messages;
    uint32_t connection_state = network_connection_connecting;
    mm_string connection_error;
    // Traffic per message kind, for a developer panel.
    c_network_packet_logger packet_logger;
    // The millisecond clock of the handshake's ticket wait; the real one when null.
    c_network_message_container::clock_t handshake_clock = nullptr;

    void start_server();
    void start_local();
    void connect_to_server(uint64_t steam_id);
    void update_client();
    void handle_server_event(const mm_network_host_event& event);
    void handle_client_event(const mm_network_client_event& event);
    c_network_peer* find_peer(uint16_t peer_id);
    c_network_peer* find_joined_peer(uint16_t peer_id);
    c_network_player* find_player(uint16_t peer_id);
    c_network_peer* create_local_peer();
    // A peer id that already has a record keeps that record.
    c_network_peer* add_peer(uint16_t peer_id, uint64_t steam_id);
    // An id already present gives the existing entry unchanged.
    c_network_player* add_player(uint16_t peer_id, const mm_string& name, bool not_counted, bool admin,
                                 bool authorised);
    void remove_peer(uint16_t peer_id);
    uint32_t count_counted_peers() const;
    // Closes the peer's connection and tells the other joined peers it left (kind 11).
    void drop_peer(uint16_t peer_id, uint32_t reason);
    // Leaves the session; the client says goodbye first.
    void disconnect();
    void flush_local_peer();
    void flush_peers();

    // Host only, on joined peers other than the own player (id 0); each tells every joined
    // peer. Kick and ban refuse admins.
    void kick_peer(uint16_t peer_id);
    void ban_peer(uint16_t peer_id);
    void add_admin(uint16_t peer_id);
    void remove_admin(uint16_t peer_id);
    void add_authorised(uint16_t peer_id);
    void remove_authorised(uint16_t peer_id);

    // The text a client shows for a closed connection of reason `reason`.
    static const char* connection_error_text(uint32_t reason);

    // Hosts and clients made from now on use `p2p`: a layer built before its networking (an
    // application's) is pointed at the user it plays as.
    void set_p2p(mm_steam_networking* p2p) { m_p2p = p2p; }

protected:
    void tick() override;
    void on_stop() override;

private:
    mm_steam_networking& p2p();
    void apply_connect_failures();
    // Reads a packet from a peer into `peer`'s incoming container and counts it.
    void receive_packet(c_network_peer& peer, const mm_byte_buffer& packet);
    // Writes `container` as one packet and sends it, counted against `peer`; a container
    // too large for a packet is logged and dropped. Cleared either way.
    void send_container(c_network_peer& peer, c_network_message_container& container, uint8_t channel);
    void send_singles(c_network_peer& peer);
    void clear_session();
    // The joined peer that an admin operation may act on, or null.
    c_network_peer* permission_target(uint16_t peer_id);
    void announce(const char* text, const c_network_peer& peer);

    mm_steam_networking* m_p2p;
};
