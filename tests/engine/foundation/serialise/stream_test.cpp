/*
 * Checks mm_byte_buffer and mm_stream by writing fields into a byte buffer and reading them back,
 * often from bytes laid out by hand. The same serialise call serves both directions, and the flag
 * given to the stream's constructor decides whether it copies out of the variable or into it. The
 * stream moves forward through the buffer as it goes, so reads must follow the order of the
 * writes. A field that does not fit sets failed but does not stop later calls, which is why the
 * tests look at values and bytes remaining as well as at the flag.
 */
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Copies just the bytes used so far, counted from the start of the buffer, because the buffer
// itself may be larger.
std::vector<uint8_t> written(const mm_stream& stream)
{
    return std::vector<uint8_t>(stream.buffer->data, stream.buffer->data + stream.used());
}

// Sets the length first and copies by count, so a zero byte in the input would not end the text.
mm_string make_string(const std::string& bytes)
{
    mm_string s;
    s.resize(uint32_t(bytes.size()));
    if (!bytes.empty())
        std::memcpy(s.data, bytes.data(), bytes.size());
    return s;
}

// A record with one field of every kind, serialised the same way in both directions.
struct sample_record
{
    uint32_t id = 0;
    mm_string name;
    bool active = false;
    mm_byte_buffer blob;
    double weight = 0;
    uint16_t tail = 0;

    // The order of these calls is the byte layout. Nothing in the stream names a field, so moving
    // a line changes what the later fields are read from.
    void serialise(mm_stream& stream)
    {
        stream.serialise(id);
        stream.serialise_string(name);
        stream.serialise_bool(active);
        stream.serialise_byte_buffer(blob);
        stream.serialise(weight);
        stream.serialise(tail);
    }
};

sample_record make_sample()
{
    sample_record record;
    record.id = 0x01020304;
    record.name = mm_string("hello");
    record.active = true;
    record.blob = buffer_of({0xAA, 0xBB, 0xCC});
    record.weight = -2.5;
    record.tail = 0xBEEF;
    return record;
}

// The sample takes 29 of the 64 bytes: 4 for the id, 2 + 5 for the name, 1 for the bool, 4 + 3 for
// the blob, 8 for the double and 2 for the tail.
std::vector<uint8_t> sample_bytes()
{
    mm_byte_buffer buffer;
    buffer.resize(64);
    mm_stream stream(&buffer, true);
    sample_record record = make_sample();
    record.serialise(stream);
    EXPECT_FALSE(stream.failed);
    return written(stream);
}

} // namespace

TEST(byte_buffer, resize_keeps_contents_only_at_the_same_size)
{
    mm_byte_buffer buffer = buffer_of({1, 2, 3, 4});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data) % 16, 0u);
    // Resizing to the present size must keep the same block and its bytes. For a new size,
    // resize_keeping_contents carries the old bytes over; the two added bytes are given no value
    // here, so just the first four are compared.
    uint8_t* block = buffer.data;
    buffer.resize(4);
    EXPECT_EQ(buffer.data, block);
    EXPECT_EQ(buffer.data[3], 4);

    ASSERT_TRUE(buffer.resize_keeping_contents(6));
    EXPECT_EQ(buffer.size, 6u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.data, buffer.data + 4), (std::vector<uint8_t>{1, 2, 3, 4}));

    mm_byte_buffer copy;
    copy.assign(buffer);
    EXPECT_EQ(copy.size, 6u);
    EXPECT_EQ(std::memcmp(copy.data, buffer.data, 6), 0);

    // Size zero leaves a null pointer, and free() must accept a buffer in that state.
    buffer.resize(0);
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.size, 0u);
    buffer.free();
}

TEST(stream, encodes_little_endian_at_natural_widths_and_reads_back)
{
    // Values go out lowest byte first with no padding. A string count takes two bytes and a byte
    // buffer size four. The double -2.5 is 0xC004000000000000, so its two non-zero bytes come
    // last.
    std::vector<uint8_t> expected = {0x04, 0x03, 0x02, 0x01,             // u32
                                     0x05, 0x00, 'h', 'e', 'l', 'l', 'o', // string
                                     0x01,                               // bool
                                     0x03, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, // byte buffer
                                     0, 0, 0, 0, 0, 0, 0x04, 0xC0,         // -2.5
                                     0xEF, 0xBE};                          // u16
    EXPECT_EQ(sample_bytes(), expected);

    mm_byte_buffer buffer = buffer_of(expected);
    mm_stream stream(&buffer, false);
    sample_record read;
    read.serialise(stream);
    EXPECT_FALSE(stream.failed);
    EXPECT_EQ(stream.remaining, 0u);
    EXPECT_EQ(read.id, 0x01020304u);
    EXPECT_EQ(text_of(read.name), "hello");
    EXPECT_TRUE(read.active);
    ASSERT_EQ(read.blob.size, 3u);
    EXPECT_EQ(read.blob.data[2], 0xCC);
    EXPECT_EQ(read.weight, -2.5);
    EXPECT_EQ(read.tail, 0xBEEF);
}

