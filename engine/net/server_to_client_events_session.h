/*
 * Ties session, chat and presentation events to their kind numbers. Two of them carry data, the
 * chat message and the peer rights; both declare their fields here and override serialise, which
 * passes those fields to the stream. The other classes are empty and keep the serialise of their
 * base.
 */
#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/net/c_server_to_client_event.h"

#include <cstdint>

// Session, chat and presentation events: chat and voice, players joining and leaving,
// network statistics, spawning, popups, notifications and the settings the host shares.

class c_server_to_client_event_chat_message : public server_to_client_event_of_kind<1>
{
public:
    // Goes through the stream before sender; both are strings, so swapping the two calls would
    // compile and exchange their contents.
    mm_string text;
    // "[Server]" for the host's own notices.
    mm_string sender;

    // With override, a signature that no longer matches the base fails to compile instead of
    // hiding the base method.
    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_voice_message : public server_to_client_event_of_kind<2>
{
};

class c_server_to_client_event_player_connected : public server_to_client_event_of_kind<3>
{
};

class c_server_to_client_event_player_disconnected : public server_to_client_event_of_kind<4>
{
};

class c_server_to_client_event_set_net_stats : public server_to_client_event_of_kind<5>
{
};

class c_server_to_client_event_spawn_player : public server_to_client_event_of_kind<6>
{
};

class c_server_to_client_event_set_camera_position : public server_to_client_event_of_kind<8>
{
};

class c_server_to_client_event_notify_ready_to_spawn : public server_to_client_event_of_kind<9>
{
};

class c_server_to_client_event_set_peer_transform : public server_to_client_event_of_kind<11>
{
};

class c_server_to_client_event_set_master_data : public server_to_client_event_of_kind<116>
{
};

class c_server_to_client_event_add_hud_notification : public server_to_client_event_of_kind<120>
{
};

class c_server_to_client_event_sync_creative_menu_settings : public server_to_client_event_of_kind<133>
{
};

// A player's rights changed.
class c_server_to_client_event_update_peer_data : public server_to_client_event_of_kind<138>
{
public:
    // First in the stream, ahead of the two flags.
    uint16_t peer_id = 0;
    // Independent of authorised: both flags are sent, and neither is derived from the other. Both
    // start false, so a freshly built event grants nothing.
    bool admin = false;
    bool authorised = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_popup : public server_to_client_event_of_kind<139>
{
};

class c_server_to_client_event_remove_popup : public server_to_client_event_of_kind<140>
{
};

class c_server_to_client_event_create_popup : public server_to_client_event_of_kind<141>
{
};

class c_server_to_client_event_set_audio_mood : public server_to_client_event_of_kind<170>
{
};
