/*
 * Passes the fields of the character and attachment requests to a stream, one `serialise` override
 * per request that has fields. The order of the calls is the order of the data, so sender and
 * receiver must be built with the same sequence, and a reordered, added or dropped call changes
 * the message. No override writes the request's kind or calls a base version; each deals with its
 * own fields alone. No field is skipped depending on another's value, so even fields that don't
 * apply in a given case are sent.
 */
#include "engine/net/requests/client_to_server_requests_character.h"

#include "engine/net/records/voxel_position_record.h"

void c_client_to_server_request_use_interactable::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise_bool(is_start);
}

void c_client_to_server_request_pickup_movable_object::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(object_id);
    stream.serialise_bool(is_holding);
    stream.serialise(hold_point);
}

void c_client_to_server_request_collect_loot::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
}

void c_client_to_server_request_set_throwing::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_throwing);
}

void c_client_to_server_request_attach_character_to_seat::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
}

void c_client_to_server_request_detach_character_from_seat::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
}

void c_client_to_server_request_attach_to_ladder::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    // Comes last although it decides how the fields before it are read: with -1 the vehicle, body
    // and voxel name the ladder, otherwise this id does.
    stream.serialise(ladder_object_id);
}

void c_client_to_server_request_detach_from_ladder::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(leave_velocity);
}

// Unlike the seat and ladder requests, this one carries no character id.
void c_client_to_server_request_attach_to_handle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise_bool(is_holding);
    stream.serialise_bool(is_holding_echo);
    stream.serialise_bool(is_right_hand);
}

void c_client_to_server_request_attach_character_to_character::serialise(mm_stream& stream)
{
    // Carrier before carried: both are plain 32-bit ids, so swapping the lines would compile and
    // silently reverse the roles.
    stream.serialise(carrier_id);
    stream.serialise(carried_id);
}

void c_client_to_server_request_character_follow_character::serialise(mm_stream& stream)
{
    stream.serialise(first_character_id);
    stream.serialise(second_character_id);
}

void c_client_to_server_request_use_workbench::serialise(mm_stream& stream)
{
    stream.serialise(workbench_id);
}

void c_client_to_server_request_leave_wardrobe::serialise(mm_stream& stream)
{
    // The outfit travels as one block of bytes; nothing here looks inside it.
    stream.serialise_byte_buffer(outfit);
}

void c_client_to_server_request_teleport::serialise(mm_stream& stream)
{
    stream.serialise(destination);
}

void c_client_to_server_request_fast_travel::serialise(mm_stream& stream)
{
    stream.serialise(destination);
    stream.serialise_bool(place_on_ground);
}

void c_client_to_server_request_recover_character::serialise(mm_stream& stream)
{
    // Both the amount and the revive flag are always sent, whichever of them ends up mattering.
    stream.serialise(character_id);
    stream.serialise(health_factor_amount);
    stream.serialise_bool(revive);
}

void c_client_to_server_request_sync_character_health::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise_bool(damaged);
    stream.serialise(health);
    stream.serialise(incapacitated_ticks);
    stream.serialise(oxygen);
    stream.serialise(temperature);
}

void c_client_to_server_request_set_parachute_open::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_open);
}

void c_client_to_server_request_damage_player::serialise(mm_stream& stream)
{
    stream.serialise(damage);
}

void c_client_to_server_request_pet_creature::serialise(mm_stream& stream)
{
    // The character comes first, then the creature; the types would not reveal a swap.
    stream.serialise(character_id);
    stream.serialise(creature_id);
}
