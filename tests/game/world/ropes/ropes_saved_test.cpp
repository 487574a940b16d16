/*
 * Writes rope lists to XML and binary documents and reads them back, checking which fields
 * survive, how the two lists merge and what damaged bytes do. The helpers fill each rope with
 * fixed values plus a vehicle id, and that id tells the ropes apart after a read. The round trip
 * and the damaged-input test share the same four ropes, while the last test needs no document.
 */
#include "game/world/ropes/c_scene_ropes.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A rope away from every default but its colour's alpha.
void ropes_saved_fill(c_rope& rope, uint32_t vehicle)
{
    rope.rope_type = 3;
    rope.auto_spool = true;
    rope.spool_slack = 0.5f;
    rope.rope_length = 17.25f;
    rope.bounds = {{-1.0, 2.0, -3.0}, {4.0, 5.5, 6.0}};
    rope.color = {48, 132, 170, 255};
    rope.deferred_destroy_flag = true;
    rope.is_winch = true;
    rope.character_peer_id = -1;
    rope.anchor_a = {vehicle, 2, {1, -2, 3}};
    rope.anchor_b = {vehicle + 1, 0, {0, 0, 4}};
}

// The floats compared are exact in binary, so equality needs no tolerance in either format. The
// two pointers must be null after a read: they belong to a live rope and are found again on
// activation.
void ropes_saved_expect(const c_rope& read, uint32_t vehicle)
{
    EXPECT_EQ(read.rope_type, 3u);
    EXPECT_TRUE(read.auto_spool);
    EXPECT_EQ(read.spool_slack, 0.5f);
    EXPECT_EQ(read.rope_length, 17.25f);
    EXPECT_EQ(read.bounds.min.z, -3.0);
    EXPECT_EQ(read.bounds.max.y, 5.5);
    EXPECT_EQ(read.color.g, 132);
    EXPECT_TRUE(read.deferred_destroy_flag);
    EXPECT_TRUE(read.is_winch);
    EXPECT_EQ(read.character_peer_id, -1);
    EXPECT_EQ(read.anchor_a.vehicle_id, vehicle);
    EXPECT_EQ(read.anchor_a.voxel_pos.y, -2);
    EXPECT_EQ(read.anchor_b.vehicle_id, vehicle + 1);
    EXPECT_EQ(read.anchor_b.voxel_pos.z, 4);
    EXPECT_EQ(read.physics_rope, nullptr);
    EXPECT_EQ(read.anchor_a.component, nullptr);
}

// Two waiting ropes (vehicles 10, 20) and two active ones (30, 40).
void ropes_saved_fill_lists(c_scene_ropes& ropes)
{
    for (uint32_t vehicle : {10u, 20u})
    {
        c_rope* rope = new c_rope;
        ropes_saved_fill(*rope, vehicle);
        // The list takes the rope over, so nothing here deletes it.
        ropes.inactive_ropes.push_back_owned(rope);
    }
    for (uint32_t vehicle : {30u, 40u})
    {
        c_rope* rope = new c_rope;
        ropes_saved_fill(*rope, vehicle);
        ropes.active_ropes.push_back_owned(rope);
    }
}

std::vector<uint8_t> ropes_saved_binary()
{
    c_scene_ropes ropes;
    ropes_saved_fill_lists(ropes);
    mm_document out(mm_document_binary, 1);
    // A null node is enough for the binary form. The list then starts at the document's first
    // byte, where the forged count below is written.
    ropes.serialise(out, nullptr);
    return bytes_of(out);
}

} // namespace

// Active ropes come back waiting for their vehicles, after the inactive ones and in order,
// with every key; a list read replaces what the lists held.
TEST(ropes_saved, active_ropes_read_back_inactive_at_the_end_of_the_list)
{
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        c_scene_ropes written;
        ropes_saved_fill_lists(written);
        mm_document out(format, 1);
        written.serialise(out, out.node(out.xml_archive(), mm_string("ropes")));
        mm_byte_buffer bytes;
        out.to_buffer(bytes);

        mm_document in(format, 0);
        ASSERT_TRUE(in.from_buffer(bytes));
        c_scene_ropes read;
        // One stale rope in each list: a read that appended would give five waiting ropes or leave
        // an active one.
        read.inactive_ropes.push_back_owned(new c_rope);
        read.active_ropes.push_back_owned(new c_rope);
        read.serialise(in, in.node(in.xml_archive(), mm_string("ropes")));
        EXPECT_FALSE(in.failed());
        EXPECT_TRUE(read.active_ropes.empty()) << format;
        ASSERT_EQ(read.inactive_ropes.size(), 4u) << format;
        const uint32_t order[4] = {10, 20, 30, 40};
        for (uint32_t i = 0; i < 4; ++i)
            ropes_saved_expect(*read.inactive_ropes.get(i), order[i]);
    }
}

