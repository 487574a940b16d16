/*
 * Checks how world events survive the trip over the wire, whole, cut short or with impossible
 * counts. Events are filled, written to bytes and read back, either alone or inside an event list,
 * where a count and a kind number come before the payload. The reading side must flag short input
 * as failed and leave each checked field at a known value. Vehicle body motion gets a test of its
 * own because a pose can be stored in double or single precision.
 */
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/events/server_to_client_events_world.h"

#include "support/document_text.h"
#include "support/filled_world_events.h"
#include "support/test_wire.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

namespace
{

// The map, economy, research, world object, tile, tree, time, weather, hazard, creature and
// motion-state kinds.
constexpr uint32_t world_event_kinds[] = {
    51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,
    70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  83,  84,  85,  86,  87,  88,  89,
    90,  95,  101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 117, 118,
    119, 121, 122, 123, 124, 126, 127, 128, 129, 134, 135, 136, 137, 144, 155, 157, 160, 166, 167,
    168, 169};

// Reads the payload bytes into the event; gives the stream's failure flag.
bool read_payload(const std::vector<uint8_t>& bytes, c_server_to_client_event& event)
{
    // The stream reads from the caller's bytes, and the event's own serialise decides how many it
    // takes.
    stream_reading in(bytes);
    event.serialise(in.stream);
    // True means the bytes ran out or were rejected before the event was complete; the event may
    // still hold the fields read so far.
    return in.stream.failed;
}

template <class event_t>
std::unique_ptr<event_t> read_fresh(const std::vector<uint8_t>& bytes)
{
    auto event = std::make_unique<event_t>();
    // The failure flag is dropped on purpose of use: callers pass cut payloads too and look only
    // at the fields.
    read_payload(bytes, *event);
    return event;
}

} // namespace

TEST(world_event_payloads, every_prefix_of_a_one_event_list_reads_without_harm)
{
    for (uint32_t kind : world_event_kinds)
    {
        // The unique_ptr takes over the raw pointer, so each event is freed at the end of its
        // round.
        std::unique_ptr<c_server_to_client_event> filled(make_filled_event(kind));
        std::vector<uint8_t> payload = payload_of(*filled);
        test_wire wire;
        // A list starts with a 4-byte event count, and each event with its 4-byte kind, so the
        // payload begins at byte 8.
        wire.put(1, 4).put(kind, 4);
        wire.bytes.insert(wire.bytes.end(), payload.begin(), payload.end());
        // The upper bound is included, so the last round reads the complete list and is the only
        // one expected to succeed.
        for (size_t length = 0; length <= wire.bytes.size(); ++length)
        {
            // A copy of exactly this length, so the end of the stream is also the end of the
            // vector's contents.
            std::vector<uint8_t> prefix(wire.bytes.begin(), wire.bytes.begin() + length);
            stream_reading in(prefix);
            c_server_to_client_event_list list;
            list.serialise(in.stream);
            // Each shorter prefix must fail, down to zero bytes. For a kind without payload, 8
            // bytes are already the whole list.
            EXPECT_EQ(in.stream.failed, length < wire.bytes.size()) << kind << " " << length;
            // Below 8 bytes the count or the kind is incomplete, so nothing is claimed about the
            // number of events.
            if (length < 8)
                continue;
            // Once the kind is known the event stays in the list even if its payload is cut. The
            // assertion also guards the access to the first event below.
            ASSERT_EQ(list.events.size(), 1u) << kind;
            if (length == wire.bytes.size())
            {
                // Writing the event again and comparing bytes covers all serialised fields without
                // naming them per kind.
                EXPECT_EQ(payload_of(*list.events.get(0)), payload) << kind;
            }
        }
    }
}

