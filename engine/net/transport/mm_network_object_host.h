#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/net/transport/network_channel_set.h"
#include "engine/net/transport/network_p2p.h"
#include "engine/platform/mm_steam_networking.h"
#include "engine/templates/mm_queue_locked.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>
#include <mutex>

enum e_network_host_command : uint32_t
{
    network_host_command_start = 0,
    network_host_command_close = 1,
    network_host_command_send = 2,
    network_host_command_close_peer = 3,
};

struct mm_network_host_command
{
    uint32_t kind = network_host_command_start;
    uint32_t peer_id = 0;
    mm_byte_buffer data;
    uint8_t channel = 0;
};

enum e_network_host_event : uint32_t
{
    network_host_event_peer_connected = 0,
    network_host_event_peer_disconnected = 1,
    network_host_event_data = 2,
    network_host_event_round_trip = 3,
    network_host_event_closed = 4,
};

struct mm_network_host_event
{
    uint32_t kind = network_host_event_peer_connected;
    uint16_t peer_id = 0;
    uint64_t steam_id = 0;
    uint32_t reason = 0;
    // One complete message of a data event.
    mm_byte_buffer data;
    uint32_t round_trip_ms = 0;
};

// The hosting end of a session: listens for connection requests and keeps one peer per
// connected client. The network thread calls update; the game talks to it only through the
// command and event queues and the two flags.
class mm_network_object_host : public mm_steam_p2p_listener
{
public:
    enum e_state : uint32_t
    {
        state_idle = 0,
        state_running = 1,
        state_closing = 2,
    };

    static constexpr uint32_t timeout_ms = 60000;
    static constexpr uint32_t ping_interval_ms = 1000;
    static constexpr uint32_t goodbye_ms = 1000;

    struct peer
    {
        uint16_t id = 0;
        // Written at the start of datagrams to the client.
        uint64_t client_token = 0;
        // Datagrams from the client start with it.
        uint64_t host_token = 0;
        uint64_t steam_id = 0;
        uint32_t last_ping_ms = 0;
        uint32_t round_trip_ms = 0;
        network_channel_set channel_set;
        // A local disconnect is under way: only acknowledgements are handled.
        bool closing = false;
        uint32_t last_activity_ms = 0;
        network_p2p_channels channels;
    };

    explicit mm_network_object_host(mm_steam_networking& p2p);
    ~mm_network_object_host() override;
    mm_network_object_host(const mm_network_object_host&) = delete;
    mm_network_object_host& operator=(const mm_network_object_host&) = delete;

    // One step at `now` (milliseconds, wrapping); false once closed.
    bool update(uint32_t now);
    // Appends a peer; null when the peer ids are used up.
    peer* add_peer(uint64_t steam_id, uint64_t client_token, uint32_t now);
    // Pushes the peer-disconnected event; removes the peer when there is one.
    void drop_peer(uint16_t peer_id);
    // Clears the peer's outgoing packets and sends it a disconnect (once).
    void begin_peer_disconnect(peer& target);
    // The first peer of a Steam id, or null.
    peer* find_peer_by_steam_id(uint64_t steam_id);
    // Ends every peer's platform session, pushes the closed event and sets `closed`. Acts
    // once.
    void close(uint32_t reason);
    // Pushes a command; `data` is moved into it.
    void push_command(uint32_t kind, uint32_t peer_id = 0, mm_byte_buffer* data = nullptr, uint8_t channel = 0);
    // Pushes the close command.
    void request_close() { push_command(network_host_command_close); }
    bool is_closed();

    // Accepts every request.
    void on_p2p_session_request(uint64_t remote_id) override;
    // Handed to the network thread through network_pending_session_list.
    void on_p2p_session_connect_fail(uint64_t remote_id) override;

    uint32_t state = state_idle;
    uint32_t last_peer_id = 0;
    mm_queue_owned<peer> peers;
    network_p2p_channels channels{0, 1};
    mm_byte_buffer buffer;
    uint32_t close_started_ms = 0;

    std::mutex flag_mutex;
    bool close_requested = false; // guarded by flag_mutex
    bool closed = false;          // guarded by flag_mutex

    mm_queue_locked<mm_network_host_event> events;
    mm_queue_locked<mm_network_host_command> commands;

private:
    bool update_idle();
    bool update_running(uint32_t now);
    bool update_closing(uint32_t now);
    void run_commands(uint32_t now);
    void listen(uint32_t now);
    void read_peers(uint32_t now);
    // Handles the packets of one datagram of `target` (index i); false when it dropped the peer.
    bool handle_peer_datagram(uint32_t i, uint32_t length, uint32_t now);
    // Only acknowledgements while closing; false when the disconnect was acknowledged and
    // the peer dropped.
    bool handle_closing_datagram(uint32_t i, uint32_t length);
    // The next datagram on the peer's channels from the peer itself; false when none is left.
    bool read_from_peer(peer& source, uint32_t& length);
    bool send_one_control_datagram(peer& target, uint32_t now);
    void send_datagrams(peer& target, uint32_t now);
    // Hands the peer's complete received messages on as data events.
    void deliver_messages(peer& source);
    peer* find_peer(uint16_t peer_id, uint32_t* index = nullptr);
    void push_event(uint32_t kind, uint16_t peer_id, uint64_t steam_id = 0, mm_byte_buffer* data = nullptr,
                    uint32_t round_trip_ms = 0);

    mm_steam_networking& m_p2p;
    // Whether host_count holds this host.
    bool m_counted = false;
};
