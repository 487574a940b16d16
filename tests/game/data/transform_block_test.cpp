/*
 * Checks that a transform_block read from a stream of just 12 bytes takes them as its translation,
 * keeps its initial rotation and leaves the stream marked as failed.
 */
#include "game/data/transform_block.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(transform_block, at_the_end_of_a_stream_with_12_bytes_left_only_its_vector_moves)
{
    const float vector[3] = {7.0f, 8.0f, 9.0f};
    mm_byte_buffer bytes;
    bytes.resize(12);
    std::memcpy(bytes.data, vector, 12);
    mm_stream in(&bytes, false);
    transform_block t;
    t.serialise(in);
    EXPECT_EQ(t.rotation[0], 1.0f);
    EXPECT_EQ(t.rotation[1], 0.0f);
    EXPECT_EQ(t.translation[2], 9.0f);
    EXPECT_TRUE(in.failed);
}
