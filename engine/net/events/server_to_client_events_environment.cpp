/*
 * Moves the time, weather and hazard events through the stream field by field. The sequence of
 * calls is the message format, so a field added, dropped or moved has to change on both ends at
 * once. Most fields go straight from member to stream; the rogue wave is the exception, as it
 * packs two members into a temporary pair first.
 */
#include "engine/net/events/server_to_client_events_environment.h"

void c_server_to_client_event_set_time_of_day::serialise(mm_stream& stream)
{
    // The minute goes before the hour: 14:35 travels as 35, then 14.
    stream.serialise(minute);
    stream.serialise(hour);
}

void c_server_to_client_event_set_game_date::serialise(mm_stream& stream)
{
    stream.serialise(day);
    stream.serialise(month);
    stream.serialise(year);
}

void c_server_to_client_event_set_time_of_day_stepping::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_stepping);
}

void c_server_to_client_event_set_weather_parameters::serialise(mm_stream& stream)
{
    stream.serialise(rain);
    stream.serialise(fog);
    stream.serialise(wind);
    stream.serialise(value);
}

void c_server_to_client_event_set_weather_gust_offset::serialise(mm_stream& stream)
{
    // Four separate values with no count before them, so the array length is fixed by the format.
    for (uint32_t& offset : offsets)
        stream.serialise(offset);
}

void c_server_to_client_event_set_weather_stepping::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_stepping);
}

void c_server_to_client_event_spawn_rogue_wave::serialise(mm_stream& stream)
{
    // The two coordinates are separate members but cross the stream as one two-float unit. Loading
    // them into the array first is what gives a writing stream the right values.
    float epicentre[2] = {epicentre_x, epicentre_z};
    stream.serialise(epicentre);
    // Needed when the stream is reading, since the values have then arrived only in the local
    // array. When writing, this stores back the same numbers and changes nothing.
    epicentre_x = epicentre[0];
    epicentre_z = epicentre[1];
    stream.serialise(duration_ticks);
    stream.serialise(phase);
    stream.serialise(wave_level);
    stream.serialise(magnitude);
    stream.serialise(start_tick);
    stream.serialise(event_type);
}

void c_server_to_client_event_spawn_tornado::serialise(mm_stream& stream)
{
    stream.serialise(position);
}

void c_server_to_client_event_spawn_meteor::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(velocity);
    stream.serialise(size);
    stream.serialise_bool(raises_tsunami);
}

void c_server_to_client_event_meteor_impact::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(magnitude);
    stream.serialise_bool(flag);
}

void c_server_to_client_event_spawn_volcanic_eruption::serialise(mm_stream& stream)
{
    // The whole array goes in a single call, unlike the gust offsets above, which go one by one.
    stream.serialise(volcano);
}

void c_server_to_client_event_spawn_emp::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(strength);
    stream.serialise(inner_radius);
    stream.serialise(outer_radius);
}

void c_server_to_client_event_spawn_explosion::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(magnitude);
    stream.serialise(value);
}

void c_server_to_client_event_spawn_chaff::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(effect_value);
}

void c_server_to_client_event_strike_lightning::serialise(mm_stream& stream)
{
    stream.serialise(position);
}

void c_server_to_client_event_set_wind_direction::serialise(mm_stream& stream)
{
    stream.serialise(direction);
}

void c_server_to_client_event_set_wind_direction_stepping::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_stepping);
}

void c_server_to_client_event_set_daylight_hours::serialise(mm_stream& stream)
{
    stream.serialise(sunrise);
    stream.serialise(sunset);
    stream.serialise(day_night_length);
}
