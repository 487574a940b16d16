/*
 * Pins down the byte layout of the player and vehicle events a server sends. Events are written
 * with payload_of and compared with expected sizes or with bytes assembled by test_wire, then read
 * back through the same serialise method. Cut or oversized input must leave fields at known values
 * instead of leftovers. The last test goes through the event list, whose push helpers must put
 * each argument in its own field.
 */
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"

#include "support/document_text.h"
#include "support/test_wire.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Reads an event of the type from the bytes; the stream may fail.
template <class event_t>
std::unique_ptr<event_t> read_event(const std::vector<uint8_t>& bytes)
{
    // A new event per read, so a field the stream never reaches still shows the value its
    // constructor gave it. The failure flag is not passed on; callers judge by the fields.
    auto event = std::make_unique<event_t>();
    stream_reading in(bytes);
    event->serialise(in.stream);
    return event;
}

// Compares exactly, without tolerance, which works because the tests expect an untouched default
// and not a computed matrix.
bool is_identity(const mm_mat4_f64& matrix)
{
    const mm_mat4_f64 identity = math_mat4_f64_make_identity();
    for (int i = 0; i < 16; ++i)
        if (matrix.m[i] != identity.m[i])
            return false;
    return true;
}

// Works for any event type with a member named transfer, which lets one filled record be written
// as several kinds.
template <class event_t>
std::vector<uint8_t> transfer_payload(const vehicle_item_transfer& transfer)
{
    event_t event;
    event.transfer = transfer;
    return payload_of(event);
}

} // namespace

TEST(player_and_vehicle_event_payloads, payloads_have_their_sizes_and_layouts)
{
    c_server_to_client_event_chat_message chat;
    // Two empty strings, each only its 2-byte length.
    EXPECT_EQ(payload_of(chat).size(), 4u);

    c_server_to_client_event_set_input_ai ai;
    EXPECT_EQ(payload_of(ai).size(), 53u);

    c_server_to_client_event_delta_update_vehicle_state delta;
    EXPECT_EQ(payload_of(delta).size(), 8u);

    c_server_to_client_event_set_inventory inventory;
    // An empty list is only its 2-byte count.
    EXPECT_EQ(payload_of(inventory).size(), 2u);

    c_server_to_client_event_sync_creative_menu_settings settings;
    // One flag is set at a time, so two neighbouring fields written in the wrong order would show
    // up at offsets 17 and 18.
    settings.settings.third_person = true;
    std::vector<uint8_t> settings_bytes = payload_of(settings);
    ASSERT_EQ(settings_bytes.size(), 33u);
    EXPECT_EQ(settings_bytes[17], 1);
    EXPECT_EQ(settings_bytes[18], 0);
    settings.settings.third_person = false;
    settings.settings.third_person_vehicle = true;
    settings_bytes = payload_of(settings);
    EXPECT_EQ(settings_bytes[17], 0);
    EXPECT_EQ(settings_bytes[18], 1);

    c_server_to_client_event_attach_character_to_seat seat;
    seat.character_id = 0x0A0B0C0D;
    seat.peer_id = 7;
    std::vector<uint8_t> seat_bytes = payload_of(seat);
    ASSERT_EQ(seat_bytes.size(), 4u + 2 + 4 + 4 + 12);
    // Numbers go out low byte first: 0x0A0B0C0D becomes 0D 0C 0B 0A, and the peer id fills two
    // bytes, 7 and 0.
    EXPECT_EQ(std::vector<uint8_t>(seat_bytes.begin(), seat_bytes.begin() + 6),
              (std::vector<uint8_t>{0x0D, 0x0C, 0x0B, 0x0A, 7, 0}));

    // Kinds 131 and 132 lead with the voxel position.
    c_server_to_client_event_update_transponder_locator locator;
    locator.voxel_position = {1, 2, 3};
    locator.vehicle_id = 9;
    // Position, vehicle id and one field left at zero, five values of 4 bytes, 20 in all.
    EXPECT_EQ(payload_of(locator), test_wire().put(1, 4).put(2, 4).put(3, 4).put(9, 4).put(0, 4).bytes);
}

