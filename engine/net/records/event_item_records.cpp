/*
 * Moves event items through a byte stream, with one routine per type for both writing and reading.
 * The order of the calls is therefore the byte layout, and a reader and a writer must agree on it.
 * Values that need a fallback go through a checked helper, and values that must stay together go
 * through a small array.
 */
#include "engine/net/records/event_item_records.h"

#include "engine/templates/stream_list.h"

void serialise_u32_or_zero(mm_stream& stream, uint32_t& value)
{
    // Cleared before the read: with 3 bytes left the u32 cannot move, so the 0 stays. A writer's
    // value is left alone.
    if (!stream.writing && stream.remaining < 4)
        value = 0;
    stream.serialise(value);
}

void c_reward::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    stream.serialise(amount);
    stream.serialise(kind);
}

void tile_island_record::serialise(mm_stream& stream)
{
    // One array makes both coordinates move or neither: with 7 bytes left the tile stays as it
    // was. When writing, the copy back changes nothing.
    int32_t tile[2] = {tile_x, tile_z};
    stream.serialise(tile);
    tile_x = tile[0];
    tile_z = tile[1];
    float scaled[2] = {x, z};
    stream.serialise(scaled);
    x = scaled[0];
    z = scaled[1];
    stream.serialise(sea_floor_height);
}

void map_data_label::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise_string(text);
    serialise_u32_or_zero(stream, type);
}

void map_data_point::serialise(mm_stream& stream)
{
    stream.serialise(position);
    serialise_u32_or_zero(stream, type);
    stream.serialise_bool(flag);
    stream.serialise(value);
}

void map_data_record::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    stream.serialise(value_a);
    stream.serialise(value_b);
    serialise_position_list(stream, points_a);
    serialise_position_list(stream, points_b);
    stream.serialise_bool(flag);
    stream.serialise(value_c);
    stream.serialise_queue(labels);
    stream.serialise_queue(markers);
}

void map_data_pair::serialise(mm_stream& stream)
{
    int32_t words[2] = {first, second};
    stream.serialise(words);
    first = words[0];
    second = words[1];
}

void map_label::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise_string(name);
    serialise_u32_or_zero(stream, label_type);
    stream.serialise(ui_id);
}

void serialise_position_list(mm_stream& stream, mm_queue<mm_vec3_f64>& positions)
{
    serialise_stream_list(stream, positions, 24, [](mm_stream& s, mm_vec3_f64& p) { s.serialise(p); });
}