TEST(world_event_payloads, cut_and_empty_payloads_keep_their_defaults_and_sizes)
{
    // add_map_object cut after its position type: the marker type is zeroed, the rest keep
    // their defaults.
    {
        c_server_to_client_event_add_map_object object;
        // Set before the read to show that a type field which cannot be read becomes 0 instead of
        // keeping its old value, unlike radius and color.
        object.marker_type = 6;
        // The 4 bytes are used up by the position type, 2, so the read reports failure at the next
        // field.
        EXPECT_TRUE(read_payload(test_wire().put(2, 4).bytes, object));
        EXPECT_EQ(object.position_type, 2u);
        EXPECT_EQ(object.marker_type, 0u);
        EXPECT_EQ(object.radius, 1.0f);
        EXPECT_EQ(object.ui_id, 0u);
        EXPECT_EQ(object.color, 0xFFFFFFFFu);
    }
    {
        c_server_to_client_event_add_map_line line;
        EXPECT_EQ(line.width, 1.0f);
        EXPECT_EQ(line.color, 0xFFFFFFFFu);
    }

    c_server_to_client_event_set_map_label labels;
    EXPECT_EQ(payload_of(labels).size(), 2u);
    map_data_record record;
    EXPECT_EQ(stream_written([&](mm_stream& stream) { record.serialise(stream); }).size(), 23u);
    c_server_to_client_event_load_env_state env;
    // Six empty buffers, each only a 4-byte length.
    EXPECT_EQ(payload_of(env).size(), 24u);
    c_server_to_client_event_play_creature_sfx sound;
    EXPECT_EQ(payload_of(sound).size(), 6u);

    // Kinds without payload take only their kind in a list.
    c_server_to_client_event_list list;
    list.push(new c_server_to_client_event_despawn_tornado);
    list.push(new c_server_to_client_event_clear_radiation);
    list.push(new c_server_to_client_event_set_wildlife_enabled);
    std::vector<uint8_t> bytes = stream_written([&](mm_stream& stream) { list.serialise(stream); });
    c_server_to_client_event_list back;
    stream_reading in(bytes);
    back.serialise(in.stream);
    EXPECT_FALSE(in.stream.failed);
    ASSERT_EQ(back.events.size(), 3u);
    // byte_size counts the 4 bytes of the kind as well as the payload. The wildlife event adds one
    // byte for its bool, which gives 5.
    EXPECT_EQ(back.events.get(0)->byte_size, 4u);
    EXPECT_EQ(back.events.get(1)->byte_size, 4u);
    EXPECT_EQ(back.events.get(2)->byte_size, 5u);

    auto wildlife = read_fresh<c_server_to_client_event_set_wildlife_enabled>({});
    EXPECT_FALSE(wildlife->is_enabled);
}

TEST(world_event_payloads, vehicle_body_motion_narrows_compact_poses)
{
    c_server_to_client_event_set_vehicle_body_motion_state motion;
    motion.vehicle_id = 8;
    motion.stamp = 99;
    // Each returned pointer is used only until the next emplace_back, so it does not matter
    // whether growing the list moves its elements.
    body_motion_element* full = motion.bodies.emplace_back();
    full->mode = body_motion_element::mode_full;
    full->rotation = {0.0f, 1.0f, 0.0f, 0.0f};
    // 100000.1 has no exact float form, so getting it back unchanged proves that the full mode
    // keeps doubles.
    full->position = {100000.1, 2.0, -3.0};
    for (int i = 0; i < 2; ++i)
    {
        body_motion_element* compact = motion.bodies.emplace_back();
        compact->mode = body_motion_element::mode_compact;
        compact->rotation = {0.5f, 0.5f, 0.5f, 0.5f};
        compact->position = {0.1, -0.3, 1.0 + i};
    }
    std::vector<uint8_t> bytes = payload_of(motion);
    // The id, stamp and count take 4 + 4 + 2 = 10 bytes. The full body takes 1 + 16 + 24 = 41 for
    // mode, rotation and position; each compact one takes 1 + 16 + 12 = 29. So 10 + 41 + 58 = 109.
    EXPECT_EQ(bytes.size(), 109u);
    auto back = read_fresh<c_server_to_client_event_set_vehicle_body_motion_state>(bytes);
    EXPECT_EQ(back->stamp, 99u);
    ASSERT_EQ(back->bodies.size(), 3u);
    EXPECT_EQ(back->bodies.at(0)->position.x, 100000.1);
    EXPECT_EQ(back->bodies.at(0)->rotation.y, 1.0f);
    // 0.1 was rounded to float on the wire, and widening it again does not restore the lost
    // digits, so the expected value has to be rounded the same way.
    EXPECT_EQ(back->bodies.at(1)->position.x, double(0.1f));
    EXPECT_EQ(back->bodies.at(1)->position.y, double(-0.3f));
    // The second compact body has z = 1.0 + 1, a value float holds exactly, so no rounding shows
    // here.
    EXPECT_EQ(back->bodies.at(2)->position.z, 2.0);
    EXPECT_EQ(back->bodies.at(2)->rotation.w, 0.5f);
    // Writing narrows only the bytes, not the sender's pose.
    EXPECT_EQ(motion.bodies.at(1)->position.x, 0.1);

    // A mode outside the known ones is its byte alone.
    c_server_to_client_event_set_vehicle_body_motion_state other;
    other.bodies.emplace_back()->mode = 3;
    // Id, stamp, count and the mode byte make 11; no rotation or position follows.
    EXPECT_EQ(payload_of(other).size(), 4u + 4 + 2 + 1);

    // A compact element whose position is cut off reads (0, 0, 0) with its rotation.
    test_wire cut;
    // Vehicle 1, stamp 2, one body, then mode byte 2 for a compact pose.
    cut.put(1, 4).put(2, 4).put(1, 2).put(2, 1);
    // put takes integers, so each float is passed as its bit pattern.
    for (float value : {0.0f, 0.0f, 1.0f, 0.0f})
        cut.put(std::bit_cast<uint32_t>(value), 4);
    // 0x3F800000 is 1.0 as a float. Only x and y are present and z is missing, so the position is
    // dropped as a whole: x reads 0, not 1.
    cut.put(0x3F800000, 4).put(0x3F800000, 4);
    auto cut_back = read_fresh<c_server_to_client_event_set_vehicle_body_motion_state>(cut.bytes);
    ASSERT_EQ(cut_back->bodies.size(), 1u);
    EXPECT_EQ(cut_back->bodies.at(0)->rotation.z, 1.0f);
    EXPECT_EQ(cut_back->bodies.at(0)->position.x, 0.0);
    EXPECT_EQ(cut_back->bodies.at(0)->position.y, 0.0);

    // Counts that the remaining bytes cannot hold read as an empty list and fail the stream.
    for (uint32_t count : {65535u, 32768u, 2u})
    {
        c_server_to_client_event_set_vehicle_body_motion_state read;
        // An element is already there, so the empty list afterwards shows that the read discards
        // old contents.
        read.bodies.emplace_back();
        EXPECT_TRUE(read_payload(test_wire().put(1, 4).put(2, 4).put(count, 2).put(1, 1).bytes, read))
            << count;
        EXPECT_TRUE(read.bodies.empty()) << count;
    }
}

