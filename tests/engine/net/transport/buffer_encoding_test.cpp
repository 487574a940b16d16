/*
 * Byte buffers are sent through the compressor and the delta encoder and back, and the result is
 * compared with what went in. Small hand-written cases fix the exact byte layout, generated 5 MiB
 * states check size and round trip, and damaged input checks the failure path. Both formats carry
 * 4-byte little-endian sizes, which the damaged cases falsify. Every failure must leave the
 * destination empty.
 */
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/buffer_delta.h"

#include "support/document_text.h"
#include "support/largest_allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

using bytes_t = std::vector<uint8_t>;

// A state-like buffer: runs of repeated values with some noise, so it compresses but not
// to nothing.
bytes_t generated_state(uint32_t size, uint32_t seed)
{
    bytes_t bytes(size);
    uint32_t x = seed;
    for (uint32_t i = 0; i < size; ++i)
    {
        x = x * 1103515245u + 12345u;
        // One block of 64 bytes in three is noise and the other two repeat their block number, so
        // about a third of the buffer resists compression and the result can still be expected
        // under half the size.
        bytes[i] = (i / 64) % 3 == 0 ? uint8_t(x >> 24) : uint8_t(i / 64);
    }
    return bytes;
}

} // namespace

TEST(buffer_delta, deltas_are_runs_of_unchanged_and_changed_bytes_and_apply_back)
{
    struct delta_case
    {
        const char* what;
        bytes_t previous;
        bytes_t next;
        bytes_t delta;
    };
    // A delta is a list of runs: a tag byte (0x00 unchanged, 0x01 changed), a 4-byte little-endian
    // length, and for changed runs the new bytes. In the first case 1 byte is kept, 2 are replaced
    // by 9 9, and 1 is kept. Equal buffers still give one unchanged run, while empty ones give no
    // run.
    const delta_case cases[] = {
        {"two changed bytes in the middle",
         {0x00, 0x01, 0x02, 0x03},
         {0x00, 0x09, 0x09, 0x03},
         {0x00, 1, 0, 0, 0, 0x01, 2, 0, 0, 0, 0x09, 0x09, 0x00, 1, 0, 0, 0}},
        {"equal buffers", {7, 7, 7, 7, 7, 7}, {7, 7, 7, 7, 7, 7}, {0x00, 6, 0, 0, 0}},
        {"only the last byte changed", {1, 2, 3}, {1, 2, 4}, {0x00, 2, 0, 0, 0, 0x01, 1, 0, 0, 0, 4}},
        {"every byte changed", {1, 2}, {3, 4}, {0x01, 2, 0, 0, 0, 3, 4}},
        {"two empty buffers", {}, {}, {}},
    };
    for (const delta_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mm_byte_buffer previous = buffer_of(c.previous);
        mm_byte_buffer next = buffer_of(c.next);
        mm_byte_buffer delta;
        ASSERT_TRUE(buffer_delta_encode(previous, next, delta));
        EXPECT_EQ(bytes_of(delta), c.delta);
        mm_byte_buffer applied;
        ASSERT_TRUE(buffer_delta_apply(previous, delta, applied));
        EXPECT_EQ(bytes_of(applied), c.next);
    }
}

TEST(buffer_compression, an_empty_buffer_is_its_zero_size_and_a_zlib_stream_of_nothing)
{
    mm_byte_buffer empty;
    mm_byte_buffer packed;
    ASSERT_TRUE(buffer_compress(empty, packed));
    bytes_t bytes = bytes_of(packed);
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(bytes_t(bytes.begin(), bytes.begin() + 4), (bytes_t{0, 0, 0, 0}));
    // A zlib header: deflate with a 32 KiB window, check bits making it a multiple of 31.
    EXPECT_EQ(bytes[4], 0x78);
    EXPECT_EQ((bytes[4] * 256 + bytes[5]) % 31, 0);

    // The destination starts with three bytes, so a size of 0 afterwards shows that its old
    // content was replaced.
    mm_byte_buffer back = buffer_of({1, 2, 3});
    EXPECT_EQ(buffer_decompress(packed, back), 0);
    EXPECT_EQ(back.size, 0u);
}

