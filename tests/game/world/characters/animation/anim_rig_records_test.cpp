/*
 * Puts the rig records through a serialise method that both writes and reads, and checks that
 * values survive the trip and that short or overstated input is reported. fill and write produce
 * the bytes of one record of each kind, which are read back whole and then cut at every length.
 * The second test feeds hand-made bytes whose array counts claim more than is there.
 */
#include "game/world/characters/animation/anim_rig_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// One record of every kind, as a rig file holds them in turn.
struct rig_parts
{
    anim_rig_mesh mesh;
    anim_rig_bone bone;
    anim_rig_pose pose;
    anim_rig_animation clip;

    // The stream decides the direction, so this one order is both the written layout and the order
    // of reading.
    void serialise(mm_stream& s)
    {
        mesh.serialise(s);
        bone.serialise(s);
        pose.serialise(s);
        clip.serialise(s);
    }
};

void fill(rig_parts& r)
{
    r.mesh.reserved = 1;
    r.mesh.part_kind = 2;
    r.mesh.name.assign_c_string("body");
    r.mesh.vertices.resize(52);
    std::memset(r.mesh.vertices.data, 0xAB, 52);
    r.mesh.indices.resize(12);
    std::memset(r.mesh.indices.data, 0x01, 12);
    r.bone.name.assign_c_string("head");
    r.bone.rotation[4] = -1.0f;
    r.bone.translation[1] = 0.5f;
    r.bone.parent = -1;
    r.bone.children.resize(2);
    *r.bone.children.at(0) = 3;
    *r.bone.children.at(1) = 4;
    r.pose.name.assign_c_string("sit");
    r.pose.transforms.resize(2);
    // The first transform is left as created, and its rotation[8] must come back as 1.
    r.pose.transforms.at(1)->translation[0] = 2.0f;
    r.clip.name.assign_c_string("walk");
    r.clip.tracks.resize(1);
    anim_track& track = *r.clip.tracks.at(0);
    track.bone = 5;
    track.position_keys.resize(2);
    // The largest frame 16 bits can hold, to show that it is kept whole and unsigned.
    track.position_keys.at(1)->frame = 65535;
    track.position_keys.at(1)->position[2] = 1.25f;
    track.rotation_keys.resize(1);
    track.rotation_keys.at(0)->rotation[3] = 1.0f;
}

// Returns just the bytes written, because the size checks and the cuts need the exact length, not
// whatever size the stream gave its buffer.
mm_byte_buffer write(rig_parts& r)
{
    mm_byte_buffer buffer;
    mm_stream out(&buffer, true, true);
    r.serialise(out);
    EXPECT_FALSE(out.failed);
    mm_byte_buffer bytes;
    bytes.resize(out.used());
    std::memcpy(bytes.data, buffer.data, out.used());
    return bytes;
}

mm_byte_buffer copy_of(const uint8_t* data, uint32_t size)
{
    mm_byte_buffer bytes;
    bytes.resize(size);
    // The cut at length 0 gets here with nothing to copy, and memcpy must not be handed a null
    // pointer even for zero bytes.
    if (size != 0)
        std::memcpy(bytes.data, data, size);
    return bytes;
}

} // namespace

