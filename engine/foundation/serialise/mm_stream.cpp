#include "engine/foundation/serialise/mm_stream.h"

#include <algorithm>
#include <cstring>

namespace
{

// Length of the longest prefix of at most `limit` bytes that does not end inside a UTF-8
// sequence.
uint32_t utf8_prefix(const char* text, uint32_t length, uint32_t limit)
{
    if (length <= limit)
        return length;
    uint32_t n = limit;
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace

mm_stream::mm_stream(mm_byte_buffer* target, bool write, bool grow)
    : buffer(target), cursor(target->data), remaining(target->size), writing(write),
      growable(grow && write)
{
}

bool mm_stream::make_room(uint32_t count)
{
    if (growable)
    {
        uint64_t used_bytes = used();
        uint64_t needed = used_bytes + count;
        uint64_t new_size = std::max<uint64_t>({needed, uint64_t(buffer->size) * 2, 256});
        new_size = std::min<uint64_t>(new_size, UINT32_MAX);
        if (needed <= new_size && buffer->resize_keeping_contents(uint32_t(new_size)))
        {
            cursor = buffer->data + used_bytes;
            remaining = uint32_t(new_size - used_bytes);
            return true;
        }
    }
    failed = true;
    return false;
}

void mm_stream::fail_to_end()
{
    failed = true;
    cursor += remaining;
    remaining = 0;
}

bool mm_stream::serialise_list_count(uint32_t& count, uint32_t min_item_size)
{
    if (writing)
    {
        // A larger count would not read back: fail rather than write it cut to 16 bits.
        if (count > max_list_items)
        {
            failed = true;
            return false;
        }
        uint16_t count16 = uint16_t(count);
        if (!has_room(2))
            return false;
        serialise(count16);
        return true;
    }
    count = 0;
    if (!has_room(2))
        return false;
    uint16_t count16 = 0;
    serialise(count16);
    // A list that cannot be read whole leaves the rest of the stream unread, so the
    // fields after it are never taken from the middle of its items.
    if (count16 > max_list_items || uint64_t(count16) * min_item_size > remaining)
    {
        fail_to_end();
        return false;
    }
    count = count16;
    return true;
}

void mm_stream::serialise_bool(bool& value)
{
    // The bool's own byte decides, so a bool holding any other byte is written as false.
    uint8_t byte;
    std::memcpy(&byte, &value, 1);
    if (writing)
    {
        uint8_t out = byte == 1 ? 1 : 0;
        serialise(out);
        return;
    }
    if (has_room(1))
    {
        byte = *cursor++;
        --remaining;
    }
    value = byte == 1;
}

void mm_stream::serialise_string(mm_string& value)
{
    if (writing)
    {
        uint32_t count = utf8_prefix(value.c_str(), value.length, max_string_bytes);
        if (count != value.length)
            failed = true;
        if (!has_room(2 + count))
            return;
        uint16_t count16 = uint16_t(count);
        serialise(count16);
        if (count != 0)
            std::memcpy(cursor, value.c_str(), count);
        cursor += count;
        remaining -= count;
        return;
    }

    // The old text is written over, not cleared first: a string read again and again (a
    // reader's scratch text) keeps its block.
    const char* bytes = nullptr;
    uint32_t count = 0;
    uint32_t available = 0;
    take_string(bytes, count, available);
    char* text = value.resize_for_overwrite(count);
    if (available != 0)
        std::memcpy(text, bytes, available);
    // A cut string still gets `count` bytes: what the stream holds, then zeros.
    if (available < count)
        std::memset(text + available, 0, count - available);
}

std::string_view mm_stream::padded_string_view(mm_string& scratch, const char* bytes, uint32_t count,
                                              uint32_t available)
{
    char* text = scratch.resize_for_overwrite(count);
    if (available != 0)
        std::memcpy(text, bytes, available);
    std::memset(text + available, 0, count - available);
    return std::string_view(text, count);
}

void mm_stream::take_string_cut(const char*& bytes, uint32_t& count, uint32_t& available)
{
    uint16_t count16 = 0;
    serialise(count16);
    bytes = reinterpret_cast<const char*>(cursor);
    if (count16 > max_string_bytes)
    {
        // Read as "", and skipped whole when present, so the fields after it stay in place.
        count = 0;
        available = 0;
        if (remaining < count16)
            fail_to_end();
        else
        {
            cursor += count16;
            remaining -= count16;
        }
        return;
    }
    count = count16;
    available = std::min<uint32_t>(count, remaining);
    if (available < count)
    {
        fail_to_end();
        return;
    }
    cursor += count;
    remaining -= count;
}

void mm_stream::serialise_byte_buffer(mm_byte_buffer& value)
{
    if (writing)
    {
        uint64_t total = 4 + uint64_t(value.size);
        if (total > UINT32_MAX)
        {
            failed = true;
            return;
        }
        if (!has_room(uint32_t(total)))
            return;
        uint32_t size = value.size;
        serialise(size);
        if (size != 0)
            std::memcpy(cursor, value.data, size);
        cursor += size;
        remaining -= size;
        return;
    }

    uint32_t size = 0;
    if (!has_room(4))
        return;
    serialise(size);
    // Checked before anything is allocated: a forged size must not reserve memory.
    if (size > remaining)
    {
        fail_to_end();
        return;
    }
    value.resize(size);
    if (size != 0)
        std::memcpy(value.data, cursor, size);
    cursor += size;
    remaining -= size;
}

void mm_stream::serialise_aabb_f64(mm_aabb_f64& value)
{
    float corners[2][3] = {{float(value.min.x), float(value.min.y), float(value.min.z)},
                           {float(value.max.x), float(value.max.y), float(value.max.z)}};
    if (writing)
    {
        for (auto& corner : corners)
            serialise(corner);
        return;
    }
    float read[2][3] = {};
    // When the first corner does not fit, neither does the second.
    serialise(read[0]);
    serialise(read[1]);
    value.min = {read[0][0], read[0][1], read[0][2]};
    value.max = {read[1][0], read[1][1], read[1][2]};
}
