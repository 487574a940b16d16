#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"

#include "support/document_text.h"
#include "support/test_wire.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

// The payload of the one request a helper pushed.
template <class push_t>
std::vector<uint8_t> pushed_payload(push_t&& push)
{
    c_client_to_server_request_queue queue;
    push(queue);
    EXPECT_EQ(queue.requests.size(), 1u);
    return payload_of(*queue.requests.get(0));
}

std::vector<uint8_t> bytes_of_matrix(const mm_mat4_f64& matrix)
{
    std::vector<uint8_t> bytes(sizeof(matrix.m));
    std::memcpy(bytes.data(), matrix.m, bytes.size());
    return bytes;
}

// Reads a request of the type from the bytes; the stream may fail.
template <class request_t>
std::unique_ptr<request_t> read_request(const std::vector<uint8_t>& bytes)
{
    auto request = std::make_unique<request_t>();
    stream_reading in(bytes);
    request->serialise(in.stream);
    return request;
}

} // namespace

TEST(client_to_server_request_payloads, fixed_payloads_have_their_sizes)
{
    c_client_to_server_request_set_input input;
    c_client_to_server_request_set_input_axis axis;
    c_client_to_server_request_set_input_buttons buttons;
    c_client_to_server_request_set_input_move move;
    c_client_to_server_request_set_net_stats net_stats;
    c_client_to_server_request_ban_steam_id ban;
    c_client_to_server_request_sync_creative_menu_settings settings;
    c_client_to_server_request_debug_spawn_vehicle spawn;
    spawn.file_name = mm_string("data/boat.xml");
    struct
    {
        c_client_to_server_request& request;
        size_t size;
    } cases[] = {{input, 69},   {axis, 5}, {buttons, 16},     {move, 16},
                 {net_stats, 20}, {ban, 9}, {settings, 33}, {spawn, 128 + 2 + 13}};
    for (auto& c : cases)
        EXPECT_EQ(payload_of(c.request).size(), c.size) << c.request.kind;
}

TEST(client_to_server_request_payloads, the_creative_menu_switches_keep_their_wire_order)
{
    c_client_to_server_request_sync_creative_menu_settings request;
    request.settings.third_person_vehicle = true;
    request.settings.creative_menu = true;
    std::vector<uint8_t> expected(33, 0);
    expected[18] = 1;
    expected[32] = 1;
    EXPECT_EQ(payload_of(request), expected);
}

TEST(client_to_server_request_payloads, helpers_fill_the_fields_they_do_not_take)
{
    mm_mat4_f64 transform;
    transform.m[12] = 5.0;
    transform.m[1] = -0.5;

    // A bomb: zero voxel position, not on a component, no object, then the transform.
    std::vector<uint8_t> bomb = pushed_payload([&](c_client_to_server_request_queue& queue) {
        queue.push_place_bomb(c_bomb_placement{7, 9, transform});
    });
    test_wire bomb_wire;
    bomb_wire.put(7, 4).put(9, 4).put(0, 4).put(0, 4).put(0, 4).put(0, 1).put(0xFFFFFFFF, 4);
    std::vector<uint8_t> matrix = bytes_of_matrix(transform);
    bomb_wire.bytes.insert(bomb_wire.bytes.end(), matrix.begin(), matrix.end());
    EXPECT_EQ(bomb, bomb_wire.bytes);

    // The right hand letting go: the hand comes first in the helper, last on the wire.
    std::vector<uint8_t> handle = pushed_payload([](c_client_to_server_request_queue& queue) {
        queue.push_attach_to_handle(0xFFFFFFFF, 0xFFFFFFFF, mm_vec3_s32{}, true, false, false);
    });
    ASSERT_EQ(handle.size(), 4u + 4 + 12 + 3);
    EXPECT_EQ(std::vector<uint8_t>(handle.end() - 3, handle.end()), (std::vector<uint8_t>{0, 0, 1}));

    std::vector<uint8_t> repair = pushed_payload([](c_client_to_server_request_queue& queue) {
        queue.push_repair_vehicle(3, 1, mm_vec3_s32{1, -2, 3}, mm_vec3_f64{10.0, 20.0, 30.0});
    });
    ASSERT_EQ(repair.size(), 4u + 4 + 12 + 24 + 4);
    EXPECT_EQ(std::vector<uint8_t>(repair.end() - 4, repair.end()), (std::vector<uint8_t>{2, 0, 0, 0}));

    // The flare's strength comes first in the helper, after the velocity on the wire.
    c_client_to_server_request_queue queue;
    queue.push_launch_flare(50.0f, mm_vec3_f64{1.0, 2.0, 3.0}, mm_vec3{0.0f, 4.0f, 0.0f}, mm_color8{255, 64, 32, 255},
                            true, true, false, true, false, false);
    auto* flare = static_cast<c_client_to_server_request_launch_flare*>(queue.requests.get(0));
    EXPECT_EQ(flare->strength, 50.0f);
    EXPECT_EQ(flare->position.z, 3.0);
    EXPECT_EQ(flare->color.g, 64);
    EXPECT_TRUE(flare->has_parachute);
    EXPECT_FALSE(flare->flag_c);
}