TEST(stream, a_field_that_does_not_fit_is_skipped_and_fails_the_stream)
{
    mm_byte_buffer buffer;
    // Three bytes can't hold a uint32_t, so nothing is consumed and the position stays at 0. The
    // bool that follows still fits and lands in the first byte, although the stream has already
    // failed.
    buffer.resize(3);
    mm_stream writer(&buffer, true);
    uint32_t wide = 7;
    writer.serialise(wide);
    EXPECT_EQ(writer.remaining, 3u);
    EXPECT_TRUE(writer.failed);
    bool flag = true;
    writer.serialise_bool(flag);
    EXPECT_EQ(written(writer), std::vector<uint8_t>{1});

    mm_stream reader(&buffer, false);
    // The two-byte read leaves one byte, too few for the next field, so kept holds its old 99 and
    // that byte stays unread.
    uint16_t half = 0;
    reader.serialise(half);
    uint32_t kept = 99;
    reader.serialise(kept);
    EXPECT_EQ(kept, 99u);
    EXPECT_EQ(reader.remaining, 1u);
    EXPECT_TRUE(reader.failed);
}

TEST(stream, bools_are_one_byte_and_only_one_is_true)
{
    // The third read finds no bytes left: the variable keeps the true it already had and the
    // stream fails.
    mm_byte_buffer buffer = buffer_of({2, 1});
    mm_stream reader(&buffer, false);
    bool value = true;
    reader.serialise_bool(value);
    EXPECT_FALSE(value);
    reader.serialise_bool(value);
    EXPECT_TRUE(value);
    EXPECT_FALSE(reader.failed);
    reader.serialise_bool(value);
    EXPECT_TRUE(value);
    EXPECT_TRUE(reader.failed);

    // A bool whose byte is neither 0 nor 1 is written as 0.
    mm_byte_buffer out;
    out.resize(1);
    mm_stream writer(&out, true);
    bool odd;
    const uint8_t two = 2;
    std::memcpy(&odd, &two, 1);
    writer.serialise_bool(odd);
    EXPECT_EQ(out.data[0], 0);
}

TEST(stream, string_counts_are_bounded_and_keep_later_fields_in_place)
{
    struct case_t
    {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string text;
        bool failed;
        uint32_t remaining; // after the string
    };
    // The count 0x00, 0x20 is 0x2000 = 8192, the longest string accepted, and 0x01, 0x20 is 8193.
    // The 0x7E marks where the field after the long text begins.
    std::vector<uint8_t> at_limit = {0x00, 0x20};
    at_limit.insert(at_limit.end(), 8192, 'x');
    std::vector<uint8_t> over_limit = {0x01, 0x20};
    over_limit.insert(over_limit.end(), 8193, 'y');
    over_limit.push_back(0x7E);
    // A count above the limit gives an empty text, and the stream fails only if the bytes to skip
    // are not all there. A count within the limit but past the end gives a text of the announced
    // length: 16 with two bytes left reads as "ab" and 14 zeros. A lone byte can't hold the count
    // and is not consumed.
    std::vector<case_t> cases = {
        {"count of 8192", at_limit, std::string(8192, 'x'), false, 0},
        {"count above 8192, bytes present", over_limit, "", false, 1},
        {"count above 8192, bytes missing", {0x01, 0x20, 'y', 'y'}, "", true, 0},
        {"one byte left", {0x05}, "", true, 1},
        {"forged count beyond the end", {0x10, 0x00, 'a', 'b'}, std::string("ab") + std::string(14, '\0'), true, 0},
        {"empty", {0x00, 0x00}, "", false, 0},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.what);
        mm_byte_buffer buffer = buffer_of(c.bytes);
        mm_stream reader(&buffer, false);
        // Starts with text in it, so a string left alone instead of emptied would show in the
        // comparison.
        mm_string value("previous");
        reader.serialise_string(value);
        EXPECT_EQ(text_of(value), c.text);
        EXPECT_EQ(reader.failed, c.failed);
        EXPECT_EQ(reader.remaining, c.remaining);
        EXPECT_EQ(value.capacity, value.length == 0 ? 0u : mm_string::capacity_for(value.length + 1));

        // A view of the same string shows the same bytes and leaves the stream the same way.
        mm_stream viewer(&buffer, false);
        mm_string scratch;
        const std::string_view view = viewer.read_string_view(scratch);
        EXPECT_EQ(std::string(view), c.text);
        EXPECT_EQ(viewer.failed, c.failed);
        EXPECT_EQ(viewer.remaining, c.remaining);
    }

    // The field after a skipped long string is read from its own bytes.
    mm_byte_buffer buffer = buffer_of(over_limit);
    mm_stream reader(&buffer, false);
    mm_string skipped;
    uint8_t after = 0;
    reader.serialise_string(skipped);
    reader.serialise(after);
    EXPECT_EQ(after, 0x7E);
}

