/*
 * Moves u32 array counts, u32 arrays and byte-buffer lists through a stream in either direction,
 * settling the count before any item.
 */
#include "engine/templates/stream_list.h"

bool serialise_array_count(mm_stream& stream, uint32_t& count, uint32_t min_item_bytes)
{
    if (stream.writing)
    {
        // A larger array would not read back: fail rather than write it.
        if (count > mm_stream::max_list_items)
        {
            stream.failed = true;
            return false;
        }
        uint32_t before = stream.used();
        stream.serialise(count);
        // An unmoved write position means the count was not written.
        return stream.used() != before;
    }
    count = 0;
    if (stream.remaining < 4)
    {
        stream.fail_to_end();
        return false;
    }
    stream.serialise(count);
    // Multiplied in 64 bits so the product cannot wrap; with 4-byte items and 10 bytes left, 2
    // passes and 3 fails.
    if (count > mm_stream::max_list_items || uint64_t(count) * min_item_bytes > stream.remaining)
    {
        count = 0;
        stream.fail_to_end();
        return false;
    }
    return true;
}

void serialise_counted_u32_array(mm_stream& stream, mm_array<uint32_t>& values)
{
    serialise_counted_array(stream, values, 4, [](mm_stream& s, uint32_t& value) { s.serialise(value); });
}

void serialise_byte_buffer_list(mm_stream& stream, mm_queue_owned<mm_byte_buffer>& blocks)
{
    // Even an empty block takes its 4-byte length, hence the minimum.
    serialise_stream_list(stream, blocks, 4, [](mm_stream& s, mm_byte_buffer& block) { s.serialise_byte_buffer(block); });
}
