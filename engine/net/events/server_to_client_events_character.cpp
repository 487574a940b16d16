/*
 * Lays out the payloads of the character events, covering input, attachment, health, travel and
 * wardrobe. Each method hands its fields to the stream one after another, and that sequence is the
 * wire format: no field names or tags are added here, so swapping, adding or dropping a line
 * shifts everything behind it. The kind number is not part of these payloads; it is counted
 * separately as the entry's leading four bytes. No method branches on a value, so a field is sent
 * even when a flag beside it makes it irrelevant.
 */
#include "engine/net/events/server_to_client_events_character.h"

#include "engine/net/records/voxel_position_record.h"

void c_server_to_client_event_set_input::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    // The input record lays out its own fields, so a change to it also changes this event's
    // payload.
    input.serialise(stream);
}

void c_server_to_client_event_set_animation_state::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(animation_a);
    stream.serialise(animation_b);
    // Four adjacent bools look alike on the wire, so swapping two would go unnoticed by the stream
    // and only exchange their meaning.
    stream.serialise_bool(flag_a);
    stream.serialise_bool(flag_b);
    stream.serialise_bool(flag_c);
    stream.serialise_bool(flag_d);
}

void c_server_to_client_event_character_follow_character::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(character_id_a);
    stream.serialise(character_id_b);
}

void c_server_to_client_event_attach_character_to_character::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    // Carrier comes before carried; both are ids, so a swap would still parse but reverse the
    // roles.
    stream.serialise(carrier_id);
    stream.serialise(carried_id);
}

void c_server_to_client_event_attach_character_to_ladder::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(character_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    // The vehicle, body and voxel together locate the ladder's place, and the object id follows
    // them.
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(ladder_object_id);
}

void c_server_to_client_event_detach_character_from_ladder::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(character_id);
    stream.serialise(velocity);
}

// Unlike the ladder and seat attachments, this payload has no character id; the peer id alone says
// who is holding on.
void c_server_to_client_event_attach_to_handle::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise_bool(is_hold);
    stream.serialise_bool(hold_copy);
    stream.serialise_bool(is_right_hand);
}

void c_server_to_client_event_attach_character_to_seat::serialise(mm_stream& stream)
{
    // The character id comes before the peer id here, the reverse of the matching detach event, so
    // the two layouts can't be merged as they stand.
    stream.serialise(character_id);
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
}

void c_server_to_client_event_detach_character_from_seat::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(character_id);
}

void c_server_to_client_event_use_interactable::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(interactable_id);
    stream.serialise_bool(is_start);
}

void c_server_to_client_event_pickup_movable_object::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(object_id);
    stream.serialise_bool(is_hold);
    // Sent whatever `is_hold` says, so the payload has the same fields for holding and for letting
    // go.
    stream.serialise(hold_point);
}

void c_server_to_client_event_set_throwing::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise_bool(is_throwing);
}

void c_server_to_client_event_set_parachute_open::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise_bool(is_open);
}

void c_server_to_client_event_set_character_data::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(hit_points);
    stream.serialise_bool(is_interactable);
    stream.serialise_bool(is_ai);
}

void c_server_to_client_event_teleport_player::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(position);
    stream.serialise_bool(to_ground);
}

// There is no peer or character id, so the payload alone does not tell who travels.
void c_server_to_client_event_fast_travel::serialise(mm_stream& stream)
{
    stream.serialise(destination);
    stream.serialise_bool(to_ground);
}

void c_server_to_client_event_play_emote_index::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(emote_index);
}

void c_server_to_client_event_use_wardrobe::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
}

void c_server_to_client_event_leave_wardrobe::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    // Only leaving carries the outfit; the event for starting to use the wardrobe sends just the
    // peer id.
    stream.serialise_byte_buffer(outfit);
}

void c_server_to_client_event_respawn_character::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(position);
}

void c_server_to_client_event_kill_character::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
}

void c_server_to_client_event_recover_character::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(amount);
    stream.serialise_bool(revive);
}

void c_server_to_client_event_damage_character::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(amount);
    // The three flags sit between the amount and the two vectors; moving them changes where both
    // vectors start.
    stream.serialise_bool(flag_a);
    stream.serialise_bool(flag_b);
    stream.serialise_bool(flag_c);
    stream.serialise(vector_a);
    stream.serialise(vector_b);
}

void c_server_to_client_event_sync_character_health::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    // Does not gate the values after it: health, incapacitation ticks, oxygen and temperature
    // follow in either case.
    stream.serialise_bool(is_damaged);
    stream.serialise(health);
    stream.serialise(incapacitation_ticks);
    stream.serialise(oxygen);
    stream.serialise(temperature);
}

void c_server_to_client_event_set_input_ai::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    // Taken by reference so the stream works on the array's own elements, not on copies. No count
    // is sent, so changing the array's size changes the payload's length, and both ends must agree
    // on it.
    for (bool& value : ai_inputs)
        stream.serialise_bool(value);
}

void c_server_to_client_event_set_input_buttons::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    // The action bits travel as two parts, low first; exchanging them would move each action to
    // the other part.
    stream.serialise(action_bits.low);
    stream.serialise(action_bits.high);
}

void c_server_to_client_event_set_input_axis::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    // One event carries one axis, named by its index ahead of its value, so changing two axes
    // takes two events.
    stream.serialise(axis_index);
    stream.serialise(axis_value);
}

void c_server_to_client_event_set_input_move::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(move);
    stream.serialise(view_angles);
}
