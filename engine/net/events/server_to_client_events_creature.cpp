/*
 * Passes each creature event's fields to the stream, one call after another, with nothing here
 * that tags or names a field. The order and types of the calls are therefore the message format,
 * and sender and receiver must share them. Fields go in by reference, so one body serves both to
 * write an event out and to fill one in.
 */
#include "engine/net/events/server_to_client_events_creature.h"

void c_server_to_client_event_spawn_fish::serialise(mm_stream& stream)
{
    stream.serialise(fish_type);
    stream.serialise(position);
    stream.serialise(vector);
    stream.serialise(value);
}

void c_server_to_client_event_despawn_fish::serialise(mm_stream& stream)
{
    stream.serialise(fish_id);
}

void c_server_to_client_event_sync_fish::serialise(mm_stream& stream)
{
    stream.serialise(fish_id);
    stream.serialise(behaviour_state);
    stream.serialise(value_a);
    stream.serialise(value_b);
    stream.serialise(vector);
    // The loop variable is a reference so that values read from the stream land in the member
    // array, not in a copy. No count goes with them, so the length of 3 is itself part of the
    // format.
    for (uint16_t& value : values)
        stream.serialise(value);
}

void c_server_to_client_event_damage_fish::serialise(mm_stream& stream)
{
    stream.serialise(fish_id);
    stream.serialise(amount);
    stream.serialise_bool(flag);
    stream.serialise(vector_a);
    stream.serialise(vector_b);
}

void c_server_to_client_event_set_shark_state::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    // The vector precedes the position here, the reverse of the spawn event. The two have
    // different types, so swapping the calls would misread both.
    stream.serialise(vector);
    stream.serialise(position);
    stream.serialise(state);
}

void c_server_to_client_event_set_animal_dragging::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise(vehicle_id);
    stream.serialise_bool(is_dragging);
}

void c_server_to_client_event_launch_animal_from_perch::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
}

void c_server_to_client_event_set_wildlife_enabled::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_enabled);
}

void c_server_to_client_event_sync_creature_state::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise(value_a);
    stream.serialise(value_b);
    stream.serialise(position);
    for (uint32_t& value : values)
        stream.serialise(value);
}

void c_server_to_client_event_play_creature_sfx::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise(sound_group);
    stream.serialise(sound_index);
}