// A scratch text read again and again keeps its block while the texts fit its size class;
// a text of another class gets a block of its own size, with no trace of the old bytes.
TEST(stream, strings_read_into_a_used_text_take_exactly_their_bytes)
{
    // Five strings, each behind its two-byte count: 0x28 is 40, and the last two zeros are an
    // empty string.
    std::vector<uint8_t> bytes = {0x03, 0x00, 'a', 'b', 'c', 0x01, 0x00, 'z', 0x28, 0x00};
    bytes.insert(bytes.end(), 40, 'q');
    bytes.insert(bytes.end(), {0x02, 0x00, 'h', 'i', 0x00, 0x00});
    mm_byte_buffer buffer = buffer_of(bytes);
    mm_stream reader(&buffer, false);

    // Twenty characters and the terminator take 21 bytes. "abc" and "z" reuse that block, 40
    // characters need another, and "hi" moves out of the large block instead of staying in it.
    mm_string scratch(std::string(20, '-').c_str());
    const std::pair<std::string, bool> expected[] = {
        {"abc", true}, {"z", true}, {std::string(40, 'q'), false}, {"hi", false}, {"", false}};
    for (const auto& [text, same_block] : expected)
    {
        SCOPED_TRACE(text);
        const char* previous_block = scratch.data;
        reader.serialise_string(scratch);
        EXPECT_EQ(text_of(scratch), text);
        // Holds for the empty string too: its capacity is 0, yet data must still point at a
        // readable zero.
        EXPECT_EQ(scratch.data[scratch.length], '\0');
        EXPECT_EQ(scratch.capacity, scratch.length == 0 ? 0u : mm_string::capacity_for(scratch.length + 1));
        EXPECT_EQ(scratch.data == previous_block, same_block);
    }
    EXPECT_FALSE(reader.failed);
    EXPECT_EQ(reader.remaining, 0u);
}

TEST(stream, long_strings_are_written_cut_at_a_character_boundary)
{
    // 3000 three-byte characters: 8192 bytes would end inside one.
    std::string euros;
    for (int i = 0; i < 3000; ++i)
        euros += "\xE2\x82\xAC";
    // The text has 9000 bytes. The limit of 8192 falls inside character 2731, so the cut goes back
    // to 2730 whole characters, 2730 * 3 = 8190 bytes.
    mm_string value = make_string(euros);

    mm_byte_buffer buffer;
    // There is room for the whole text, so the string limit makes the cut and not the buffer's
    // end. The cut still sets failed, although what was written is a readable string.
    buffer.resize(10000);
    mm_stream writer(&buffer, true);
    writer.serialise_string(value);
    EXPECT_TRUE(writer.failed);
    ASSERT_EQ(writer.used(), 2u + 8190u);
    EXPECT_EQ(buffer.data[0] | buffer.data[1] << 8, 8190);

    mm_stream reader(&buffer, false);
    mm_string back;
    reader.serialise_string(back);
    EXPECT_EQ(text_of(back), euros.substr(0, 8190));
    EXPECT_TRUE(back.is_valid_utf8());

    // Without room for the whole string nothing is written, not even the count.
    mm_byte_buffer small;
    // The string needs 2 + 5 = 7 bytes and there are 6.
    small.resize(6);
    mm_stream cramped(&small, true);
    mm_string hello("hello");
    cramped.serialise_string(hello);
    EXPECT_EQ(cramped.used(), 0u);
    EXPECT_TRUE(cramped.failed);
}