TEST(player_and_vehicle_event_payloads, a_voice_message_without_voice_keeps_its_other_fields)
{
    c_server_to_client_event_voice_message voice;
    voice.sample_rate = 24000;
    voice.speaker = 3;
    voice.range = 15.0f;
    voice.position = {1.0f, 2.0f, 3.0f};
    voice.signal = 0.5f;
    voice.is_radio = true;
    std::vector<uint8_t> bytes = payload_of(voice);
    // The sum is 35 bytes, so an absent voice adds no data of its own.
    EXPECT_EQ(bytes.size(), 4u + 2 + 4 + 4 + 4 + 12 + 4 + 1);
    // The empty voice must not end the read early or shift what follows. The floats used are exact
    // in binary, so they can be compared with plain equality.
    auto back = read_event<c_server_to_client_event_voice_message>(bytes);
    EXPECT_EQ(back->voice_data.size, 0u);
    EXPECT_EQ(back->sample_rate, 24000u);
    EXPECT_EQ(back->speaker, 3u);
    EXPECT_EQ(back->range, 15.0f);
    EXPECT_EQ(back->position.z, 3.0f);
    EXPECT_EQ(back->signal, 0.5f);
    EXPECT_TRUE(back->is_radio);
}

TEST(player_and_vehicle_event_payloads, rope_hook_ammo_belt_and_coal_share_their_bytes)
{
    vehicle_item_transfer transfer;
    transfer.peer_id = 4;
    transfer.vehicle_id = 11;
    transfer.body_index = 2;
    // A negative coordinate makes sure the sign is carried along.
    transfer.voxel_position = {-1, 5, 9};
    transfer.slot_index = 3;
    transfer.item = c_inventory_item(17);
    transfer.alternate_way = true;
    std::vector<uint8_t> rope = transfer_payload<c_server_to_client_event_use_rope_hook>(transfer);
    // Peer id in 2 bytes; vehicle, body and the three voxel coordinates in 4 each; slot in 4; then
    // the item and a 1-byte flag.
    EXPECT_EQ(rope.size(), 2u + 5 * 4 + 4 + c_inventory_item::min_binary_size + 1);
    // The full bytes are compared, not just the size: the three kinds differ only in their kind
    // number, which is not part of the payload.
    EXPECT_EQ(transfer_payload<c_server_to_client_event_reload_ammo_belt>(transfer), rope);
    EXPECT_EQ(transfer_payload<c_server_to_client_event_load_coal>(transfer), rope);
}

TEST(player_and_vehicle_event_payloads, cut_payloads_keep_their_defaults)
{
    // add_vehicle ending inside its transform's rotation.
    {
        c_server_to_client_event_add_vehicle full;
        full.transform.m[12] = 5.0;
        full.edit_grid_id = mm_string("grid");
        full.custom_tooltip = mm_string("tip");
        std::vector<uint8_t> bytes = payload_of(full);
        // The translation is read before the rotation, so 30 bytes bring back m[12] = 5 while the
        // rotation is incomplete and must stay at identity.
        bytes.resize(30);
        auto back = read_event<c_server_to_client_event_add_vehicle>(bytes);
        EXPECT_EQ(back->transform.m[12], 5.0);
        // Setting m[12] to 1 first shows that is_identity notices this element; setting it to 0
        // then proves that it was the only one that differed.
        back->transform.m[12] = 1.0;
        EXPECT_FALSE(is_identity(back->transform));
        back->transform.m[12] = 0.0;
        EXPECT_TRUE(is_identity(back->transform));
        EXPECT_TRUE(back->edit_grid_id.empty());
        EXPECT_TRUE(back->custom_tooltip.empty());
        EXPECT_EQ(back->vehicle_id, 0u);
    }
    // set_vehicle_data with two bytes where its type belongs: the type reads as 0 even over
    // an earlier value, and the narrower bool after it still reads.
    {
        // Built by hand instead of through read_event, because the type must hold 2 before the
        // read to show that it is overwritten.
        auto back = std::make_unique<c_server_to_client_event_set_vehicle_data>();
        back->data_type = 2;
        // After the id only the bytes 1 and 0 remain. The type needs more than that and takes
        // neither, so the bool reads the 1 and becomes true.
        stream_reading in(test_wire().put(8, 4).put(1, 2).bytes);
        back->serialise(in.stream);
        EXPECT_EQ(back->vehicle_id, 8u);
        EXPECT_EQ(back->data_type, 0u);
        EXPECT_TRUE(back->value);
    }
    // use_vehicle_inventory ending inside its item.
    {
        c_server_to_client_event_use_vehicle_inventory full;
        full.peer_id = 2;
        full.slot_index = 6;
        full.item = c_inventory_item(12);
        full.item.uses = 40;
        full.item.color = {1, 2, 3, 4};
        full.vehicle_id = 3;
        full.voxel_position = {1, 1, 1};
        std::vector<uint8_t> bytes = payload_of(full);
        // These 14 bytes still cover the item number 12 but not its uses or color. The sender's 40
        // uses come back as 0 and its alpha of 4 as 255.
        bytes.resize(2 + 4 + 4 + 4);
        auto back = read_event<c_server_to_client_event_use_vehicle_inventory>(bytes);
        EXPECT_EQ(back->slot_index, 6u);
        EXPECT_EQ(back->item.item, 12u);
        EXPECT_EQ(back->item.uses, 0);
        EXPECT_EQ(back->item.color.a, 255);
        EXPECT_EQ(back->vehicle_id, 0u);
        EXPECT_EQ(back->voxel_position.x, 0);
    }
    // set_inventory with a count above the list limit.
    {
        test_wire wire;
        wire.put(32769, 2);
        // Forty entries of 3 bytes really follow, so a reader that accepted the count would find
        // something to read. The list must end up empty, not partly filled.
        for (int i = 0; i < 40; ++i)
            wire.put(0, 2).put(1, 1);
        auto back = read_event<c_server_to_client_event_set_inventory>(wire.bytes);
        EXPECT_TRUE(back->entries.empty());
    }
    // update_drill_rod_constraints from an empty remainder.
    {
        auto back = read_event<c_server_to_client_event_update_drill_rod_constraints>({});
        EXPECT_EQ(back->object_id, 0u);
        EXPECT_TRUE(is_identity(back->transform));
    }
}

