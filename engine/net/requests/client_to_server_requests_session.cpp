/*
 * Gives the player-side requests their payload layout, from input and chat to sleep, statistics
 * and bans. Each method hands its request's fields to the stream one after another, and the order
 * of those calls is the layout. No names or tags are added here to mark the fields, so both ends
 * have to agree on the order and on every type. Reordering two calls changes the message even when
 * the class itself stays the same.
 */
#include "engine/net/requests/client_to_server_requests_session.h"

void c_client_to_server_request_set_input::serialise(mm_stream& stream)
{
    input.serialise(stream);
    // Moved although its value carries nothing, because leaving it out would make the payload
    // shorter than the other end expects.
    stream.serialise(reserved);
}

void c_client_to_server_request_send_chat_message::serialise(mm_stream& stream)
{
    stream.serialise_string(text);
}

void c_client_to_server_request_send_voice_message::serialise(mm_stream& stream)
{
    stream.serialise_byte_buffer(voice_data);
    stream.serialise(sample_rate);
}

void c_client_to_server_request_update_voice_state::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_transmitting);
}

void c_client_to_server_request_play_emote_index::serialise(mm_stream& stream)
{
    stream.serialise(emote_index);
}

void c_client_to_server_request_set_authoritative_transform::serialise(mm_stream& stream)
{
    stream.serialise(local_position);
    stream.serialise(world_position);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
}

void c_client_to_server_request_set_animation_state::serialise(mm_stream& stream)
{
    stream.serialise(animation_a);
    stream.serialise(animation_b);
    stream.serialise_bool(flag_a);
    stream.serialise_bool(flag_b);
    stream.serialise_bool(flag_c);
    stream.serialise_bool(flag_d);
}

void c_client_to_server_request_set_sleep::serialise(mm_stream& stream)
{
    stream.serialise_bool(wants_sleep);
}

void c_client_to_server_request_set_net_stats::serialise(mm_stream& stream)
{
    stream.serialise(applied_tick);
    stream.serialise(update_rate);
    stream.serialise(pending_updates);
    stream.serialise(spare_statistic);
}

void c_client_to_server_request_ban_steam_id::serialise(mm_stream& stream)
{
    stream.serialise(steam_id);
    stream.serialise_bool(add_to_ban_list);
}

void c_client_to_server_request_set_input_buttons::serialise(mm_stream& stream)
{
    // The 128 bits go as two halves, low first. Swapping the two calls at one end only would
    // exchange the halves of the button set.
    stream.serialise(action_bits.low);
    stream.serialise(action_bits.high);
}

void c_client_to_server_request_set_input_axis::serialise(mm_stream& stream)
{
    stream.serialise(axis_index);
    stream.serialise(axis_value);
}

void c_client_to_server_request_set_input_move::serialise(mm_stream& stream)
{
    stream.serialise(move);
    stream.serialise(view_angles);
}
