/*
 * Lays out the payloads of requests that change the world: time, weather, islands, spawns,
 * hazards, research and creative settings. Each method passes its fields to the stream in a fixed
 * order, which is the wire format and has to match at both ends. Most are flat lists of numbers;
 * the creative settings delegate to their own record, so that layout is kept with the record. No
 * method here branches on a value, so a request sends the same fields whatever they contain.
 */
#include "engine/net/requests/client_to_server_requests_world.h"

void c_client_to_server_request_purchase_island::serialise(mm_stream& stream)
{
    stream.serialise(cell_x);
    stream.serialise(cell_z);
    stream.serialise_bool(is_free);
}

void c_client_to_server_request_set_time_of_day::serialise(mm_stream& stream)
{
    // Minutes come before hours. For 14:30 the stream gets 30 and then 14; both are uint32_t, so
    // reading them in the usual clock order would compile and give the wrong time.
    stream.serialise(minute);
    stream.serialise(hour);
}

void c_client_to_server_request_set_weather::serialise(mm_stream& stream)
{
    stream.serialise(weather);
}

void c_client_to_server_request_debug_spawn_character::serialise(mm_stream& stream)
{
    // Position and facing come first, then the looks, and the item last. The transform goes as a
    // whole matrix, and orientation is sent besides it, not worked out from it.
    stream.serialise(transform);
    stream.serialise(orientation);
    stream.serialise(outfit);
    stream.serialise(color_seed);
    stream.serialise_bool(visual_flag);
    stream.serialise(item_type);
}

void c_client_to_server_request_debug_spawn_animal::serialise(mm_stream& stream)
{
    // Same sequence as the creature request: matrix, kind, scale. A change to one does not carry
    // over to the other, since each has its own method.
    stream.serialise(transform);
    stream.serialise(animal_kind);
    stream.serialise(scale);
}

void c_client_to_server_request_spawn_creature::serialise(mm_stream& stream)
{
    stream.serialise(transform);
    stream.serialise(creature_kind);
    stream.serialise(scale);
}

void c_client_to_server_request_spawn_fish::serialise(mm_stream& stream)
{
    // Unlike the animal and creature requests, the type leads and a bare position replaces the
    // matrix.
    stream.serialise(fish_type);
    stream.serialise(position);
    stream.serialise(vector);
    stream.serialise(value);
}

void c_client_to_server_request_update_tile_state::serialise(mm_stream& stream)
{
    stream.serialise(cell_x);
    stream.serialise(cell_z);
}

void c_client_to_server_request_set_weather_parameters::serialise(mm_stream& stream)
{
    // All three are floats, so only their order tells rain, fog and wind apart.
    stream.serialise(rain);
    stream.serialise(fog);
    stream.serialise(wind);
}

void c_client_to_server_request_set_weather_stepping::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_stepping);
}

void c_client_to_server_request_set_time_of_day_percent::serialise(mm_stream& stream)
{
    stream.serialise(day_fraction);
}

void c_client_to_server_request_set_time_of_day_stepping::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_stepping);
}

void c_client_to_server_request_spawn_rogue_wave::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(magnitude);
}

void c_client_to_server_request_spawn_whirlpool::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(magnitude);
}

void c_client_to_server_request_spawn_tornado::serialise(mm_stream& stream)
{
    stream.serialise(position);
}

void c_client_to_server_request_spawn_meteor::serialise(mm_stream& stream)
{
    // A point and then a float, the same layout as the rogue wave and whirlpool requests, though
    // this point is the target.
    stream.serialise(target_position);
    stream.serialise(magnitude);
}

void c_client_to_server_request_spawn_volcanic_eruption::serialise(mm_stream& stream)
{
    stream.serialise(position);
}

void c_client_to_server_request_spawn_emp::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(strength);
    // Inner before outer; both are floats, so a swap would go unnoticed by the compiler and turn
    // the falloff inside out.
    stream.serialise(inner_radius);
    stream.serialise(outer_radius);
}

void c_client_to_server_request_set_master_data::serialise(mm_stream& stream)
{
    stream.serialise(peer_and_mode);
}

void c_client_to_server_request_set_map_state::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_map_open);
}

void c_client_to_server_request_begin_research::serialise(mm_stream& stream)
{
    stream.serialise(research_list);
    // The id and the name both travel whichever one research_list selects, so the layout doesn't
    // depend on that choice.
    stream.serialise(entry_id);
    stream.serialise_string(entry_name);
}

void c_client_to_server_request_sync_creative_menu_settings::serialise(mm_stream& stream)
{
    // The settings record moves itself, so a new setting is added to the record's own method and
    // not here.
    settings.serialise(stream);
}

void c_client_to_server_request_set_wind_direction::serialise(mm_stream& stream)
{
    stream.serialise(direction);
}

void c_client_to_server_request_set_wind_direction_stepping::serialise(mm_stream& stream)
{
    stream.serialise_bool(is_stepping);
}

void c_client_to_server_request_set_daylight_hours::serialise(mm_stream& stream)
{
    stream.serialise(sunrise);
    stream.serialise(sunset);
    // A whole number after two floats, so its type matters as much as its place.
    stream.serialise(day_length);
}

void c_client_to_server_request_sync_tree_velocity::serialise(mm_stream& stream)
{
    // The id is the entire payload: no velocity is sent with it.
    stream.serialise(tree_id);
}