// The keys in order, the colour against white and the peer in its unsigned form.
TEST(ropes_saved, xml_keys_and_their_defaults)
{
    c_rope rope;
    rope.character_peer_id = 3;
    rope.anchor_a.vehicle_id = 5;
    mm_document out(mm_document_xml, 1);
    rope.serialise(out, out.node(out.xml_archive(), mm_string("r")));
    // spool_slack and rope_length appear though the test never set them: a new rope holds 0.35 and
    // 10, while a missing key reads as 0. The empty anchor_b is left out.
    EXPECT_EQ(xml_of(out), "<r spool_slack=\"0.35\" rope_length=\"10\" character_peer_id=\"3\">"
                           "<anchor_a vehicle_id=\"5\"/></r>");

    mm_document in(mm_document_xml, 0);
    // 65535 is 0xFFFF, the unsigned 16-bit form of -1.
    ASSERT_TRUE(in.from_string(mm_string("<r character_peer_id=\"65535\" color=\"1 2 3 4\"/>")));
    c_rope read;
    read.serialise(in, in.node(in.xml_archive(), mm_string("r")));
    EXPECT_EQ(read.character_peer_id, -1);
    EXPECT_EQ(read.spool_slack, 0.0f);
    EXPECT_EQ(read.rope_length, 0.0f);
}

// Every cut of a rope list and a forged count read without a crash; a count the bytes
// cannot hold reads no ropes.
TEST(ropes_saved, cut_and_forged_binary_lists_read_safely)
{
    const std::vector<uint8_t> bytes = ropes_saved_binary();
    // Stops one byte short of the full size, so every read here must fail; a cut of 0 is the empty
    // buffer.
    for (uint32_t cut = 0; cut < bytes.size(); ++cut)
    {
        mm_document in(mm_document_binary, 0);
        in.from_buffer(buffer_of(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
        c_scene_ropes read;
        read.serialise(in, nullptr);
        EXPECT_TRUE(in.failed()) << cut;
        EXPECT_TRUE(read.active_ropes.empty()) << cut;
        EXPECT_LE(read.inactive_ropes.size(), 4u) << cut;
    }

    std::vector<uint8_t> forged = bytes;
    const uint16_t count = 40000;
    // The count is the leading two bytes. 40000 fits 16 bits but needs more bytes than four ropes
    // fill, and even those four must not be read.
    std::memcpy(forged.data(), &count, sizeof(count));
    mm_document in(mm_document_binary, 0);
    in.from_buffer(buffer_of(forged));
    c_scene_ropes read;
    read.serialise(in, nullptr);
    EXPECT_TRUE(read.inactive_ropes.empty());
    EXPECT_TRUE(read.active_ropes.empty());
}

// Checks both directions of each pair, then the fallbacks. An unknown item gives 0, which is also
// the kind of item 22, so a result of 0 does not prove that the item was known. Kind 3 gives item
// 0, which belongs to no pair.
TEST(ropes_saved, inventory_items_and_rope_kinds_map_one_to_one)
{
    const uint32_t pairs[3][2] = {{22, 0}, {16, 1}, {7, 2}};
    for (const auto& pair : pairs)
    {
        EXPECT_EQ(rope_kind_of_item(pair[0]), pair[1]);
        EXPECT_EQ(item_of_rope_kind(pair[1]), pair[0]);
    }
    EXPECT_EQ(rope_kind_of_item(0), 0u);
    EXPECT_EQ(rope_kind_of_item(23), 0u);
    EXPECT_EQ(item_of_rope_kind(3), 0u);
}
