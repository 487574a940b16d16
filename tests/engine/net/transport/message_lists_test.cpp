/*
 * Checks that lists of server events and queues of client requests survive being written to bytes
 * and read back, and that damaged bytes end a read without inventing entries. The round-trip tests
 * fill messages with non-default values, send them through written and read_back, then serialise
 * sent and received entries one by one to compare payloads. The damage tests assemble their bytes
 * by hand with test_wire. On the wire a list is a four-byte count followed by its entries, each a
 * four-byte kind and then the payload, and byte_size of an entry read back covers both.
 */
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_request_catalogue.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/serialise_message_list.h"

#include "support/document_text.h"
#include "support/filled_world_events.h"
#include "support/test_wire.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The bytes a list or queue writes.
template <class list_t>
std::vector<uint8_t> written(list_t& list)
{
    return stream_written([&](mm_stream& stream) { list.serialise(stream); });
}

// Reads the bytes into the list; gives the stream's failure flag.
template <class list_t>
bool read_back(const std::vector<uint8_t>& bytes, list_t& list)
{
    // The same serialise call that writes in written reads here: the stream it is given decides
    // the direction, so one field order serves both.
    stream_reading in(bytes);
    list.serialise(in.stream);
    return in.stream.failed;
}

// The payload bytes a request writes.
std::vector<uint8_t> event_payload_of(c_client_to_server_request& request)
{
    return stream_written([&](mm_stream& stream) { request.serialise(stream); });
}

// A request of the kind whose every field differs from its default: read from bytes of 1
// (true for a bool, 257 bytes for a text), its byte buffers set by hand since a count read
// from those bytes is larger than what remains.
c_client_to_server_request* make_filled(uint32_t kind)
{
    c_client_to_server_request* request = client_to_server_request_create(kind);
    // A failure raised by this read goes unchecked. Only the field values it leaves behind matter,
    // and the stream is gone when the function returns.
    stream_reading in(std::vector<uint8_t>(4096, 1));
    request->serialise(in.stream);
    // static_cast checks nothing at run time, so this relies on the factory pairing kind 3 with
    // this class. If kinds are renumbered, the numbers in these branches must follow.
    if (kind == 3)
        static_cast<c_client_to_server_request_send_voice_message*>(request)->voice_data = buffer_of({9, 8, 7});
    if (kind == 21)
        static_cast<c_client_to_server_request_leave_wardrobe*>(request)->outfit = buffer_of({6, 5});
    return request;
}

// The payload bytes an event writes.
std::vector<uint8_t> event_payload_of(c_server_to_client_event& event)
{
    return stream_written([&](mm_stream& stream) { event.serialise(stream); });
}

// Session, chat, character, input, inventory, weapon and vehicle event kinds.
constexpr uint32_t player_and_vehicle_event_kinds[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,
    23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,
    44,  45,  46,  47,  48,  49,  50,  82,  91,  92,  93,  94,  96,  97,  98,  99,  100, 116, 120, 125, 130,
    131, 132, 133, 138, 139, 140, 141, 142, 143, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 156, 158,
    159, 161, 162, 163, 164, 165, 170, 171, 172, 173};

