#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_serialise_traits.h"
#include "engine/foundation/text/mm_string.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

// The binary half of the serialisation scheme: one serialise routine per record moves its
// fields through a stream in either direction. Values are little-endian at their natural
// width, without padding.
//
// A field that does not fit is skipped: it keeps its value and the cursor does not move,
// so later smaller fields may still fit. Every such miss sets `failed`, which callers test
// after a pass to tell a whole record from a cut one.
class mm_stream
{
public:
    // Longest string a reader accepts; writers cut longer ones to it.
    static constexpr uint32_t max_string_bytes = 8192;

    mm_byte_buffer* buffer = nullptr;
    uint8_t* cursor = nullptr;
    uint32_t remaining = 0;
    bool writing = false;
    bool failed = false;
    // A growable writing stream enlarges its buffer (keeping what was written) instead of
    // skipping a field that does not fit; it fails only when memory cannot be had.
    bool growable = false;

    // Starts at the beginning of the buffer's data; the stream does not own the buffer.
    mm_stream(mm_byte_buffer* target, bool write, bool grow = false);

    // Bytes between the start of the buffer and the cursor.
    uint32_t used() const { return buffer->size - remaining; }

    // Integers, floats, doubles and fixed records of plain bytes.
    template <class T>
    void serialise(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
        static_assert(!std::is_same_v<T, bool>, "bools go through serialise_bool");
        static_assert(std::endian::native == std::endian::little);
        if (!has_room(sizeof(T)))
            return;
        if (writing)
            std::memcpy(cursor, &value, sizeof(T));
        else
            std::memcpy(&value, cursor, sizeof(T));
        cursor += sizeof(T);
        remaining -= uint32_t(sizeof(T));
    }

    // One byte: 1 for a bool whose byte is 1, else 0. Reading gives true only for 1.
    void serialise_bool(bool& value);
    // A 16-bit byte count, then the bytes without terminator.
    void serialise_string(mm_string& value);
    // Reading only: the string serialise_string would read, left in the stream's bytes (valid
    // while the buffer is). A cut string is read into `scratch` as serialise_string reads it,
    // and the view shows it there.
    std::string_view read_string_view(mm_string& scratch)
    {
        const char* bytes = nullptr;
        uint32_t count = 0;
        uint32_t available = 0;
        take_string(bytes, count, available);
        if (available == count)
            return std::string_view(bytes, count);
        return padded_string_view(scratch, bytes, count, available);
    }
    // A 32-bit byte count, then the bytes.
    void serialise_byte_buffer(mm_byte_buffer& value);
    // Six floats: min x, y, z, then max x, y, z, each triple only when 12 bytes remain.
    // Reading starts from zeros, so a corner that could not be read becomes (0, 0, 0).
    void serialise_aabb_f64(mm_aabb_f64& value);

    // Saved lists hold at most this many items, so their count fits a u16.
    static constexpr uint32_t max_list_items = 0x8000;

    // A list count: writing a count above max_list_items fails and writes nothing;
    // reading gives false (with the stream failed and used up) for a count that is missing,
    // above the limit, or larger than the remaining bytes could hold at
    // `min_item_size` bytes an item. Only a count that passed may be allocated.
    bool serialise_list_count(uint32_t& count, uint32_t min_item_size);

    // A binary-only list: a u16 count, then each item's serialise(stream). Reading empties
    // the list first and appends items in their default state (owned pointers: new items).
    template <class list_t>
    void serialise_queue(list_t& list)
    {
        using slot_t = mm_list_slot_t<list_t>;
        uint32_t count = writing ? list.size() : 0;
        if (!writing)
            list.clear();
        if (!serialise_list_count(count, mm_min_binary_size<std::remove_pointer_t<slot_t>>()))
            return;
        for (uint32_t i = 0; i < count; ++i)
        {
            if constexpr (std::is_pointer_v<slot_t>)
            {
                if (writing)
                {
                    (*list.at(i))->serialise(*this);
                    continue;
                }
                auto item = std::make_unique<std::remove_pointer_t<slot_t>>();
                item->serialise(*this);
                list.push_back(item.get());
                item.release();
            }
            else
            {
                slot_t* item = writing ? list.at(i) : list.emplace_back();
                if constexpr (std::is_arithmetic_v<slot_t>)
                    serialise(*item);
                else
                    item->serialise(*this);
            }
        }
    }

    // A field whose announced bytes are missing: the rest of the stream belongs to it, so
    // nothing after it is read as a later field.
    void fail_to_end();

private:
    // True when `count` bytes can be moved at the cursor, growing the buffer of a growable
    // writer if need be; otherwise sets `failed`. Every field asks, so the common case is
    // inline.
    bool has_room(uint32_t count) { return remaining >= count || make_room(count); }
    // The rest of has_room: grows a growable writer, else fails.
    bool make_room(uint32_t count);
    // Reads a string's count and steps over its bytes: `count` bytes are read (0 for a count
    // above the limit, which is skipped), of which the first `available` lie at `bytes`.
    // Fewer than `count` means the string was cut and the stream failed to its end.
    void take_string(const char*& bytes, uint32_t& count, uint32_t& available)
    {
        // Inline for the usual string, whose count is within the limit and whose bytes are
        // all there: every block of a vehicle file reads several.
        if (remaining >= sizeof(uint16_t))
        {
            uint16_t count16 = 0;
            std::memcpy(&count16, cursor, sizeof(count16));
            const uint32_t taken = uint32_t(sizeof(count16)) + count16;
            if (count16 <= max_string_bytes && taken <= remaining)
            {
                bytes = reinterpret_cast<const char*>(cursor + sizeof(count16));
                count = count16;
                available = count16;
                cursor += taken;
                remaining -= taken;
                return;
            }
        }
        take_string_cut(bytes, count, available);
    }
    // take_string for a count above the limit or a string cut by the stream's end.
    void take_string_cut(const char*& bytes, uint32_t& count, uint32_t& available);
    // read_string_view's text for a string cut by the stream's end: its bytes in `scratch`,
    // padded with zeros to its count.
    static std::string_view padded_string_view(mm_string& scratch, const char* bytes, uint32_t count,
                                               uint32_t available);
};
