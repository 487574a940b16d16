#pragma once

#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_input_state.h"
#include "engine/net/requests/c_client_to_server_request.h"

#include <cstdint>

// Player input, chat and session requests: input, chat and voice, emotes, transforms and
// animation, sleep, statistics, respawning and bans.

class c_client_to_server_request_set_input : public client_to_server_request_of_kind<1>
{
public:
    c_input_state input;
    // Written as 0 and never read.
    uint32_t reserved = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_send_chat_message : public client_to_server_request_of_kind<2>
{
public:
    mm_string text;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_send_voice_message : public client_to_server_request_of_kind<3>
{
public:
    // One packet of compressed voice as the platform's recorder gives it.
    mm_byte_buffer voice_data;
    uint32_t sample_rate = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_update_voice_state : public client_to_server_request_of_kind<4>
{
public:
    bool is_transmitting = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_play_emote_index : public client_to_server_request_of_kind<43>
{
public:
    uint32_t emote_index = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_notify_waiting_to_spawn : public client_to_server_request_of_kind<44>
{
};

class c_client_to_server_request_set_authoritative_transform : public client_to_server_request_of_kind<45>
{
public:
    // In the frame of the vehicle body named below, or in world space when both ids are 0.
    mm_vec3_f64 local_position;
    mm_vec3_f64 world_position;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_animation_state : public client_to_server_request_of_kind<46>
{
public:
    uint16_t animation_a = 0;
    uint16_t animation_b = 0;
    bool flag_a = false;
    bool flag_b = false;
    bool flag_c = false;
    bool flag_d = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_sleep : public client_to_server_request_of_kind<49>
{
public:
    bool wants_sleep = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_net_stats : public client_to_server_request_of_kind<50>
{
public:
    // The tick of the last server update applied, then 0.
    request_u32_pair applied_tick;
    // Updates applied per second.
    uint32_t update_rate = 0;
    // Received server updates not yet applied.
    uint32_t pending_updates = 0;
    // Always sent as 0.
    uint32_t spare_statistic = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_respawn_player : public client_to_server_request_of_kind<52>
{
};

class c_client_to_server_request_notify_dead : public client_to_server_request_of_kind<53>
{
};

class c_client_to_server_request_ban_steam_id : public client_to_server_request_of_kind<69>
{
public:
    uint64_t steam_id = 0;
    bool add_to_ban_list = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_input_buttons : public client_to_server_request_of_kind<97>
{
public:
    mm_bits128 action_bits;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_input_axis : public client_to_server_request_of_kind<98>
{
public:
    uint8_t axis_index = 0;
    float axis_value = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_set_input_move : public client_to_server_request_of_kind<99>
{
public:
    mm_vec2 move;
    mm_vec2 view_angles;

    void serialise(mm_stream& stream) override;
};
