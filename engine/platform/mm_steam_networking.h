#pragma once

#include "engine/platform/mm_steam_p2p_registry.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The online service's peer-to-peer networking for one user: unreliable datagrams of up to
// 1200 bytes on numbered channels between users, sessions that are accepted or closed, and
// the session-request (1202) and connect-failure (1203) callbacks.
//
// Datagrams really travel as UDP on 127.0.0.1. Each object binds one port and records it
// under its user's id (mm_steam_p2p_registry), so games of one machine find each other. A
// datagram carries its sender, its receiver and its channel; one for another user, or one
// whose source port is not the port recorded for the sender it names, is dropped. Datagrams
// from a user whose session is not accepted are held until it is and raise 1202; sending to
// a user accepts its session. A send to a user nobody runs raises 1203. Every queue is
// bounded and drops what exceeds it.
//
// Every call is thread-safe. Callbacks are delivered by run_callbacks on the calling thread.

constexpr int32_t steam_callback_p2p_session_request = 1202;
constexpr int32_t steam_callback_p2p_session_connect_fail = 1203;

// Told about the sessions of the object it is registered with.
class mm_steam_p2p_listener
{
public:
    virtual ~mm_steam_p2p_listener() = default;
    virtual void on_p2p_session_request(uint64_t remote_id) = 0;
    virtual void on_p2p_session_connect_fail(uint64_t remote_id) = 0;
};

// Damage done to datagrams as they are sent, for tests: each one is lost, doubled or
// held back behind the next one with these probabilities, drawn from a generator seeded
// with `seed`. All zero (the default) sends every datagram once, in order.
struct mm_steam_p2p_faults
{
    uint64_t seed = 0;
    double loss = 0.0;
    double duplicate = 0.0;
    double reorder = 0.0;
};

class mm_steam_networking
{
public:
    static constexpr uint32_t max_datagram_bytes = 1200;

    // Opens the port of `local_id` and records it in `registry_folder` (ending with "/").
    // When either fails the object stays closed: sends raise 1203 and nothing arrives.
    mm_steam_networking(uint64_t local_id, const std::string& registry_folder);
    ~mm_steam_networking();
    mm_steam_networking(const mm_steam_networking&) = delete;
    mm_steam_networking& operator=(const mm_steam_networking&) = delete;

    bool is_open() const { return m_socket >= 0; }
    uint64_t local_id() const { return m_local_id; }
    uint16_t port() const { return m_port; }
    const std::string& registry_folder() const { return m_registry.folder(); }

    // Unreliable: the datagram arrives at most once (twice under the fault injector). False
    // for more than 1200 bytes or a closed object.
    bool send_p2p_packet(uint64_t remote_id, const void* data, uint32_t size, uint16_t channel);
    // The size of the next datagram waiting on `channel`.
    bool is_p2p_packet_available(uint32_t& size, uint16_t channel);
    // Takes the next datagram of `channel` into `data`; a datagram larger than `capacity` is
    // dropped and reported as none.
    bool read_p2p_packet(void* data, uint32_t capacity, uint32_t& size, uint64_t& remote_id, uint16_t channel);
    bool accept_p2p_session_with_user(uint64_t remote_id);
    // Forgets the session: what the user sent and was not read is dropped, and its next
    // datagram needs a new acceptance.
    bool close_p2p_session_with_user(uint64_t remote_id);

    // A listener is registered once however often it is added. Once unregistration has
    // returned, no callback runs on the listener, also when another thread is delivering.
    void register_listener(mm_steam_p2p_listener* listener);
    void unregister_listener(mm_steam_p2p_listener* listener);
    // Reads what arrived and delivers the callbacks queued so far.
    void run_callbacks();

    void set_faults(const mm_steam_p2p_faults& faults);

    // Bounds of the queues.
    static constexpr uint32_t max_waiting_per_channel = 1024;
    static constexpr uint32_t max_waiting = 8192;
    static constexpr uint32_t max_held = 256;
    static constexpr uint32_t max_callbacks = 256;

private:
    struct datagram
    {
        uint64_t sender;
        uint16_t channel;
        std::vector<uint8_t> bytes;
    };
    struct callback
    {
        int32_t kind;
        uint64_t remote_id;
    };
    struct port_record
    {
        uint16_t port;
        uint64_t checked_ns;
    };
    struct outgoing
    {
        uint16_t port;
        std::vector<uint8_t> bytes;
    };

    void receive_waiting();
    void file(datagram&& incoming);
    void queue_callback(int32_t kind, uint64_t remote_id);
    bool sender_port_matches(uint64_t sender, uint16_t source_port);
    bool port_of(uint64_t remote_id, uint16_t& port, bool allow_cached);
    void transmit(const outgoing& packet);
    void transmit_held_back();
    void accept_locked(uint64_t remote_id);
    bool is_registered(mm_steam_p2p_listener* listener);

    const uint64_t m_local_id;
    mm_steam_p2p_registry m_registry;
    int m_socket = -1;
    uint16_t m_port = 0;

    std::mutex m_mutex;
    std::map<uint16_t, std::deque<datagram>> m_waiting;
    uint32_t m_waiting_count = 0;
    std::deque<datagram> m_held;
    std::set<uint64_t> m_accepted;
    std::set<uint64_t> m_requested;
    std::unordered_map<uint64_t, port_record> m_ports;
    std::deque<callback> m_callbacks;
    std::vector<mm_steam_p2p_listener*> m_listeners;
    mm_steam_p2p_faults m_faults;
    std::mt19937_64 m_fault_random;
    std::vector<outgoing> m_held_back;

    // Held while callbacks are delivered and while a listener is removed.
    std::recursive_mutex m_delivery_mutex;
};

// The peer-to-peer networking of the local user (steam_get_local_id), recorded in the
// user's private folder in the temporary folder; made on first use. steam_api_run_callbacks
// delivers its callbacks.
mm_steam_networking& steam_networking();
// The folder where that object recorded its port; empty before it is made or when it is closed.
std::string steam_networking_folder();
// Delivers the local user's peer-to-peer callbacks when that object has been made.
void steam_networking_run_callbacks();
