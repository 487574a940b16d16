#pragma once

#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Small records and list entries of binary-only network payloads. Fields move in order,
// each only when the stream holds all of it.

// Two u32 values, each moved only when its four bytes fit.
struct u32_pair
{
    uint32_t first = 0;
    uint32_t second = 0;

    void serialise(mm_stream& stream);
};

// One connected player as the host lists them: peer id, name and three flags.
struct network_player_entry
{
    static constexpr uint32_t min_binary_size = 7;

    int16_t peer_id = 0;
    mm_string name;
    bool not_counted = false;
    bool admin = false;
    bool authorised = false;

    void serialise(mm_stream& stream);
};

// How many blocks of one component a vehicle to spawn holds.
struct component_count_entry
{
    static constexpr uint32_t min_binary_size = 6;

    mm_string name;
    uint32_t count = 0;

    void serialise(mm_stream& stream);
};

// u16 count, then the entries.
void serialise_player_entry_list(mm_stream& stream, mm_queue<network_player_entry>& players);
void serialise_component_count_list(mm_stream& stream, mm_queue<component_count_entry>& counts);
