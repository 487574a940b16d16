#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/session/host/host_request_peer_record.h"
#include "game/session/host/host_request_rule.h"

#include <cstdint>

class c_client_to_server_request;
class c_network_message_client_to_server_request_spawn_vehicle;
class c_network_peer;
class c_scene;
class mm_network_api;

enum e_request_admission : uint32_t
{
    // The request goes on to its handler.
    request_admitted = 0,
    // The request reaches no handler; nothing goes back to the sender.
    request_refused = 1,
    // A vehicle asked about again too soon: its answer waits (`take_due_answers`).
    request_held = 2,
};

// A question about a vehicle, asked again too soon, that the host answers when it is due.
struct host_request_held_answer
{
    uint16_t peer_id = 0;
    // c_client_to_server_request_get_vehicle_data's or c_client_to_server_request_get_vehicle_state's.
    uint32_t kind = 0;
    uint32_t vehicle_id = 0;
    uint32_t due_tick = 0;
};

// The host's one place that decides whether a client's request reaches its handler: the
// request dispatch asks `admit` before every request, in message order, and handles only
// what it admits. The host's own player (its loopback peer) acts for the characters and
// creatures the host runs and is always admitted; a remote sender must have joined, keep to
// the numbers, slots, targets, reach and rights each rule sets, and to its budgets. Every
// check is one an honest client passes. A refusal sends nothing back and writes one log line
// (peer, kind, rule), at most a few per peer a second.
class c_host_request_checks
{
public:
    static constexpr uint32_t max_requests_per_message = 1024;
    // Ticks between two answers about one vehicle to one peer.
    static constexpr uint32_t vehicle_answer_ticks = 60;

    // `index` is the request's place in its message. The world is the host's.
    e_request_admission admit(mm_network_api& session, const c_network_peer& sender,
                              const c_client_to_server_request& request, uint32_t index, c_scene& world);
    // A vehicle spawned from the sender's vehicle editor (transport kind 14).
    e_request_admission admit(mm_network_api& session, const c_network_peer& sender,
                              const c_network_message_client_to_server_request_spawn_vehicle& message, c_scene& world);

    // The held answers due at the tick, in the order they were held, taken out.
    void take_due_answers(uint32_t network_tick, mm_queue<host_request_held_answer>& out);
    // Forgets a peer that left, with its held answers.
    void forget_peer(uint16_t peer_id);

private:
    host_request_peer_record& record_of(const c_network_peer& sender);
    // `what` and `kind` name the refused request or transport message in the log.
    e_request_admission refuse(host_request_peer_record& record, uint32_t tick, const char* what, uint32_t kind,
                               e_host_request_rule rule);
    // Admitted, or held when the vehicle was answered about within the last period.
    e_request_admission pace_vehicle_answer(host_request_peer_record& record, uint32_t tick, uint32_t kind,
                                            uint32_t vehicle_id);

    mm_queue_owned<host_request_peer_record> peers;
    mm_queue<host_request_held_answer> held;
};
