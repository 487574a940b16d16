/*
 * Checks the wire format of a message container by writing it to a packet and reading the bytes
 * back into another container. A packet is a 32-bit little-endian message count, then the
 * messages, where a 32-bit kind comes before that kind's payload. Messages enter through the push
 * calls or as new objects handed over, and are looked up by index and type after the read. Further
 * tests cover damaged input, the size limit and the handshake's ticket, whose wait depends on the
 * calling thread.
 */
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/c_network_message_container.h"
#include "engine/net/transport/e_network_fail_handshake_reason.h"
#include "engine/platform/mm_steam_api.h"

#include "support/document_text.h"
#include "support/test_wire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

std::vector<uint8_t> packet_of(c_network_message_container& container)
{
    mm_byte_buffer packet;
    EXPECT_TRUE(container.write_packet(packet));
    return std::vector<uint8_t>(packet.data, packet.data + packet.size);
}

// Reads the bytes into a fresh container.
void read_into(const std::vector<uint8_t>& bytes, c_network_message_container& container)
{
    stream_reading in(bytes);
    container.serialise(in.stream);
}

// Puts the lowest byte first: 3, 0, 0, 0 gives 3, and 1, 2, 0, 0 gives 1 + 2 * 256 = 513. The
// casts come before the shifts so that a high top byte does not land in the sign bit of an int.
// `at + 3` must lie inside the vector, so check the size first.
uint32_t u32_at(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// The cast checks the dynamic type, so a reader that builds the wrong class for a kind fails here.
// The reference is to the container's own message, not a copy, and must not outlive it.
template <class message_t>
message_t& message_at(c_network_message_container& container, uint32_t i)
{
    auto* message = dynamic_cast<message_t*>(container.messages.get(i));
    EXPECT_NE(message, nullptr) << "message " << i;
    return *message;
}

TEST(network_message_container, a_handshake_set_loaded_and_request_travel_in_one_packet)
{
    c_network_message_container sent;
    // The null host id means that no ticket is requested. The version is not an argument, yet
    // arrives filled in, so the push call supplies it.
    sent.push_client_to_server_handshake(mm_string("pilot"), mm_string("pw"), nullptr);
    sent.push_client_to_server_set_loaded();
    sent.push_client_to_server_request(0)->requests.push_sync_item_slot(3, c_inventory_item());
    const std::vector<uint8_t> bytes = packet_of(sent);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(u32_at(bytes, 0), 3u);
    EXPECT_EQ(u32_at(bytes, 4), 1u);

    c_network_message_container received;
    read_into(bytes, received);
    ASSERT_EQ(received.messages.size(), 3u);
    auto& handshake = message_at<c_network_message_client_to_server_handshake>(received, 0);
    EXPECT_STREQ(handshake.player_name.c_str(), "pilot");
    EXPECT_STREQ(handshake.version.c_str(), "v1.8.5");
    EXPECT_STREQ(handshake.password.c_str(), "pw");
    EXPECT_TRUE(handshake.identity_ticket.empty()) << "the host's own player asks for no ticket";
    EXPECT_EQ(received.messages.get(1)->kind, 2u);
    auto& request = message_at<c_network_message_client_to_server_request>(received, 2);
    EXPECT_EQ(request.sender_peer_id, 0u);
    ASSERT_EQ(request.requests.requests.size(), 1u);
    EXPECT_EQ(request.requests.requests.get(0)->kind, c_client_to_server_request_sync_item_slot::request_kind);
    // The same bytes again: nothing was lost on the way.
    EXPECT_EQ(packet_of(received), bytes);
}

TEST(network_message_container, kinds_without_payload_take_their_kind_only)
{
    c_network_message_container sent;
    sent.messages.push_back_owned(new c_network_message_client_to_server_set_loaded());
    sent.messages.push_back_owned(new c_network_message_client_to_server_set_controlling_peer());
    sent.messages.push_back_owned(new c_network_message_client_to_server_disconnect());
    const std::vector<uint8_t> bytes = packet_of(sent);
    // Count 3, then the kinds 2, 4 and 5, in four bytes each: 16 bytes. A payload byte added to
    // one of these kinds would break the comparison.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0}));
}

// Reading stops at the first thing that makes no sense and keeps the messages before it. A message
// of a known kind counts as kept even when its payload is missing or refused; one of an unknown
// kind does not.
TEST(network_message_container, damaged_packets_keep_what_came_before_the_damage)
{
    struct case_t
    {
        const char* name;
        test_wire wire;
        uint32_t kept;
    };
    std::vector<case_t> cases;
    // A set-loaded, then kind 15 followed by bytes that would read as more kinds.
    cases.push_back({"unknown kind", test_wire().put(3, 4).put(2, 4).put(15, 4).put(2, 4).put(2, 4), 1});
    // A fail-handshake whose payload was cut off after its kind.
    cases.push_back({"cut fail-handshake", test_wire().put(1, 4).put(6, 4), 1});
    // A player list announcing more than a list may hold.
    cases.push_back({"oversized player list", test_wire().put(2, 4).put(10, 4).put(40000, 2).put(2, 4), 1});
    // A count with nothing behind it.
    cases.push_back({"count only", test_wire().put(1000000, 4), 0});
    cases.push_back({"short packet", test_wire().put(1, 2), 0});
    for (case_t& c : cases)
    {
        c_network_message_container received;
        read_into(c.wire.bytes, received);
        EXPECT_EQ(received.messages.size(), c.kept) << c.name;
    }

    c_network_message_container cut;
    read_into(cases[1].wire.bytes, cut);
    auto& fail = message_at<c_network_message_server_to_client_fail_handshake>(cut, 0);
    EXPECT_EQ(fail.reason, 0u);
    EXPECT_TRUE(fail.host_version.empty());

    // The refused length of 40000 leaves the list empty. The kind 2 behind it is not read as a
    // message, which is why this packet keeps one message although it announces two.
    c_network_message_container players;
    read_into(cases[2].wire.bytes, players);
    EXPECT_EQ(message_at<c_network_message_server_to_client_connected_players>(players, 0).players.size(), 0u);
}

TEST(network_message_container, reading_appends_behind_held_messages)
{
    c_network_message_container sent;
    sent.push_server_to_client_fail_handshake(network_fail_handshake_banned);
    c_network_message_container received;
    received.push_client_to_server_set_loaded();
    read_into(packet_of(sent), received);
    ASSERT_EQ(received.messages.size(), 2u);
    auto& fail = message_at<c_network_message_server_to_client_fail_handshake>(received, 1);
    EXPECT_EQ(fail.reason, 6u);
    EXPECT_STREQ(network_fail_handshake_text(fail.reason, fail.host_version).c_str(),
                 "You are banned from this server");
    EXPECT_STREQ(network_fail_handshake_text(2, mm_string("v1.0")).c_str(),
                 "Incompatible game version v1.8.5 (server version: v1.0)");
    EXPECT_FALSE(network_fail_handshake_ends_join(0));
    EXPECT_FALSE(network_fail_handshake_ends_join(7));
    EXPECT_TRUE(network_fail_handshake_ends_join(9));
}

TEST(network_message_container, a_spawn_request_sends_zero_reserved_words_and_copies_its_inputs)
{
    mm_mat4_f64 transform;
    transform.m[12] = 5.0;
    mm_byte_buffer vehicle = buffer_of({1, 2, 3});
    mm_queue<component_count_entry> counts;
    component_count_entry* entry = counts.emplace_back();
    entry->name = mm_string("wheel");
    entry->count = 4;
    c_network_message_container sent;
    sent.push_client_to_server_request_spawn_vehicle(transform, mm_string("grid"), mm_vec3_f64{1, 2, 3}, vehicle,
                                                     counts, 7, mm_string("boat"));
    std::vector<uint8_t> bytes = packet_of(sent);
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 16, bytes.end()), std::vector<uint8_t>(16, 0));

    // Whatever a peer puts there is not kept.
    std::fill(bytes.end() - 16, bytes.end(), 0xEE);
    c_network_message_container received;
    read_into(bytes, received);
    auto& spawn = message_at<c_network_message_client_to_server_request_spawn_vehicle>(received, 0);
    EXPECT_EQ(spawn.transform.m[12], 5.0);
    EXPECT_EQ(spawn.vehicle.size, 3u);
    EXPECT_STREQ(spawn.edit_grid_id.c_str(), "grid");
    EXPECT_EQ(spawn.edit_grid_position.z, 3.0);
    ASSERT_EQ(spawn.component_counts.size(), 1u);
    EXPECT_EQ(spawn.component_counts.at(0)->count, 4u);
    EXPECT_EQ(spawn.requesting_peer_id, 7u);
    EXPECT_STREQ(spawn.vehicle_name.c_str(), "boat");
    // With zeros put back, `bytes` is the packet as first written. Equality shows that the 0xEE
    // values were replaced by zeros on the way through, while the other fields survived.
    std::fill(bytes.end() - 16, bytes.end(), 0);
    EXPECT_EQ(packet_of(received), bytes);
}

