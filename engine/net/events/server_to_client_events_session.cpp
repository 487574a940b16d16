/*
 * Passes the fields of the session, chat and presentation events to the stream, where the order of
 * the calls is the layout of each event. Fields that hold nothing useful still travel, because
 * dropping one would move everything after it. The creative menu event has no layout of its own
 * here and leaves it to its settings record.
 */
#include "engine/net/events/server_to_client_events_session.h"

void c_server_to_client_event_chat_message::serialise(mm_stream& stream)
{
    stream.serialise_string(text);
    stream.serialise_string(sender);
}

void c_server_to_client_event_voice_message::serialise(mm_stream& stream)
{
    stream.serialise_byte_buffer(voice_data);
    stream.serialise_string(text);
    stream.serialise(sample_rate);
    stream.serialise(speaker);
    stream.serialise(range);
    stream.serialise(position);
    stream.serialise(signal);
    stream.serialise_bool(is_radio);
}

void c_server_to_client_event_player_connected::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise_string(name);
    stream.serialise_bool(no_name_tag);
    stream.serialise_bool(admin);
    stream.serialise_bool(authorised);
}

void c_server_to_client_event_player_disconnected::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
}

void c_server_to_client_event_set_net_stats::serialise(mm_stream& stream)
{
    stream.serialise(network_rate);
    stream.serialise(peer_id);
    stream.serialise(client_rate);
    stream.serialise(client_updates_waiting);
    stream.serialise(client_statistic_3);
    stream.serialise(reserved);
    // With the host at tick 1000 and the client's last received tick at 994, this is 6.
    stream.serialise(delay_ticks);
    stream.serialise(round_trip_ms);
}

void c_server_to_client_event_spawn_player::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(object_id);
    stream.serialise_byte_buffer(data);
}

void c_server_to_client_event_set_camera_position::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(rotation);
}

void c_server_to_client_event_set_peer_transform::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(position);
    // Comes after the position, whose frame is therefore unknown until this id has been read.
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
}

void c_server_to_client_event_set_master_data::serialise(mm_stream& stream)
{
    // One call for both values keeps them a single unit; two calls would hand the stream two
    // separate 4-byte values.
    stream.serialise(peer_and_mode);
}

void c_server_to_client_event_add_hud_notification::serialise(mm_stream& stream)
{
    stream.serialise_string(title);
    stream.serialise_string(text);
    stream.serialise(notification_type);
}

void c_server_to_client_event_sync_creative_menu_settings::serialise(mm_stream& stream)
{
    // A change to the record's own serialise changes this event's layout too.
    settings.serialise(stream);
}

// Both flags travel each time, so a sender changing only admin must also set authorised, or false
// goes out.
void c_server_to_client_event_update_peer_data::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise_bool(admin);
    stream.serialise_bool(authorised);
}

void c_server_to_client_event_set_popup::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    stream.serialise_bool(is_show);
    stream.serialise_bool(in_world);
    stream.serialise_string(text);
    // The reference makes the stream work on the array itself, not on copies. All four values
    // travel for both popup types: a screen popup at offsets 0.5 and -0.2 sends 0.5, 0, -0.2, 0.
    for (float& value : place)
        stream.serialise(value);
    stream.serialise(ui_id);
    stream.serialise(vehicle_id);
    stream.serialise(object_id);
}

void c_server_to_client_event_remove_popup::serialise(mm_stream& stream)
{
    stream.serialise(ui_id);
}

void c_server_to_client_event_create_popup::serialise(mm_stream& stream)
{
    stream.serialise(ui_id);
}

void c_server_to_client_event_set_audio_mood::serialise(mm_stream& stream)
{
    stream.serialise(mood);
}
