#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_serialise_traits.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>
#include <memory>
#include <type_traits>

// Lists and arrays of binary-only payloads whose items are moved by the caller's
// item(stream, item) rather than by a serialise member of the item.

// A u16-counted list (mm_queue of values or of owned pointers), as mm_stream::serialise_queue:
// reading empties the list and appends items in their default state; a count above the
// list limit, or one the remaining bytes cannot hold at `min_item_bytes` an item, reads
// nothing and fails the stream.
template <class list_t, class fn_t>
void serialise_stream_list(mm_stream& stream, list_t& list, uint32_t min_item_bytes, fn_t&& item)
{
    using slot_t = mm_list_slot_t<list_t>;
    uint32_t count = stream.writing ? list.size() : 0;
    if (!stream.writing)
        list.clear();
    if (!stream.serialise_list_count(count, min_item_bytes))
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        if constexpr (std::is_pointer_v<slot_t>)
        {
            if (stream.writing)
            {
                item(stream, **list.at(i));
                continue;
            }
            auto made = std::make_unique<std::remove_pointer_t<slot_t>>();
            item(stream, *made);
            list.push_back(made.get());
            made.release();
        }
        else
        {
            item(stream, stream.writing ? *list.at(i) : *list.emplace_back());
        }
    }
}

// The u32 count of a counted array: writing a count above the list limit fails and writes
// nothing; reading gives false, with the stream failed and used up, for a count that is
// missing, above the limit or larger than the remaining bytes hold at `min_item_bytes` an
// item, so only a count that passed is ever allocated.
bool serialise_array_count(mm_stream& stream, uint32_t& count, uint32_t min_item_bytes);

// A u32-counted array of items: reading empties the array, then resizes it to the count
// (each entry in its default state) and reads the entries in order.
template <class item_t, class fn_t>
void serialise_counted_array(mm_stream& stream, mm_array<item_t>& array, uint32_t min_item_bytes, fn_t&& item)
{
    uint32_t count = stream.writing ? array.count : 0;
    if (!stream.writing)
        array.resize(0);
    if (!serialise_array_count(stream, count, min_item_bytes))
        return;
    if (!stream.writing)
        array.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        item(stream, *array.at(i));
}

// The counted u32 array: a u32 count, then the values, each moved only when its four
// bytes fit.
void serialise_counted_u32_array(mm_stream& stream, mm_array<uint32_t>& values);

// Blocks of bytes (the data blocks of a texture file): a u16 count, then each block as a
// u32 byte count and its bytes; reading makes new buffers.
void serialise_byte_buffer_list(mm_stream& stream, mm_queue_owned<mm_byte_buffer>& blocks);
