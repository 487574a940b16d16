#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Items of the server's event payloads that travel only as bytes. Each serialise(stream)
// moves the fields in order, each only when the stream still holds all of it; a field that
// does not fit keeps its value (except where noted) and the stream fails. Texts follow the
// stream's rule: cut at 8192 bytes when written, so the fields after them stay in place.

// A u32 that a reader sets to 0 when its bytes are missing.
void serialise_u32_or_zero(mm_stream& stream, uint32_t& value);

// One reward handed out by the server: a block type unlocked (by its definition's name),
// money or research points.
struct c_reward
{
    static constexpr uint32_t min_binary_size = 10;
    static constexpr uint32_t kind_component = 0;
    static constexpr uint32_t kind_money = 1;
    static constexpr uint32_t kind_research_points = 2;

    mm_string name;
    uint32_t amount = 0;
    uint32_t kind = 0;

    void serialise(mm_stream& stream);

    // A loot box's rewards, appended to `rewards`, drawn from mm_rand: 6000 to 10000 money in
    // steps of 500; unless every block type is unlocked anyway, part of it paid as 6, 9 or 12
    // research points instead (1500 money for every 3), the money left only when above 0.
    static void draw_loot(mm_queue<c_reward>& rewards, bool unlock_all_components);
};

// One island cell: its tile coordinates, the same times 4.0 (terrain grid units), and the
// height the sea floor is pinned to there.
struct tile_island_record
{
    static constexpr uint32_t min_binary_size = 20;

    int32_t tile_x = 0;
    int32_t tile_z = 0;
    float x = 0.0f;
    float z = 0.0f;
    float sea_floor_height = -10.0f;

    // The two integers move as one 8-byte unit, then the two floats as another.
    void serialise(mm_stream& stream);
};

// A text placed on the map by a map data entry. `type` reads as 0 when it does not fit.
struct map_data_label
{
    static constexpr uint32_t min_binary_size = 30;

    mm_vec3_f64 position;
    mm_string text;
    uint32_t type = 0;

    void serialise(mm_stream& stream);
};

// A marker of a map data entry (40 bytes). `type` reads as 0 when it does not fit.
struct map_data_point
{
    static constexpr uint32_t min_binary_size = 33;

    mm_vec3_f64 position;
    uint32_t type = 0;
    bool flag = false;
    uint32_t value = 0;

    void serialise(mm_stream& stream);
};

// One entry of the map data the host sends a joining peer.
struct map_data_record
{
    // Empty name and lists: 23 bytes.
    static constexpr uint32_t min_binary_size = 23;

    mm_string name;
    uint32_t value_a = 0;
    uint32_t value_b = 0;
    mm_queue<mm_vec3_f64> points_a;
    mm_queue<mm_vec3_f64> points_b;
    bool flag = false;
    uint32_t value_c = 0;
    mm_queue<map_data_label> labels;
    mm_queue<map_data_point> markers;

    void serialise(mm_stream& stream);
};

// Two 32-bit words that follow the map data entries, moved as one 8-byte unit.
struct map_data_pair
{
    static constexpr uint32_t min_binary_size = 8;

    int32_t first = 0;
    int32_t second = 0;

    void serialise(mm_stream& stream);
};

// A label a script puts on the map. `label_type` reads as 0 when it does not fit.
struct map_label
{
    static constexpr uint32_t min_binary_size = 34;

    mm_vec3_f64 position;
    mm_string name;
    uint32_t label_type = 0;
    uint32_t ui_id = 0;

    void serialise(mm_stream& stream);
};

// A u16-counted list of positions, each moved as one 24-byte unit; entries start at 0.
void serialise_position_list(mm_stream& stream, mm_queue<mm_vec3_f64>& positions);
