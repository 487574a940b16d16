#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/records/payload_records.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/transport/c_network_message.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The fourteen transport messages. Kinds 2, 4 and 5 carry nothing but their kind.

// The version text both ends send; a differing one fails the handshake.
constexpr const char* network_protocol_version = "v1.8.5";

class c_network_message_client_to_server_handshake : public network_message_of_kind<1>
{
public:
    mm_string player_name;
    mm_string version;
    // The password and the identity ticket never go to a log or a file.
    mm_string password;
    // Upper-case hex of the platform's session ticket for the host; empty for none.
    mm_string identity_ticket;

    void serialise(mm_stream& stream) override;
};

class c_network_message_client_to_server_set_loaded : public network_message_of_kind<2>
{
};

class c_network_message_client_to_server_request : public network_message_of_kind<3>
{
public:
    uint16_t sender_peer_id = 0;
    c_client_to_server_request_queue requests;

    void serialise(mm_stream& stream) override;
};

// Never sent; receivers ignore it.
class c_network_message_client_to_server_set_controlling_peer : public network_message_of_kind<4>
{
};

class c_network_message_client_to_server_disconnect : public network_message_of_kind<5>
{
};

class c_network_message_server_to_client_fail_handshake : public network_message_of_kind<6>
{
public:
    // An e_network_fail_handshake_reason.
    uint32_t reason = 0;
    mm_string host_version;

    void serialise(mm_stream& stream) override;
};

class c_network_message_server_to_client_handshake : public network_message_of_kind<7>
{
public:
    uint32_t world_seed = 0;
    // The client's u16 peer id in a u32.
    uint32_t peer_id = 0;
    uint32_t host_value = 0;
    uint32_t player_limit = 0;
    // The host's game settings as a binary document.
    mm_byte_buffer game_settings;

    void serialise(mm_stream& stream) override;
};

class c_network_message_server_to_client_update : public network_message_of_kind<8>
{
public:
    uint32_t network_tick = 0;
    uint32_t elapsed_ms = 0;
    c_server_to_client_event_list events;

    void serialise(mm_stream& stream) override;
};

class c_network_message_server_to_client_set_network_tick : public network_message_of_kind<9>
{
public:
    uint32_t network_tick = 0;
    uint32_t game_tick_counter = 0;

    void serialise(mm_stream& stream) override;
};

class c_network_message_server_to_client_connected_players : public network_message_of_kind<10>
{
public:
    mm_queue<network_player_entry> players;

    void serialise(mm_stream& stream) override;
};

class c_network_message_server_to_client_player_disconnected : public network_message_of_kind<11>
{
public:
    uint16_t peer_id = 0;
    // An e_network_disconnect_reason.
    uint32_t reason = 0;

    void serialise(mm_stream& stream) override;
};

// Why a player left, as kind 11 tells the others.
enum e_network_disconnect_reason : uint32_t
{
    network_disconnect_reason_ordinary = 0,
    network_disconnect_reason_network_conditions = 3,
    network_disconnect_reason_authorisation_failed = 4,
};

class c_network_message_server_to_client_set_vehicle_data : public network_message_of_kind<12>
{
public:
    uint32_t vehicle_id = 0;
    bool first_spawn = false;
    bool player_created = false;
    // The vehicle's XML document, compressed.
    mm_byte_buffer definition;
    // The vehicle's state as a binary document, uncompressed.
    mm_byte_buffer state;

    void serialise(mm_stream& stream) override;
};

class c_network_message_server_to_client_use_workbench : public network_message_of_kind<13>
{
public:
    uint16_t peer_id = 0;
    mm_vec3_f64 workbench_position;
    uint32_t workbench_id = 0;
    // The vehicle on the workbench as a binary document, compressed.
    mm_byte_buffer vehicle;

    void serialise(mm_stream& stream) override;
};

class c_network_message_client_to_server_request_spawn_vehicle : public network_message_of_kind<14>
{
public:
    mm_mat4_f64 transform;
    // The vehicle as a binary document, compressed.
    mm_byte_buffer vehicle;
    // Empty for a spawn not tied to a workbench.
    mm_string edit_grid_id;
    mm_vec3_f64 edit_grid_position;
    mm_queue<component_count_entry> component_counts;
    uint16_t requesting_peer_id = 0;
    mm_string vehicle_name{"Error"};

    void serialise(mm_stream& stream) override;
};