TEST(player_and_vehicle_event_payloads, push_helpers_take_the_payload_in_its_order)
{
    // The arguments mostly differ from each other within a call, so two swapped fields change the
    // bytes or values checked below.
    c_server_to_client_event_list list;
    list.push_chat_message(mm_string("hi"), mm_string("[Server]"));
    list.push_set_master_data(5, 2);
    list.push_attach_character_to_seat(0x01020304, 6, 7, 8, {1, 2, 3});
    mm_byte_buffer state = buffer_of({9, 8});
    list.push_set_initial_vehicle_state(12, state);
    list.push_set_popup(mm_string("p"), true, false, mm_string("t"), 1.0f, 2.0f, 3.0f, 4.0f, 5, 6, 7);
    c_inventory_item coal(20);
    list.push_use_rope_hook(1, 2, 3, {4, 5, 6}, 7, coal, true);
    list.push_load_coal(1, 2, 3, {4, 5, 6}, 7, coal, true);
    // Stops the test here if an event is missing, since the calls to get below rely on these
    // positions.
    ASSERT_EQ(list.events.size(), 7u);

    test_wire chat;
    // A string is a 2-byte length and its characters with no terminator: 2 for "hi", 8 for
    // "[Server]", 14 bytes together.
    chat.put(2, 2).put('h', 1).put('i', 1).put(8, 2);
    for (char c : std::string("[Server]"))
        chat.put(uint8_t(c), 1);
    EXPECT_EQ(payload_of(*list.events.get(0)), chat.bytes);
    EXPECT_EQ(payload_of(*list.events.get(1)), test_wire().put(5, 4).put(2, 4).bytes);
    std::vector<uint8_t> seat = payload_of(*list.events.get(2));
    EXPECT_EQ(std::vector<uint8_t>(seat.begin(), seat.begin() + 6), test_wire().put(0x01020304, 4).put(6, 2).bytes);
    // A buffer has a 4-byte length in front, unlike a string: id 12, length 2, then the bytes 9
    // and 8.
    EXPECT_EQ(payload_of(*list.events.get(3)), test_wire().put(12, 4).put(2, 4).put(9, 1).put(8, 1).bytes);
    // The caller's buffer keeps its two bytes after the push.
    EXPECT_EQ(state.size, 2u);
    // The cast is unchecked and holds only because the popup was pushed fifth.
    auto* popup = static_cast<c_server_to_client_event_set_popup*>(list.events.get(4));
    EXPECT_EQ(popup->place[0], 1.0f);
    EXPECT_EQ(popup->place[3], 4.0f);
    EXPECT_EQ(popup->object_id, 7u);
    std::vector<uint8_t> rope = payload_of(*list.events.get(5));
    EXPECT_EQ(payload_of(*list.events.get(6)), rope);
    // Peer 1 in two bytes and vehicle 2 in four give 01 00 02 00 00 00.
    EXPECT_EQ(std::vector<uint8_t>(rope.begin(), rope.begin() + 6), test_wire().put(1, 2).put(2, 4).bytes);
}