// An event of one of those kinds whose every field differs from its default, filled the
// way make_filled fills requests; byte buffers and the nested list are set by hand.
c_server_to_client_event* make_filled_player_or_vehicle_event(uint32_t kind)
{
    // The caller gets a bare pointer and must hand it on to an owner; the tests push it into a
    // list at once.
    c_server_to_client_event* event = server_to_client_event_create(kind);
    stream_reading in(std::vector<uint8_t>(4096, 1));
    event->serialise(in.stream);
    if (kind == 2)
        static_cast<c_server_to_client_event_voice_message*>(event)->voice_data = buffer_of({9, 8, 7});
    if (kind == 6)
        static_cast<c_server_to_client_event_spawn_player*>(event)->data = buffer_of({4});
    if (kind == 43)
        static_cast<c_server_to_client_event_set_initial_vehicle_state*>(event)->data = buffer_of({3, 1});
    if (kind == 44)
        static_cast<c_server_to_client_event_delta_update_vehicle_state*>(event)->data = buffer_of({3, 2});
    if (kind == 45)
        static_cast<c_server_to_client_event_sync_vehicle_physics*>(event)->data = buffer_of({3, 3});
    if (kind == 94)
        static_cast<c_server_to_client_event_leave_wardrobe*>(event)->outfit = buffer_of({6, 5});
    // emplace_back gives a pointer to the new entry, which lives in the event's own list. One
    // entry with a text and a true flag is enough to make the nested payload differ from that of a
    // fresh event.
    if (kind == 125)
    {
        auto* entry = static_cast<c_server_to_client_event_set_inventory*>(event)->entries.emplace_back();
        entry->name = mm_string("hook");
        entry->value = true;
    }
    return event;
}

// Kinds without payload.
constexpr uint32_t empty_request_kinds[] = {20, 24, 29, 31, 41, 44, 52, 53, 57, 60, 65, 94};

// Decides which check the round-trip test applies: a kind found here must come back with a
// byte_size of 4, any other must have a payload that differs from a freshly made request. A kind
// that gains its first field has to leave the table.
bool is_empty_request_kind(uint32_t kind)
{
    for (uint32_t empty_kind : empty_request_kinds)
        if (kind == empty_kind)
            return true;
    return false;
}

// A message with a nested list, to see a failure inside an entry end the read.
class nested_message
{
public:
    // The kind is const and set once here, as the factory knows it before any payload is read.
    // byte_size starts at 0 and is filled in by serialise_message_list, not by this class.
    explicit nested_message(uint32_t message_kind) : kind(message_kind) {}
    virtual ~nested_message() = default;

    const uint32_t kind;
    uint32_t byte_size = 0;
    mm_queue<uint32_t> values;

    // The queue goes out as a two-byte count and then four bytes per value, so one value makes a
    // payload of 2 + 4 = 6 bytes.
    void serialise(mm_stream& stream) { stream.serialise_queue(values); }
};

// Stands in for a catalogue factory: kind 1 gives a new message that the receiving list takes
// over, and every other number gives null, which means an unknown kind.
nested_message* make_nested(uint32_t kind)
{
    return kind == 1 ? new nested_message(kind) : nullptr;
}

} // namespace

TEST(message_lists, the_factories_make_every_kind_and_nothing_else)
{
    for (uint32_t kind = 1; kind <= server_to_client_event_kind_count; ++kind)
    {
        // The factory returns an object the caller owns, so the unique_ptr frees it at the end of
        // each round, also when an ASSERT leaves the test early.
        std::unique_ptr<c_server_to_client_event> event(server_to_client_event_create(kind));
        ASSERT_NE(event, nullptr) << kind;
        EXPECT_EQ(event->kind, kind);
        EXPECT_EQ(event->byte_size, 0u);
    }
    for (uint32_t kind = 1; kind <= client_to_server_request_kind_count; ++kind)
    {
        std::unique_ptr<c_client_to_server_request> request(client_to_server_request_create(kind));
        ASSERT_NE(request, nullptr) << kind;
        EXPECT_EQ(request->kind, kind);
    }
    // 0 lies just below the first kind and 174 just above the last event kind; 105 plays that part
    // for requests. These bounds are literals, so a catalogue that grows needs them raised here
    // and in the damage test.
    for (uint32_t kind : {0u, 174u, 0xFFFFFFFFu})
        EXPECT_EQ(server_to_client_event_create(kind), nullptr) << kind;
    for (uint32_t kind : {0u, 105u, 0xFFFFFFFFu})
        EXPECT_EQ(client_to_server_request_create(kind), nullptr) << kind;
}