TEST(buffer_encoding, two_generated_five_megabyte_states_compress_and_delta_encode_both_ways)
{
    constexpr uint32_t size = 5u << 20;
    bytes_t first = generated_state(size, 1);
    bytes_t second = first;
    // Steps of 4099 give 1280 lone changes. With the last byte changed below, that is 1281 changed
    // runs of 6 bytes and 1280 unchanged runs of 5, about 14 KB and well under the 1% bound.
    for (uint32_t i = 0; i < size; i += 4099)
        second[i] ^= 0x5A;
    second[size - 1] ^= 0xFF;

    for (const bytes_t* state : {&first, &second})
    {
        mm_byte_buffer packed;
        ASSERT_TRUE(buffer_compress(buffer_of(*state), packed));
        EXPECT_LT(packed.size, size / 2);
        mm_byte_buffer unpacked;
        ASSERT_EQ(buffer_decompress(packed, unpacked), 0);
        EXPECT_TRUE(bytes_of(unpacked) == *state);
    }

    mm_byte_buffer previous = buffer_of(first);
    mm_byte_buffer next = buffer_of(second);
    mm_byte_buffer delta;
    ASSERT_TRUE(buffer_delta_encode(previous, next, delta));
    EXPECT_LT(delta.size, size / 100);
    mm_byte_buffer applied;
    ASSERT_TRUE(buffer_delta_apply(previous, delta, applied));
    EXPECT_TRUE(bytes_of(applied) == second);

    // A change in every other byte makes a delta of several MiB; it comes out whole.
    bytes_t dense = first;
    for (uint32_t i = 0; i < size; i += 2)
        dense[i] ^= 1;
    mm_byte_buffer dense_next = buffer_of(dense);
    // Both delta and applied still hold the results of the previous round, so this also checks
    // that a used destination is overwritten and not appended to.
    ASSERT_TRUE(buffer_delta_encode(previous, dense_next, delta));
    EXPECT_GT(delta.size, 1u << 20);
    ASSERT_TRUE(buffer_delta_apply(previous, delta, applied));
    EXPECT_TRUE(bytes_of(applied) == dense);
}

TEST(buffer_encoding, damaged_input_fails_cleanly_without_a_large_allocation)
{
    mm_byte_buffer packed;
    ASSERT_TRUE(buffer_compress(buffer_of(generated_state(1000, 7)), packed));
    bytes_t good = bytes_of(packed);
    // Replaces the recorded size in the first four bytes, lowest byte first, and keeps the zlib
    // stream intact. For 1001 they become E9 03 00 00, while the stream still unpacks to 1000
    // bytes.
    auto with_size = [&](uint32_t size) {
        bytes_t bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[i] = uint8_t(size >> (8 * i));
        return bytes;
    };
    const bytes_t previous = {1, 2, 3, 4, 5, 6, 7, 8};

    enum operation
    {
        decompress,
        apply,
        encode,
    };
    struct damaged_case
    {
        const char* what;
        operation op;
        bytes_t input;
        bytes_t other;
    };
    // The cases are chosen to fail at different points. 200 MiB is below the 256 MiB limit, so it
    // has to be refused for not fitting the short stream. Dropping 8 bytes removes the 4-byte zlib
    // checksum and the end of the data before it. The run past the end asks for 6 + 3 = 9 bytes
    // from a previous buffer of 8.
    const damaged_case cases[] = {
        {"3-byte compressed input", decompress, {0, 0, 0}, {}},
        {"recorded size 0xFFFFFFFF", decompress, with_size(0xFFFFFFFFu), {}},
        {"recorded size above the limit", decompress, with_size((256u << 20) + 1), {}},
        {"recorded size more than the stream could hold", decompress, with_size(200u << 20), {}},
        {"recorded size one more than the stream gives", decompress, with_size(1001), {}},
        {"recorded size one less than the stream gives", decompress, with_size(999), {}},
        {"stream cut short", decompress, bytes_t(good.begin(), good.end() - 8), {}},
        {"run past the end", apply, {0x00, 6, 0, 0, 0, 0x01, 3, 0, 0, 0, 9, 9, 9}, previous},
        {"unchanged run of 2^32 - 1", apply, {0x00, 0xFF, 0xFF, 0xFF, 0xFF}, previous},
        {"changed run without its bytes", apply, {0x01, 4, 0, 0, 0, 9, 9}, previous},
        {"buffers of different sizes", encode, {1, 2, 3}, previous},
    };
    for (const damaged_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mm_byte_buffer input = buffer_of(c.input);
        mm_byte_buffer other = buffer_of(c.other);
        // Filled beforehand, so that the empty size and null data expected below prove that a
        // failing call clears its destination.
        mm_byte_buffer destination = buffer_of({0xAA, 0xBB});
        test_largest_allocation watch;
        switch (c.op)
        {
        case decompress:
            EXPECT_LT(buffer_decompress(input, destination), 0);
            break;
        case apply:
            EXPECT_FALSE(buffer_delta_apply(other, input, destination));
            break;
        case encode:
            EXPECT_FALSE(buffer_delta_encode(other, input, destination));
            break;
        }
        EXPECT_EQ(destination.size, 0u);
        EXPECT_EQ(destination.data, nullptr);
        if (test_largest_allocation::available())
        {
            EXPECT_LT(watch.largest(), std::size_t(64) << 10);
        }
    }

    // A last run cut to fewer than 5 bytes ends the delta: the rest stays as it was.
    mm_byte_buffer old_state = buffer_of(previous);
    // The first seven bytes are a whole changed run. The three after it are too few for a tag and
    // length, so apply succeeds, unlike the table's case where a full header lacks its bytes.
    mm_byte_buffer cut = buffer_of({0x01, 2, 0, 0, 0, 9, 9, 0x01, 2, 0});
    mm_byte_buffer applied;
    ASSERT_TRUE(buffer_delta_apply(old_state, cut, applied));
    EXPECT_EQ(bytes_of(applied), (bytes_t{9, 9, 3, 4, 5, 6, 7, 8}));
}