TEST(client_to_server_request_payloads, defaults_that_are_not_zero)
{
    mm_mat4_f64 identity;
    EXPECT_EQ(bytes_of_matrix(c_client_to_server_request_debug_spawn_animal().transform), bytes_of_matrix(identity));
    EXPECT_EQ(bytes_of_matrix(c_client_to_server_request_weld_drill_rods().weld_transform),
              bytes_of_matrix(identity));
    c_client_to_server_request_place_bomb bomb;
    EXPECT_EQ(bomb.object_id, 0xFFFFFFFFu);
    EXPECT_EQ(c_client_to_server_request_launch_glowstick().color.a, 255);
    EXPECT_EQ(c_client_to_server_request_launch_flare().color.r, 255);
    EXPECT_EQ(c_client_to_server_request_collect_dynamic_item().selected_item.color.b, 255);
}

TEST(client_to_server_request_payloads, cut_payloads_keep_defaults_for_what_is_missing)
{
    mm_mat4_f64 identity;

    // Cut one byte short of the end of the matrix: it stays the identity, and a narrower
    // value after it is still read from the bytes that are there.
    {
        std::vector<uint8_t> bytes(127, 1);
        auto animal = read_request<c_client_to_server_request_debug_spawn_animal>(bytes);
        EXPECT_EQ(bytes_of_matrix(animal->transform), bytes_of_matrix(identity));
        EXPECT_EQ(animal->animal_kind, 0x01010101u);
    }
    {
        // Everything before the matrix, then part of it.
        std::vector<uint8_t> bytes(4 + 4 + 12 + 1 + 4 + 100, 1);
        auto bomb = read_request<c_client_to_server_request_place_bomb>(bytes);
        EXPECT_EQ(bytes_of_matrix(bomb->transform), bytes_of_matrix(identity));
        EXPECT_TRUE(bomb->on_vehicle_component);
        EXPECT_EQ(bomb->object_id, 0x01010101u);
    }

    // Cut after the item's type and oxygen: the rest of the item stays empty.
    {
        test_wire wire;
        wire.put(6, 4).put(31, 4).put(0x3F800000, 4);
        auto slot = read_request<c_client_to_server_request_sync_item_slot>(wire.bytes);
        EXPECT_EQ(slot->slot_index, 6u);
        EXPECT_EQ(slot->item.item, 31u);
        EXPECT_EQ(slot->item.oxygen, 1.0f);
        EXPECT_EQ(slot->item.uses, 0);
        EXPECT_EQ(slot->item.color.r, 255);
        EXPECT_EQ(slot->item.color.a, 255);
        EXPECT_FALSE(slot->item.is_surpressed);
    }

    // A fish with 8 bytes after its position: the 12-byte vector is skipped, the last value
    // comes from the first four of those bytes.
    {
        test_wire wire;
        wire.put(12, 4).put(0, 8).put(0, 8).put(0, 8).put(0x40000000, 4).put(0x7F7F7F7F, 4);
        auto fish = read_request<c_client_to_server_request_spawn_fish>(wire.bytes);
        EXPECT_EQ(fish->fish_type, 12u);
        EXPECT_EQ(fish->vector.x, 0.0f);
        EXPECT_EQ(fish->vector.z, 0.0f);
        EXPECT_EQ(fish->value, 2.0f);
    }
}
