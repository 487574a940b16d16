/*
 * Encodes the difference between two buffers of equal size as alternating runs, and rebuilds the
 * newer buffer from the older one and those runs. The encoder compares byte by byte and emits a
 * run whenever equality changes; the decoder starts from a copy of the older buffer and overwrites
 * the changed runs. Both sides need the same older buffer: the delta holds no checksum or size to
 * reveal a different one.
 */
#include "engine/net/transport/buffer_delta.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

constexpr uint8_t run_unchanged = 0;
constexpr uint8_t run_changed = 1;
// One tag byte and four count bytes.
constexpr uint32_t run_header_bytes = 5;

void put_run_header(std::vector<uint8_t>& out, uint8_t tag, uint32_t count)
{
    out.push_back(tag);
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(count >> (8 * i)));
}

} // namespace

bool buffer_delta_encode(const mm_byte_buffer& previous, const mm_byte_buffer& next, mm_byte_buffer& destination)
{
    // Bytes are paired by index, so a length change cannot be expressed.
    if (previous.size != next.size)
    {
        destination.free();
        return false;
    }
    // Grows as needed: a delta is never cut off at a fixed size.
    std::vector<uint8_t> out;
    // Lengths of the open run. At most one of them is above zero between steps, because each
    // branch closes the other's run before counting.
    uint32_t same = 0;
    uint32_t diff = 0;
    // Closes the changed run that stops just before end; its bytes are the diff bytes of next
    // before that index. For AA BB CC DD becoming AA BB 11 DD, it is called at index 3 with diff 1
    // and copies the byte 11. The whole delta is 5 + 6 + 5 = 16 bytes.
    auto flush_changed = [&](uint32_t end) {
        put_run_header(out, run_changed, diff);
        out.insert(out.end(), next.data + end - diff, next.data + end);
        diff = 0;
    };
    for (uint32_t i = 0; i < previous.size; ++i)
    {
        if (previous.data[i] == next.data[i])
        {
            if (diff > 0)
                flush_changed(i);
            ++same;
        }
        else
        {
            if (same > 0)
            {
                put_run_header(out, run_unchanged, same);
                same = 0;
            }
            ++diff;
        }
    }
    // The loop closes a run only when the next one starts, so the last run is written here. For
    // empty buffers both counts are zero and nothing is written.
    if (diff > 0)
        flush_changed(previous.size);
    else if (same > 0)
        put_run_header(out, run_unchanged, same);

    // A delta can outgrow its input: alternating equal and changed bytes cost 11 bytes for every
    // 2.
    if (out.size() > UINT32_MAX)
    {
        destination.free();
        return false;
    }
    destination.resize(uint32_t(out.size()));
    if (!out.empty())
        std::memcpy(destination.data, out.data(), out.size());
    return true;
}

bool buffer_delta_apply(const mm_byte_buffer& previous, const mm_byte_buffer& delta, mm_byte_buffer& destination)
{
    mm_byte_buffer result;
    // Starting from a full copy means an unchanged run only has to move the position.
    result.assign(previous);
    // 64 bits wide so that adding a count cannot wrap: position 10 with count 4294967295 gives
    // 4294967305 and is refused, where 32 bits would give 9.
    uint64_t position = 0;
    uint32_t offset = 0;
    // The offset never passes delta.size, since every advance is checked first, so this
    // subtraction does not wrap.
    while (delta.size - offset >= run_header_bytes)
    {
        uint8_t tag = delta.data[offset];
        uint32_t count = uint32_t(delta.data[offset + 1]) | uint32_t(delta.data[offset + 2]) << 8 |
                         uint32_t(delta.data[offset + 3]) << 16 | uint32_t(delta.data[offset + 4]) << 24;
        offset += run_header_bytes;
        if (position + count > result.size)
        {
            destination.free();
            return false;
        }
        if (tag == run_changed)
        {
            // Compares with the bytes left, which avoids an overflowing offset + count.
            if (delta.size - offset < count)
            {
                destination.free();
                return false;
            }
            if (count != 0)
                std::memcpy(result.data + position, delta.data + offset, count);
            offset += count;
        }
        position += count;
    }
    // The destination is first touched here on success, so it may be the same buffer as previous;
    // on failure it would be emptied.
    destination = std::move(result);
    return true;
}
