/*
 * Streams small payload entries field by field in both directions, so the call order is the byte
 * order.
 */
#include "engine/net/records/payload_records.h"

void u32_pair::serialise(mm_stream& stream)
{
    // With 4 to 7 bytes left, first moves and second keeps its value.
    stream.serialise(first);
    stream.serialise(second);
}

void network_player_entry::serialise(mm_stream& stream)
{
    // With an empty name the entry takes 7 bytes: 2 for the id, 2 for the name's length, 3 for the
    // flags.
    stream.serialise(peer_id);
    stream.serialise_string(name);
    stream.serialise_bool(not_counted);
    stream.serialise_bool(admin);
    stream.serialise_bool(authorised);
}

void component_count_entry::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    stream.serialise(count);
}

void serialise_player_entry_list(mm_stream& stream, mm_queue<network_player_entry>& players)
{
    stream.serialise_queue(players);
}

void serialise_component_count_list(mm_stream& stream, mm_queue<component_count_entry>& counts)
{
    stream.serialise_queue(counts);
}
