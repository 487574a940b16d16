/*
 * Checks the byte layout of the network records by writing them to a stream and reading them back,
 * then by feeding the readers short, over-long and damaged bytes. One serialise function serves
 * both directions, so the stream's mode decides which way the fields move and the order of the
 * calls is the format. put_u16 and put_u32 build input by hand. After a read the tests look at the
 * record and, where it matters, at the stream's `failed` flag and at `remaining`, the bytes not
 * consumed.
 */
#include "engine/net/records/event_item_records.h"
#include "engine/net/records/payload_records.h"
#include "engine/templates/stream_list.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Low byte first, as the streams expect: 9000 is 0x2328 and goes out as 0x28, 0x23.
void put_u16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put_u32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

TEST(binary_records, event_items_and_payload_lists_go_out_and_back)
{
    mm_queue<c_reward> rewards;
    rewards.push_back({mm_string("radar"), 2, 7});
    rewards.push_back({mm_string(""), 0, 1});
    mm_queue<tile_island_record> islands;
    islands.push_back({-3, 12, -12.0f, 48.0f, -6.5f});
    map_data_record map;
    map.name.assign_c_string("north");
    map.value_b = 3;
    map.points_a.push_back({1.5, 2.5, -3.5});
    map.flag = true;
    map.labels.push_back({{10, 0, 20}, mm_string("dock"), 4});
    map.markers.push_back({{-1, 0, 1}, 6, true, 99});
    mm_queue<map_label> labels;
    labels.push_back({{5, 50, -5}, mm_string("here"), 13, 1001});
    mm_queue<network_player_entry> players;
    players.push_back({0, mm_string("host"), false, true, true});
    players.push_back({-1, mm_string("ada"), false, false, true});
    players.push_back({7, mm_string(""), true, false, false});
    mm_queue<component_count_entry> counts;
    counts.push_back({mm_string("engine"), 4});
    mm_queue_owned<mm_byte_buffer> blocks;
    // The first block stays empty on purpose, to show that a block of size 0 survives the trip as
    // an entry of its own.
    blocks.push_back(new mm_byte_buffer);
    blocks.push_back(new mm_byte_buffer);
    blocks.get(1)->resize(3);
    std::memcpy(blocks.get(1)->data, "abc", 3);
    u32_pair master{5, 3};

    // Used for writing and then for reading. Nothing in the bytes says which list comes next, so
    // both passes must make the same calls in the same order.
    auto all = [&](mm_stream& s) {
        s.serialise_queue(rewards);
        s.serialise_queue(islands);
        map.serialise(s);
        s.serialise_queue(labels);
        serialise_player_entry_list(s, players);
        serialise_component_count_list(s, counts);
        serialise_byte_buffer_list(s, blocks);
        master.serialise(s);
    };
    std::vector<uint8_t> bytes = stream_written(all);
    // Sizes fixed by the formats: rewards 2 + 15 + 10, islands 2 + 20, the map entry
    // 7 + 8 + 26 + 2 + 1 + 4 + 36 + 35, labels 2 + 38, players 2 + 11 + 10 + 7, counts 2 + 12,
    // blocks 2 + 4 + 7, the pair 8.
    EXPECT_EQ(bytes.size(), 27u + 22 + 119 + 40 + 30 + 14 + 13 + 8);

    // Everything is emptied before the read, so the values checked below can have come from the
    // bytes alone.
    rewards.clear();
    islands.clear();
    map = map_data_record{};
    labels.clear();
    players.clear();
    counts.clear();
    blocks.clear();
    master = {};
    stream_reading in(bytes);
    all(in.stream);
    EXPECT_FALSE(in.stream.failed);
    // Nothing left over and no failure together show that the reader took exactly as many bytes as
    // the writer produced.
    EXPECT_EQ(in.stream.remaining, 0u);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(std::string(rewards.get(0).name.c_str()), "radar");
    EXPECT_EQ(rewards.get(1).kind, 1u);
    EXPECT_EQ(islands.get(0).tile_x, -3);
    // Exact comparison is sound here: 48, -6.5 and -3.5 have exact binary forms, and the stream
    // moves bits without rounding.
    EXPECT_EQ(islands.get(0).z, 48.0f);
    EXPECT_EQ(islands.get(0).sea_floor_height, -6.5f);
    EXPECT_EQ(map.points_a.get(0).z, -3.5);
    EXPECT_TRUE(map.points_b.empty());
    EXPECT_EQ(std::string(map.labels.get(0).text.c_str()), "dock");
    EXPECT_EQ(map.markers.get(0).value, 99u);
    EXPECT_EQ(labels.get(0).ui_id, 1001u);
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players.get(1).peer_id, -1);
    EXPECT_TRUE(players.get(2).not_counted);
    EXPECT_TRUE(players.get(0).admin);
    EXPECT_EQ(counts.get(0).count, 4u);
    EXPECT_EQ(blocks.get(0)->size, 0u);
    EXPECT_EQ(std::memcmp(blocks.get(1)->data, "abc", 3), 0);
    EXPECT_EQ(master.second, 3u);
}

