#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"

#include <cstdint>

// The bytes `record`'s serialise writes, written into `scratch` (cut as every writer cuts: a
// long string to mm_stream::max_string_bytes).
template <class record_t>
uint32_t stream_written_bytes(record_t& record, mm_byte_buffer& scratch)
{
    mm_stream stream(&scratch, true, true);
    record.serialise(stream);
    return stream.used();
}