TEST(message_lists, empty_lists_and_queues_are_a_zero_count)
{
    c_server_to_client_event_list list;
    c_client_to_server_request_queue queue;
    // Nothing but the four-byte count is written, and reading those four zero bytes back is a
    // success, not a failure for want of entries.
    EXPECT_EQ(written(list), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(written(queue), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_FALSE(read_back({0, 0, 0, 0}, list));
    EXPECT_TRUE(list.events.empty());
    EXPECT_FALSE(read_back({0, 0, 0, 0}, queue));
    EXPECT_TRUE(queue.requests.empty());
}

TEST(message_lists, an_entry_of_every_kind_goes_out_and_comes_back_in_order)
{
    c_server_to_client_event_list list;
    for (uint32_t kind = 1; kind <= server_to_client_event_kind_count; ++kind)
        list.push(make_filled_event(kind));
    c_server_to_client_event_list events_back;
    EXPECT_FALSE(read_back(written(list), events_back));
    // Fatal on purpose of the loop below: it indexes both lists with the same i, so a short result
    // must stop the test first.
    ASSERT_EQ(events_back.events.size(), server_to_client_event_kind_count);
    for (uint32_t i = 0; i < events_back.events.size(); ++i)
    {
        c_server_to_client_event* back = events_back.events.get(i);
        // Kinds were pushed from 1 upwards, so index 0 holds kind 1 and index i holds kind i + 1.
        // This is what shows the order was kept.
        ASSERT_EQ(back->kind, i + 1);
        std::vector<uint8_t> payload = event_payload_of(*back);
        EXPECT_EQ(payload, event_payload_of(*list.events.get(i))) << back->kind;
        // byte_size counts the four bytes of the kind as well as the payload, so an event without
        // payload has 4, not 0.
        EXPECT_EQ(back->byte_size, 4 + payload.size()) << back->kind;
    }

    c_client_to_server_request_queue queue;
    for (uint32_t kind = 1; kind <= client_to_server_request_kind_count; ++kind)
        queue.push(make_filled(kind));
    // These two go through the queue's own push helpers rather than the factory. They land behind
    // the 104 catalogue kinds, at indexes 104 and 105, where they are looked up further down.
    c_inventory_item item(12);
    item.uses = -3;
    item.color = {1, 2, 3, 4};
    queue.push_sync_item_slot(7, item);
    queue.push_play_equipment_sfx(5, mm_string("primary"), true, 0.5f, 1.25f);
    c_client_to_server_request_queue requests_back;
    EXPECT_FALSE(read_back(written(queue), requests_back));
    ASSERT_EQ(requests_back.requests.size(), client_to_server_request_kind_count + 2);
    for (uint32_t i = 0; i < client_to_server_request_kind_count; ++i)
    {
        c_client_to_server_request* sent = queue.requests.get(i);
        c_client_to_server_request* back = requests_back.requests.get(i);
        ASSERT_EQ(back->kind, i + 1);
        std::vector<uint8_t> payload = event_payload_of(*back);
        EXPECT_EQ(payload, event_payload_of(*sent)) << back->kind;
        EXPECT_EQ(back->byte_size, 4 + payload.size()) << back->kind;
        // A request with nothing but defaults, to compare against. Equal payloads on both sides
        // prove little if the fill changed nothing, so a kind that has fields must also differ
        // from this one.
        std::unique_ptr<c_client_to_server_request> fresh(client_to_server_request_create(back->kind));
        if (is_empty_request_kind(back->kind))
            EXPECT_EQ(back->byte_size, 4u) << back->kind;
        else
            EXPECT_NE(payload, event_payload_of(*fresh)) << back->kind;
    }
    auto* slot = static_cast<c_client_to_server_request_sync_item_slot*>(requests_back.requests.get(104));
    ASSERT_EQ(slot->kind, 74u);
    // Four bytes of kind, four of slot index and 22 for the item make 30.
    EXPECT_EQ(slot->byte_size, 4u + 4 + 22);
    EXPECT_EQ(slot->slot_index, 7u);
    EXPECT_EQ(slot->item.item, 12u);
    EXPECT_EQ(slot->item.uses, -3);
    EXPECT_EQ(slot->item.color.a, 4);
    auto* sound = static_cast<c_client_to_server_request_play_equipment_sfx*>(requests_back.requests.get(105));
    ASSERT_EQ(sound->kind, 79u);
    // Four bytes of kind, four of item type, two of text length, seven for the letters of
    // "primary", one for the bool and four for each of the two floats make 26. The text carries no
    // terminator.
    EXPECT_EQ(sound->byte_size, 4u + 4 + 2 + 7 + 1 + 4 + 4);
    EXPECT_EQ(std::string(sound->sound_name.c_str()), "primary");
    EXPECT_TRUE(sound->is_start);
    EXPECT_EQ(sound->pitch, 1.25f);
}

TEST(message_lists, filled_player_and_vehicle_events_come_back_in_one_list)
{
    c_server_to_client_event_list list;
    for (uint32_t kind : player_and_vehicle_event_kinds)
        list.push(make_filled_player_or_vehicle_event(kind));
    c_server_to_client_event_list back;
    EXPECT_FALSE(read_back(written(list), back));
    ASSERT_EQ(back.events.size(), list.events.size());
    for (uint32_t i = 0; i < back.events.size(); ++i)
    {
        c_server_to_client_event* event = back.events.get(i);
        // The kinds in the table have gaps, so the expected kind is taken from the sent list
        // instead of being worked out from the index.
        ASSERT_EQ(event->kind, list.events.get(i)->kind);
        std::vector<uint8_t> payload = event_payload_of(*event);
        EXPECT_EQ(payload, event_payload_of(*list.events.get(i))) << event->kind;
        EXPECT_EQ(event->byte_size, 4 + payload.size()) << event->kind;
        std::unique_ptr<c_server_to_client_event> fresh(server_to_client_event_create(event->kind));
        // Guards the filling itself: an event whose fields still held their defaults would pass
        // the comparison above without testing its fields.
        EXPECT_NE(payload, event_payload_of(*fresh)) << event->kind;
    }
}

TEST(message_lists, a_list_past_64_events_keeps_its_push_order)
{
    c_server_to_client_event_list list;
    std::vector<uint32_t> kinds;
    for (uint32_t i = 0; i < 100; ++i)
    {
        // Steps through the kinds out of numeric order: i = 0, 1, 2 give 1, 38, 75, and i = 5
        // gives 1 + 185 % 173 = 13. As 37 and 173 share no factor, no kind repeats within the 100,
        // so any two events that changed places would show.
        kinds.push_back(1 + (i * 37) % server_to_client_event_kind_count);
        list.push(server_to_client_event_create(kinds.back()));
    }
    c_server_to_client_event_list back;
    EXPECT_FALSE(read_back(written(list), back));
    ASSERT_EQ(back.events.size(), 100u);
    for (uint32_t i = 0; i < 100; ++i)
        EXPECT_EQ(back.events.get(i)->kind, kinds[i]) << i;
}

TEST(message_lists, damaged_lists_keep_what_came_before_the_damage_and_read_nothing_made_up)
{
    // Count 4: kinds 9 and 89 (no payload), then an unknown kind, then kind 109.
    for (uint32_t unknown : {0u, 174u})
    {
        test_wire wire;
        // An entry carries no length of its own, so after an unknown kind there is no way to tell
        // where the next entry starts. The read has to stop there, and the valid kind 109 behind
        // it must not turn up in the list.
        wire.put(4, 4).put(9, 4).put(89, 4).put(unknown, 4).put(109, 4);
        c_server_to_client_event_list list;
        EXPECT_TRUE(read_back(wire.bytes, list)) << unknown;
        ASSERT_EQ(list.events.size(), 2u) << unknown;
        EXPECT_EQ(list.events.get(1)->kind, 89u);
        // Both kinds have no payload, so their size is the four bytes of the kind alone.
        EXPECT_EQ(list.events.get(0)->byte_size, 4u);
        EXPECT_EQ(list.events.get(1)->byte_size, 4u);
    }
    for (uint32_t unknown : {0u, 105u})
    {
        test_wire wire;
        // The same for requests: kind 20 is kept, the unknown kind fails the stream, and kind 24
        // is left unread although the count of 3 covers it.
        wire.put(3, 4).put(20, 4).put(unknown, 4).put(24, 4);
        c_client_to_server_request_queue queue;
        EXPECT_TRUE(read_back(wire.bytes, queue)) << unknown;
        ASSERT_EQ(queue.requests.size(), 1u) << unknown;
        EXPECT_EQ(queue.requests.get(0)->kind, 20u);
        EXPECT_EQ(queue.requests.get(0)->byte_size, 4u);
    }

    // A count of 2^32 - 1 with nothing after it, or with one entry after it.
    {
        c_server_to_client_event_list list;
        // The count is only a claim. The read must end when the bytes run out, not go round four
        // thousand million times or add an entry for each number promised.
        EXPECT_TRUE(read_back(test_wire().put(0xFFFFFFFF, 4).bytes, list));
        EXPECT_TRUE(list.events.empty());
        c_client_to_server_request_queue queue;
        EXPECT_TRUE(read_back(test_wire().put(0xFFFFFFFF, 4).put(20, 4).bytes, queue));
        ASSERT_EQ(queue.requests.size(), 1u);
    }

    // A text cut short inside an entry: the entry keeps what it got, the bytes after it are
    // not read as further requests.
    {
        test_wire wire;
        // The text claims 200 bytes while nine remain: the letter and two further kinds. The item
        // type was read before the text and stays 5; the bool after the text keeps its default of
        // false. Had the read gone on, the two trailing 20s would have come out as requests.
        wire.put(3, 4).put(79, 4).put(5, 4).put(200, 2).put('a', 1).put(20, 4).put(20, 4);
        c_client_to_server_request_queue queue;
        EXPECT_TRUE(read_back(wire.bytes, queue));
        ASSERT_EQ(queue.requests.size(), 1u);
        auto* sound = static_cast<c_client_to_server_request_play_equipment_sfx*>(queue.requests.get(0));
        EXPECT_EQ(sound->item_type, 5u);
        EXPECT_FALSE(sound->is_start);
    }

    // A nested list whose count fails the stream ends the read after its entry.
    {
        test_wire wire;
        // Three entries: one value of 42, then a count of 0xFFFF with only six bytes left, then an
        // entry with an empty queue that must not be reached.
        wire.put(3, 4).put(1, 4).put(1, 2).put(42, 4).put(1, 4).put(0xFFFF, 2).put(1, 4).put(0, 2);
        stream_reading in(wire.bytes);
        mm_queue_owned<nested_message> list;
        serialise_message_list(in.stream, list, &make_nested);
        EXPECT_TRUE(in.stream.failed);
        // The entry in which the stream failed is kept, with an empty queue, so the list holds two
        // and not one.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(*list.get(0)->values.at(0), 42u);
        // Four bytes of kind, two of count and four for the value 42.
        EXPECT_EQ(list.get(0)->byte_size, 10u);
        EXPECT_TRUE(list.get(1)->values.empty());
    }
}

TEST(message_lists, a_failure_from_before_the_list_stays_and_does_not_stop_the_read)
{
    test_wire wire;
    wire.put(2, 4).put(9, 4).put(89, 4);
    stream_reading in(wire.bytes);
    // The flag is raised before the list is touched. The reader must therefore tell a failure that
    // happens during its own read from one it was handed; if it stopped at any raised flag, the
    // list would come back short of its two events.
    in.stream.failed = true;
    c_server_to_client_event_list list;
    list.serialise(in.stream);
    EXPECT_EQ(list.events.size(), 2u);
    EXPECT_TRUE(in.stream.failed);
}
