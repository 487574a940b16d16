#pragma once

#include "engine/net/transport/c_network_message_container.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// What was last sent to one peer for one vehicle: the baseline of the next delta.
struct network_sent_vehicle_state
{
    uint32_t vehicle_id = 0;
    mm_byte_buffer state;
    uint32_t word = 0;
};

// A vehicle announced on one peer's map, with the summary the world replication gave.
struct network_map_vehicle_record
{
    uint32_t vehicle_id = 0;
    mm_string name;
    mm_byte_buffer summary_a;
    mm_byte_buffer summary_b;
};

// An addon zone as last shown on one peer's map.
struct network_map_zone_record
{
    uint32_t zone_index = 0;
    mm_string name;
    mm_vec3_f64 position;
};

enum e_network_peer_state : uint32_t
{
    network_peer_state_joining = 0,
    network_peer_state_accepted = 1,
    network_peer_state_joined = 2,
};

// One transport peer: on the host one per connection plus the loopback record of the
// host's own player; on either side the local peer of this process's own player.
class c_network_peer : public c_network_player
{
public:
    // Read from this peer (host), or from the host (a client's local peer).
    c_network_message_container incoming;
    // Sent as one packet per flush, on data channel 0.
    c_network_message_container outgoing_batched;
    // Sent one message per packet, on data channel 1 (the large kinds 12 to 14).
    c_network_message_container outgoing_single;
    // This server tick's update, inside outgoing_batched; null outside a tick.
    c_network_message_server_to_client_update* current_update = nullptr;
    uint32_t state = network_peer_state_joining;
    uint32_t bytes_received = 0;
    uint32_t last_packet_received = 0;
    uint32_t bytes_sent = 0;
    uint32_t last_packet_sent = 0;
    uint32_t round_trip_ms = 0;
    uint64_t steam_id = 0;
    // What the player's own requests set on the host: it waits to spawn, lies in bed, has
    // its map open.
    bool waiting_to_spawn = false;
    bool is_sleeping = false;
    bool map_open = false;
    mm_queue_owned<network_sent_vehicle_state> sent_vehicle_states;
    // The tile cell of the peer's position, kept by the world's per-peer replication.
    int32_t tile_x = 0;
    int32_t tile_z = 0;
    uint32_t tile_word = 1;
    mm_queue<uint32_t> map_vehicles;
    mm_queue_owned<network_map_vehicle_record> map_vehicle_records;
    mm_queue_owned<network_map_zone_record> map_zone_records;
    bool is_local_peer = false;
    // The tile cell the peer's 5 x 5 streaming window is centred on.
    int32_t stream_cell_x = 0;
    int32_t stream_cell_z = 0;
    // Forces the window to be recomputed on the next streaming pass.
    uint8_t restream_pending = 0;
    uint8_t ready_to_spawn_pending = 0;

    // --- What the player last reported of its character (requests 45, 46 and 50) and where
    // the host places it. Written by the request dispatch, read by the server update.
    mm_vec3_f64 reported_relative_position;
    mm_vec3_f64 reported_world_position;
    uint32_t reported_parent_vehicle_id = 0;
    uint32_t reported_parent_body_id = 0;
    bool transform_valid = false;
    // The reported position carried into the world by the host's own copy of the parent.
    mm_vec3_f64 world_position;
    network_animation_values animation;
    // The player's own tick rate, its backlog of updates and a third figure of its report.
    uint32_t reported_tick_rate = 0;
    uint32_t reported_backlog = 0;
    uint32_t reported_figure = 0;
    uint32_t statistics_figure = 0;
    uint32_t latency_ticks = 0;

    network_sent_vehicle_state* find_sent_vehicle_state(uint32_t vehicle_id);
    // Appends an empty record.
    network_sent_vehicle_state* add_sent_vehicle_state(uint32_t vehicle_id);
    // Removes the first record of the id, keeping the order of the rest.
    void remove_sent_vehicle_state(uint32_t vehicle_id);
    bool has_map_vehicle(uint32_t vehicle_id) const;
    void remove_map_vehicle(uint32_t vehicle_id);
    network_map_zone_record* find_map_zone(uint32_t zone_index);
    // Every record of the zone index.
    void remove_map_zone(uint32_t zone_index);
    // Appends a record with copies of the name and both summary blocks.
    void add_map_vehicle(uint32_t vehicle_id, const mm_byte_buffer& summary_a, const mm_byte_buffer& summary_b,
                         const mm_string& name);
};