TEST(stream, byte_buffer_sizes_are_checked_before_allocating)
{
    // 0xFFFFFFFF announced with two bytes behind it.
    mm_byte_buffer forged = buffer_of({0xFF, 0xFF, 0xFF, 0xFF, 1, 2});
    mm_stream reader(&forged, false);
    mm_byte_buffer value = buffer_of({9});
    // value must keep its old single byte, while the two bytes behind the announced size are
    // consumed.
    reader.serialise_byte_buffer(value);
    EXPECT_TRUE(reader.failed);
    EXPECT_EQ(reader.remaining, 0u);
    ASSERT_EQ(value.size, 1u);
    EXPECT_EQ(value.data[0], 9);

    mm_byte_buffer short_size = buffer_of({3, 0});
    mm_stream short_reader(&short_size, false);
    short_reader.serialise_byte_buffer(value);
    EXPECT_TRUE(short_reader.failed);
    EXPECT_EQ(value.size, 1u);
}

TEST(stream, a_growable_writer_enlarges_its_buffer_keeping_the_bytes)
{
    mm_byte_buffer buffer;
    // The third argument lets the writer enlarge the buffer, which starts empty. The integers take
    // 1000 * 4 bytes and the text 2 + 4, together 4006.
    mm_stream writer(&buffer, true, true);
    for (uint32_t i = 0; i < 1000; ++i)
        writer.serialise(i);
    mm_string text("tail");
    writer.serialise_string(text);
    EXPECT_FALSE(writer.failed);
    ASSERT_EQ(writer.used(), 4006u);

    mm_stream reader(&buffer, false);
    for (uint32_t i = 0; i < 1000; ++i)
    {
        // Starts at a value the loop does not reach, so a skipped read can't pass for a right one.
        uint32_t value = ~0u;
        reader.serialise(value);
        ASSERT_EQ(value, i);
    }
    mm_string back;
    reader.serialise_string(back);
    EXPECT_EQ(text_of(back), "tail");
}

TEST(stream, every_cut_of_a_record_fails_and_stays_in_bounds)
{
    std::vector<uint8_t> whole = sample_bytes();
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        // An exact-size block, so that ASan sees any read past the end.
        mm_byte_buffer buffer = buffer_of(std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
        mm_stream reader(&buffer, false);
        sample_record record;
        // A field that does not fit consumes nothing, so the later ones are read out of place.
        // With cut = 3 the id is skipped and the name's count comes from the id's bytes 0x04,
        // 0x03, which make 772 with one byte behind them. The stream must fail and stay inside the
        // block there too.
        record.serialise(reader);
        EXPECT_TRUE(reader.failed);
        EXPECT_LE(record.blob.size, 3u);

        // The name read as a view is the text read as a copy, and the field after it the same.
        mm_stream viewer(&buffer, false);
        uint32_t id = 0;
        viewer.serialise(id);
        mm_string scratch;
        const std::string_view name = viewer.read_string_view(scratch);
        EXPECT_EQ(std::string(name), text_of(record.name));
        bool active = false;
        viewer.serialise_bool(active);
        EXPECT_EQ(active, record.active);
    }
}

TEST(stream, boxes_travel_as_six_floats_and_missing_corners_read_as_zero)
{
    // Coordinates are narrowed to float, min corner first: 6 * 4 = 24 bytes. 1.5 and -2 survive
    // exactly, while 0.1 becomes the nearest float.
    mm_aabb_f64 box = {{1.5, -2, 3}, {4, 5, 0.1}};
    mm_byte_buffer buffer;
    buffer.resize(24);
    mm_stream writer(&buffer, true);
    writer.serialise_aabb_f64(box);
    EXPECT_EQ(writer.remaining, 0u);
    float stored[6];
    std::memcpy(stored, buffer.data, 24);
    EXPECT_EQ(stored[1], -2.0f);
    EXPECT_EQ(stored[5], 0.1f);

    // Twenty bytes hold the min corner's 12 and leave 8 of the 12 that max needs. The max corner
    // is not read in part: it becomes zero instead of keeping its 9s, and the 8 bytes stay unread.
    mm_byte_buffer cut = buffer_of(std::vector<uint8_t>(buffer.data, buffer.data + 20));
    mm_stream reader(&cut, false);
    mm_aabb_f64 back = {{9, 9, 9}, {9, 9, 9}};
    reader.serialise_aabb_f64(back);
    EXPECT_EQ(back.min.x, 1.5);
    EXPECT_EQ(back.min.y, -2.0);
    EXPECT_EQ(back.max.x, 0.0);
    EXPECT_EQ(back.max.z, 0.0);
    EXPECT_EQ(reader.remaining, 8u);
    EXPECT_TRUE(reader.failed);
}