TEST(world_event_payloads, object_poses_cut_after_the_stamp_keep_the_default_pose)
{
    // Id 5, stamp 6, then three bytes, too few for even one float. The three kinds below can share
    // these bytes because each starts with an id and a stamp.
    std::vector<uint8_t> bytes = test_wire().put(5, 4).put(6, 4).put(0xFF, 3).bytes;
    auto dynamic = read_fresh<c_server_to_client_event_set_dynamic_motion_state>(bytes);
    EXPECT_EQ(dynamic->stamp, 6u);
    EXPECT_EQ(dynamic->position.x, 0.0);
    EXPECT_EQ(dynamic->rotation.x, 0.0f);
    // A rotation of zeros with w = 1 means no turn; four zeros would not be a valid rotation.
    EXPECT_EQ(dynamic->rotation.w, 1.0f);
    auto grounded = read_fresh<c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle>(bytes);
    EXPECT_EQ(grounded->object_id, 5u);
    EXPECT_EQ(grounded->rotation.w, 1.0f);
    EXPECT_EQ(grounded->vehicle_id, 0u);
    auto wildlife = read_fresh<c_server_to_client_event_set_wildlife_motion_state>(bytes);
    EXPECT_EQ(wildlife->rotation.w, 1.0f);
}

TEST(world_event_payloads, push_helpers_fill_the_payload_in_order)
{
    c_server_to_client_event_list list;
    list.push_purchase_fuel_from_vehicle(3, 1, 2, 12.5f, -40, 6, {1.0, 2.0, 3.0});
    // The buffers hold 1, 0, 0, 0, 0 and 2 bytes. The different first and last contents would
    // reveal a change in their order.
    list.push_load_env_state(buffer_of({1}), buffer_of({}), buffer_of({}), buffer_of({}), buffer_of({}),
                             buffer_of({2, 3}));
    list.push_spawn_volcanic_eruption(4, 5);
    const uint32_t values[4] = {7, 8, 9, 10};
    list.push_sync_creature_state(11, 1, 2, {0.5, 0.0, -0.5}, values);
    list.push_clear_radiation();
    // The whole list makes the round trip, so a payload that read more or fewer bytes than it
    // wrote would upset every event after it.
    std::vector<uint8_t> bytes = stream_written([&](mm_stream& stream) { list.serialise(stream); });
    c_server_to_client_event_list back;
    stream_reading in(bytes);
    back.serialise(in.stream);
    EXPECT_FALSE(in.stream.failed);
    ASSERT_EQ(back.events.size(), 5u);

    auto* fuel = static_cast<c_server_to_client_event_purchase_fuel_from_vehicle*>(back.events.get(0));
    // The cast above is unchecked; confirming the kind stops the test before fields of a wrong
    // type are looked at.
    ASSERT_EQ(fuel->kind, 51u);
    EXPECT_EQ(fuel->tank_index, 2u);
    // The negative price shows that the sign survives.
    EXPECT_EQ(fuel->price, -40);
    EXPECT_EQ(fuel->position.z, 3.0);
    auto* env = static_cast<c_server_to_client_event_load_env_state*>(back.events.get(1));
    ASSERT_EQ(env->kind, 62u);
    // Kind 4, six buffer lengths 24 and three content bytes make 31.
    EXPECT_EQ(env->byte_size, 4u + 24 + 3);
    // Asserted so that the index below stays within the buffer.
    ASSERT_EQ(env->oil_spills.size, 2u);
    EXPECT_EQ(env->oil_spills.data[1], 3);
    auto* eruption = static_cast<c_server_to_client_event_spawn_volcanic_eruption*>(back.events.get(2));
    EXPECT_EQ(eruption->volcano[1], 5u);
    auto* creature = static_cast<c_server_to_client_event_sync_creature_state*>(back.events.get(3));
    EXPECT_EQ(creature->values[3], 10u);
    EXPECT_EQ(creature->position.z, -0.5);
    // The last event has no payload, so finding its kind here means that the four before it ended
    // exactly where they should.
    EXPECT_EQ(back.events.get(4)->kind, 155u);
}