TEST(network_message_container, a_container_over_ten_mebibytes_is_not_sent)
{
    mm_byte_buffer vehicle;
    // The vehicle data alone is as large as a whole packet may be, so the count, the kind and the
    // other fields push the total over the limit.
    vehicle.resize(c_network_message_container::max_packet_bytes);
    c_network_message_container sent;
    sent.push_server_to_client_use_workbench(1, mm_vec3_f64{}, 2, vehicle);
    mm_byte_buffer packet;
    EXPECT_FALSE(sent.write_packet(packet));
    EXPECT_EQ(packet.size, 0u);
}

TEST(network_message_container, a_remote_handshake_carries_the_ticket_and_waits_only_off_the_callback_thread)
{
    ASSERT_TRUE(steam_api_init());
    steam_api_run_callbacks(); // this thread now runs the callbacks
    // Static, because a lambda turned into a plain function pointer cannot capture, and reset
    // because the value outlives one run of the test. The clock reads 0, 1000, 2000 and so on, so
    // a deadline measured with it arrives after a few calls.
    static std::atomic<uint32_t> clock_calls{0};
    clock_calls = 0;
    auto counting_clock = +[]() -> uint32_t { return 1000 * clock_calls++; };
    const uint64_t host = 0x0110000100000042ull;

    c_network_message_container here;
    // The non-null host id asks for a ticket. The confirmation is delivered by callbacks on this
    // same thread, so a wait here would hold up the very thing it waits for.
    here.push_client_to_server_handshake(mm_string("pilot"), mm_string(), &host, counting_clock);
    EXPECT_EQ(clock_calls.load(), 0u) << "no wait on the thread that delivers the confirmation";
    const mm_string& ticket = message_at<c_network_message_client_to_server_handshake>(here, 0).identity_ticket;
    EXPECT_EQ(ticket.length, 40u);
    EXPECT_EQ(std::string(ticket.c_str()).find_first_not_of("0123456789ABCDEF"), std::string::npos);

    // Elsewhere the wait ends at the deadline when no confirmation comes.
    c_network_message_container there;
    // The thread is joined at once, so `there` and the counter are read after the push has
    // finished.
    std::thread([&] { there.push_client_to_server_handshake(mm_string("pilot"), mm_string(), &host, counting_clock); })
        .join();
    // The sixth call returns 5000, so the wait lasted at least until that reading. The ticket is
    // sent even though no confirmation came.
    EXPECT_GE(clock_calls.load(), 6u);
    EXPECT_EQ(message_at<c_network_message_client_to_server_handshake>(there, 0).identity_ticket.length, 40u);
    steam_api_shutdown();
}

} // namespace