TEST(binary_records, short_streams_keep_or_zero_each_field_as_its_record_says)
{
    // A map label whose stream ends after its text: the type reads 0, the id is kept.
    {
        // 24 zero bytes are the position, three 8-byte doubles. With the 2-byte length and "hi"
        // the stream holds 28 bytes and stops just before the type.
        std::vector<uint8_t> bytes(24, 0);
        put_u16(bytes, 2);
        bytes.push_back('h');
        bytes.push_back('i');
        map_label label;
        // Nonzero start values, so that a field set to 0 can be told from one that was kept.
        label.label_type = 9;
        label.ui_id = 77;
        stream_reading in(bytes);
        label.serialise(in.stream);
        EXPECT_EQ(std::string(label.name.c_str()), "hi");
        EXPECT_EQ(label.label_type, 0u);
        EXPECT_EQ(label.ui_id, 77u);
        EXPECT_TRUE(in.stream.failed);
    }
    // A map point with three bytes left keeps its position, reads its type as 0, takes
    // its flag from the first byte and keeps its value.
    {
        map_data_point point;
        point.position = {1, 2, 3};
        point.type = 5;
        point.value = 8;
        // Three bytes are too few for an 8-byte coordinate or the 4-byte type, and those failed
        // reads consume nothing. The flag then takes the 1, and the two 0xFF left are too few for
        // the value.
        stream_reading in(std::vector<uint8_t>{1, 0xFF, 0xFF});
        point.serialise(in.stream);
        EXPECT_EQ(point.position.y, 2.0);
        EXPECT_EQ(point.type, 0u);
        EXPECT_TRUE(point.flag);
        EXPECT_EQ(point.value, 8u);
    }
    // An island entry with six bytes left moves none of its 8-byte units, then its height.
    {
        tile_island_record island{1, 2, 3.0f, 4.0f, 5.0f};
        std::vector<uint8_t> bytes;
        put_u32(bytes, 0x11111111);
        put_u16(bytes, 0);
        stream_reading in(bytes);
        island.serialise(in.stream);
        EXPECT_EQ(island.tile_z, 2);
        EXPECT_EQ(island.z, 4.0f);
        // The height is the first 4-byte read, so it gets the bytes that stood where tile_x
        // belongs. Comparing the bits avoids writing the pattern as a float.
        EXPECT_EQ(std::bit_cast<uint32_t>(island.sea_floor_height), 0x11111111u);
    }
    // A reward whose name is over-long: the name is empty, the values after it are read
    // from their own bytes, not from the middle of the text.
    {
        std::vector<uint8_t> bytes;
        put_u16(bytes, 9000);
        // All 9000 bytes are really there, so it is the length limit that refuses the text and not
        // the end of the stream. The reader has to step over them to find 12 and 34.
        bytes.insert(bytes.end(), 9000, 'x');
        put_u32(bytes, 12);
        put_u32(bytes, 34);
        // The old name shows that a refused text empties the field rather than keeping it.
        c_reward reward{mm_string("old"), 0, 0};
        stream_reading in(bytes);
        reward.serialise(in.stream);
        EXPECT_EQ(reward.name.length, 0u);
        EXPECT_EQ(reward.amount, 12u);
        EXPECT_EQ(reward.kind, 34u);
    }
}

