#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/net/transport/network_channel_set.h"
#include "engine/net/transport/network_p2p.h"
#include "engine/platform/mm_steam_networking.h"
#include "engine/templates/mm_queue_locked.h"

#include <atomic>
#include <cstdint>
#include <mutex>

enum e_network_client_command : uint32_t
{
    network_client_command_connect = 0,
    network_client_command_send = 1,
    network_client_command_disconnect = 2,
};

struct mm_network_client_command
{
    uint32_t kind = network_client_command_connect;
    uint64_t steam_id = 0;
    mm_byte_buffer data;
    uint32_t channel = 0;
};

enum e_network_client_event : uint32_t
{
    network_client_event_connected = 0,
    network_client_event_data = 1,
    network_client_event_disconnected = 2,
};

// Why a client closed.
enum e_network_client_reason : uint32_t
{
    network_client_reason_local = 0,
    network_client_reason_no_accept = 4,
    network_client_reason_no_ping = 5,
    network_client_reason_remote = 6,
};

struct mm_network_client_event
{
    uint32_t kind = network_client_event_connected;
    // The reason of a disconnected event.
    uint32_t value = 0;
    // One complete message of a data event.
    mm_byte_buffer data;
};

// A connection to one host. The network thread calls update; the game talks to it only
// through the command and event queues and the two flags.
class mm_network_object_client : public mm_steam_p2p_listener
{
public:
    enum e_state : uint32_t
    {
        state_idle = 0,
        state_connecting = 1,
        state_connected = 2,
        state_disconnecting = 3,
    };

    static constexpr uint32_t timeout_ms = 60000;
    static constexpr uint32_t goodbye_ms = 1000;

    explicit mm_network_object_client(mm_steam_networking& p2p);
    ~mm_network_object_client() override;
    mm_network_object_client(const mm_network_object_client&) = delete;
    mm_network_object_client& operator=(const mm_network_object_client&) = delete;

    // One step at `now` (milliseconds, wrapping); false once closed.
    bool update(uint32_t now);
    void connect(uint64_t steam_id, uint32_t now);
    // Pushes the disconnected event with `reason`, ends the platform session and sets
    // `closed`. Acts once.
    void close(uint32_t reason);
    // Pushes a command; `data` is moved into it.
    void push_command(uint32_t kind, uint64_t steam_id = 0, mm_byte_buffer* data = nullptr, uint32_t channel = 0);
    // Pushes the disconnect command.
    void request_disconnect() { push_command(network_client_command_disconnect); }
    bool is_closed();

    void on_p2p_session_request(uint64_t remote_id) override;
    // Only recorded: the next update closes with reason 6.
    void on_p2p_session_connect_fail(uint64_t remote_id) override;

    uint32_t state = state_idle;
    uint32_t last_activity_ms = 0;
    uint64_t host_token = 0;
    uint64_t own_token = 0;
    // Written by the network thread, read by the callbacks.
    std::atomic<uint64_t> host_steam_id{0};
    network_p2p_channels channels{0, 1};
    network_channel_set channel_set;
    mm_byte_buffer buffer;

    std::mutex flag_mutex;
    bool close_requested = false; // guarded by flag_mutex
    bool closed = false;          // guarded by flag_mutex

    mm_queue_locked<mm_network_client_event> events;
    mm_queue_locked<mm_network_client_command> commands;

private:
    bool update_idle(uint32_t now);
    bool update_connecting(uint32_t now);
    bool update_connected(uint32_t now);
    bool update_disconnecting(uint32_t now);
    // The next datagram from the host carrying our token; false when none is left.
    bool read_from_host(uint32_t& length);
    void send_control_datagrams(uint32_t now);
    bool send_one_control_datagram(uint32_t now);
    void send_data_datagrams(uint32_t now);
    void push_event(uint32_t kind, uint32_t value, mm_byte_buffer* data = nullptr);
    bool take_connect_failure();

    mm_steam_networking& m_p2p;
    // Whether client_count holds this client.
    bool m_counted = false;
    bool m_connect_failed = false; // guarded by flag_mutex
};
