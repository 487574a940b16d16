#pragma once

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/records/creative_menu_settings.h"
#include "engine/net/requests/c_client_to_server_request.h"

#include <cstdint>

// Session, chat and presentation events: chat and voice, players joining and leaving,
// network statistics, spawning, popups, notifications and the settings the host shares.

class c_server_to_client_event_chat_message : public server_to_client_event_of_kind<1>
{
public:
    mm_string text;
    // "[Server]" for lines the host writes itself.
    mm_string sender;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_voice_message : public server_to_client_event_of_kind<2>
{
public:
    // Compressed voice as the platform's recorder gives it.
    mm_byte_buffer voice_data;
    // Sent empty.
    mm_string text;
    uint32_t sample_rate = 0;
    // Peer id of the speaker; only the low 16 bits mean anything.
    uint32_t speaker = 0;
    // Hearing range in metres.
    float range = 0.0f;
    mm_vec3 position;
    // Radio signal quality 0 to 1; 0 when heard directly.
    float signal = 0.0f;
    bool is_radio = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_player_connected : public server_to_client_event_of_kind<3>
{
public:
    uint16_t peer_id = 0;
    mm_string name;
    bool no_name_tag = false;
    bool admin = false;
    bool authorised = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_player_disconnected : public server_to_client_event_of_kind<4>
{
public:
    uint16_t peer_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_net_stats : public server_to_client_event_of_kind<5>
{
public:
    // The host's network updates per second.
    uint32_t network_rate = 0;
    // The player the rest is about.
    uint16_t peer_id = 0;
    // The three statistics of that player's latest report, passed on unchanged.
    uint32_t client_rate = 0;
    uint32_t client_updates_waiting = 0;
    uint32_t client_statistic_3 = 0;
    // Always 0.
    uint32_t reserved = 0;
    // The host's tick at that report minus the last tick the client had received.
    uint32_t delay_ticks = 0;
    uint32_t round_trip_ms = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_spawn_player : public server_to_client_event_of_kind<6>
{
public:
    uint16_t peer_id = 0;
    uint32_t object_id = 0;
    // The character's serialised dynamic-object record.
    mm_byte_buffer data;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_camera_position : public server_to_client_event_of_kind<8>
{
public:
    mm_vec3 position;
    mm_quat rotation;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_notify_ready_to_spawn : public server_to_client_event_of_kind<9>
{
};

class c_server_to_client_event_set_peer_transform : public server_to_client_event_of_kind<11>
{
public:
    uint16_t peer_id = 0;
    // World space when `vehicle_id` is 0, else in the frame of that vehicle's body.
    mm_vec3_f64 position;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_master_data : public server_to_client_event_of_kind<116>
{
public:
    // The sender's peer id (receivers look at its low 16 bits), then the character mode 0
    // to 3; one 8-byte unit.
    request_u32_pair peer_and_mode;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_add_hud_notification : public server_to_client_event_of_kind<120>
{
public:
    mm_string title;
    mm_string text;
    uint32_t notification_type = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_sync_creative_menu_settings : public server_to_client_event_of_kind<133>
{
public:
    c_creative_menu_settings settings;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_peer_data : public server_to_client_event_of_kind<138>
{
public:
    uint16_t peer_id = 0;
    bool admin = false;
    bool authorised = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_popup : public server_to_client_event_of_kind<139>
{
public:
    mm_string name;
    bool is_show = false;
    bool in_world = false;
    mm_string text;
    // World popup: x, y, z and render distance. Screen popup: the offsets in the first and
    // third values, 0 in the others.
    float place[4] = {};
    uint32_t ui_id = 0;
    // What a world popup follows, 0 for nothing.
    uint32_t vehicle_id = 0;
    uint32_t object_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_popup : public server_to_client_event_of_kind<140>
{
public:
    uint32_t ui_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_create_popup : public server_to_client_event_of_kind<141>
{
public:
    uint32_t ui_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_audio_mood : public server_to_client_event_of_kind<170>
{
public:
    uint32_t mood = 0;

    void serialise(mm_stream& stream) override;
};