TEST(binary_records, an_over_long_text_is_cut_on_writing_and_the_stream_fails)
{
    c_reward reward;
    reward.name.resize(9000);
    std::memset(reward.name.data, 'y', 9000);
    reward.amount = 5;
    reward.kind = 6;
    mm_byte_buffer buffer;
    mm_stream out(&buffer, true, true);
    reward.serialise(out);
    EXPECT_TRUE(out.failed);
    // The length written is that of the cut text, followed by amount and kind at 4 bytes each. The
    // output stays readable although the stream is marked failed.
    ASSERT_EQ(out.used(), 2u + mm_stream::max_string_bytes + 8);

    // Takes used() bytes, the part written, rather than trusting the buffer's own size.
    std::vector<uint8_t> bytes(buffer.data, buffer.data + out.used());
    stream_reading in(bytes);
    c_reward back;
    back.serialise(in.stream);
    // A text of exactly max_string_bytes is accepted on reading, so what the writer cuts the
    // reader takes whole.
    EXPECT_EQ(back.name.length, mm_stream::max_string_bytes);
    EXPECT_EQ(back.amount, 5u);
    EXPECT_EQ(back.kind, 6u);
}

TEST(binary_records, damaged_counts_and_sizes_fail_without_allocating)
{
    struct case_t
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int record;
    };
    // The names stand for the reader each case goes to. The struct above is declared first and so
    // stores them as int.
    enum
    {
        player_list,
        position_list,
        block_list,
        map_entry,
        u32_array,
        array_count_only,
    };
    // An empty name and two 4-byte values lead up to the count of points_a, which claims 65535
    // points with no bytes behind it.
    std::vector<uint8_t> forged_map;
    put_u16(forged_map, 0);
    put_u32(forged_map, 0);
    put_u32(forged_map, 0);
    put_u16(forged_map, 0xFFFF);
    // Counts are low byte first: 0x40, 0x9C is 0x9C40, or 40000. A player entry takes at least 7
    // bytes, so the 7 after a count of 5 cannot hold them. One position needs 24 bytes and gets
    // 23, and an array of 3 needs 12 and gets 8.
    const case_t cases[] = {
        {"player count 40000", {0x40, 0x9C, 0, 0, 0, 0, 0, 0, 0}, player_list},
        {"player count beyond the bytes", {0x05, 0x00, 0, 0, 0, 0, 0, 0, 0}, player_list},
        {"position count 32768", {0x00, 0x80}, position_list},
        {"one position of 23 bytes", {0x01, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                      21, 22, 23},
         position_list},
        {"block of 4 GiB", {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, block_list},
        {"map entry with a forged point count", forged_map, map_entry},
        {"array count 2^32 - 1", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, u32_array},
        {"array count beyond the bytes", {0x03, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, u32_array},
        {"array count cut short", {0x03, 0, 0}, array_count_only},
    };
    for (const case_t& c : cases)
    {
        stream_reading in(c.bytes);
        switch (c.record)
        {
        case player_list:
        {
            mm_queue<network_player_entry> players;
            serialise_player_entry_list(in.stream, players);
            EXPECT_TRUE(players.empty()) << c.what;
            break;
        }
        case position_list:
        {
            mm_queue<mm_vec3_f64> points;
            serialise_position_list(in.stream, points);
            EXPECT_TRUE(points.empty()) << c.what;
            break;
        }
        case block_list:
        {
            mm_queue_owned<mm_byte_buffer> blocks;
            serialise_byte_buffer_list(in.stream, blocks);
            // The list's own count of 1 is valid, so its entry is created; the refused size then
            // leaves that block empty.
            ASSERT_EQ(blocks.size(), 1u) << c.what;
            EXPECT_EQ(blocks.get(0)->size, 0u) << c.what;
            break;
        }
        case map_entry:
        {
            map_data_record map;
            map.serialise(in.stream);
            EXPECT_TRUE(map.points_a.empty()) << c.what;
            break;
        }
        case u32_array:
        case array_count_only:
        {
            mm_array<uint32_t> values;
            // Starts with two elements to show that a failed read empties the array instead of
            // leaving the old contents.
            values.resize(2);
            serialise_counted_u32_array(in.stream, values);
            EXPECT_EQ(values.count, 0u) << c.what;
            break;
        }
        }
        EXPECT_TRUE(in.stream.failed) << c.what;
        // A refused count also uses up the rest of the stream, so reads that follow find nothing
        // instead of taking bytes from the middle of a damaged list.
        EXPECT_EQ(in.stream.remaining, 0u) << c.what;
    }
}

TEST(binary_records, empty_lists_and_arrays_take_only_their_counts)
{
    mm_queue<network_player_entry> players;
    mm_array<uint32_t> values;
    std::vector<uint8_t> bytes = stream_written([&](mm_stream& s) {
        serialise_player_entry_list(s, players);
        serialise_counted_u32_array(s, values);
    });
    // Two bytes for the player count and four for the array count, which is why a list and an
    // array cannot be swapped in the format.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0}));
}