TEST(anim_rig_records, every_record_goes_out_and_back_and_every_cut_fails)
{
    rig_parts made;
    fill(made);
    mm_byte_buffer bytes = write(made);
    // mesh 4 + 4 + 6 + 56 + 16, bone 6 + 36 + 12 + 4 + 12, pose 5 + 4 + 96,
    // clip 6 + 4 + (4 + 4 + 28 + 4 + 18).
    EXPECT_EQ(bytes.size, 86u + 70 + 105 + 68);

    rig_parts back;
    mm_stream in(&bytes, false);
    back.serialise(in);
    EXPECT_FALSE(in.failed);
    // Nothing may be left over: reading has to use exactly as many bytes as writing made.
    EXPECT_EQ(in.remaining, 0u);
    EXPECT_EQ(back.mesh.part_kind, 2u);
    EXPECT_EQ(back.mesh.vertices.size, 52u);
    EXPECT_EQ(back.bone.parent, -1);
    EXPECT_EQ(back.bone.rotation[4], -1.0f);
    ASSERT_EQ(back.bone.children.count, 2u);
    EXPECT_EQ(*back.bone.children.at(1), 4u);
    ASSERT_EQ(back.pose.transforms.count, 2u);
    EXPECT_EQ(back.pose.transforms.at(0)->rotation[8], 1.0f);
    EXPECT_EQ(back.pose.transforms.at(1)->translation[0], 2.0f);
    const anim_track& track = *back.clip.tracks.at(0);
    EXPECT_EQ(track.bone, 5u);
    EXPECT_EQ(track.position_keys.at(1)->frame, 65535);
    EXPECT_EQ(track.position_keys.at(1)->position[2], 1.25f);
    EXPECT_EQ(track.rotation_keys.at(0)->rotation[3], 1.0f);

    // Runs from 0 to 328 of the 329 bytes. Even one missing byte at the very end must mark the
    // stream as failed.
    for (uint32_t cut = 0; cut < bytes.size; ++cut)
    {
        mm_byte_buffer part = copy_of(bytes.data, cut);
        rig_parts r;
        mm_stream s(&part, false);
        r.serialise(s);
        EXPECT_TRUE(s.failed) << cut;
    }
}

TEST(anim_rig_records, forged_array_counts_leave_the_arrays_empty)
{
    struct case_t
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // A pose named "p" followed by its transform count.
    const case_t cases[] = {
        {"count 40000", {1, 0, 'p', 0x40, 0x9C, 0, 0, 1, 2, 3, 4}},
        {"count 2^32 - 1", {1, 0, 'p', 0xFF, 0xFF, 0xFF, 0xFF}},
        {"two transforms in 50 bytes", [] {
             // Two transforms need 96 bytes and 50 follow. One of 48 would fit, yet the array must
             // end up empty rather than half filled.
             std::vector<uint8_t> b{1, 0, 'p', 2, 0, 0, 0};
             b.resize(b.size() + 50);
             return b;
         }()},
    };
    for (const case_t& c : cases)
    {
        mm_byte_buffer bytes = copy_of(c.bytes.data(), uint32_t(c.bytes.size()));
        anim_rig_pose pose;
        // Filled beforehand, so a count of 0 afterwards shows that the failed read emptied the
        // array.
        pose.transforms.resize(3);
        mm_stream in(&bytes, false);
        pose.serialise(in);
        // The name stands before the count in the bytes, so it is read properly before the
        // failure.
        EXPECT_EQ(std::string(pose.name.c_str()), "p") << c.what;
        EXPECT_EQ(pose.transforms.count, 0u) << c.what;
        EXPECT_TRUE(in.failed) << c.what;
    }

    // A zero count reads an empty array and nothing else.
    std::vector<uint8_t> empty{0, 0, 0, 0, 0, 0};
    mm_byte_buffer bytes = copy_of(empty.data(), uint32_t(empty.size()));
    anim_rig_pose pose;
    // Again filled first: a valid count of zero must clear old contents too, but without failing
    // the stream.
    pose.transforms.resize(1);
    mm_stream in(&bytes, false);
    pose.serialise(in);
    EXPECT_EQ(pose.transforms.count, 0u);
    EXPECT_FALSE(in.failed);
    EXPECT_EQ(in.remaining, 0u);

    // A key cut after its frame keeps its floats.
    std::vector<uint8_t> cut{9, 0, 1, 2, 3};
    // Two bytes give frame 9, and three remain of the twelve that the position needs.
    mm_byte_buffer key_bytes = copy_of(cut.data(), uint32_t(cut.size()));
    anim_position_key key;
    key.position[0] = 4.5f;
    mm_stream key_in(&key_bytes, false);
    key.serialise(key_in);
    EXPECT_EQ(key.frame, 9);
    // The position keeps its earlier value instead of taking part of the leftover bytes.
    EXPECT_EQ(key.position[0], 4.5f);
}
