/*
 * Serialises small records and lists for network payloads. Each function serves both reading and
 * writing, so the order of its calls is the format: both ends must agree on it, and moving a line
 * changes what every later field reads.
 */
#include "engine/net/payload_records.h"

#include "engine/templates/stream_list.h"

void u32_pair::serialise(mm_stream& stream)
{
    stream.serialise(first);
    stream.serialise(second);
}

void network_player_entry::serialise(mm_stream& stream)
{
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

void serialise_byte_buffer_list(mm_stream& stream, mm_queue_owned<mm_byte_buffer>& blocks)
{
    // The lambda tells the list helper how to carry one block, in either direction.
    serialise_stream_list(stream, blocks, 4, [](mm_stream& s, mm_byte_buffer& block) { s.serialise_byte_buffer(block); });
}
