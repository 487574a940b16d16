#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/network_update_fit.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr uint32_t fit_max = c_network_message_container::max_packet_bytes;
// A chat entry of an 8000-byte text and a one-letter sender: the kind, then each string
// after its 16-bit length.
constexpr uint32_t fit_chat_entry = 4 + 2 + 8000 + 2 + 1;
// The packet's count, a network tick (kind and two words), the update without events (kind,
// two words, the event count) and a player's leaving (kind, a u16 and a u32).
constexpr uint32_t fit_other_bytes = 4 + (4 + 8) + (4 + 12) + (4 + 6);

// A packet of a network tick, an update of `chats` chat lines (senders "a" to "j" in turn)
// and a player's leaving.
void fit_fill(c_network_message_container& container, uint32_t chats)
{
    container.messages.push_back_owned(new c_network_message_server_to_client_set_network_tick());
    c_network_message_server_to_client_update* update = container.push_server_to_client_update(7, 16);
    const mm_string text(std::string(8000, 'x').c_str());
    for (uint32_t i = 0; i < chats; ++i)
        update->events.push_chat_message(text, mm_string(std::string(1, char('a' + i % 10)).c_str()));
    container.messages.push_back_owned(new c_network_message_server_to_client_player_disconnected());
}

} // namespace

TEST(network_update_fit, an_update_past_the_packet_loses_its_last_events_and_the_rest_still_goes)
{
    constexpr uint32_t fitting = (fit_max - fit_other_bytes) / fit_chat_entry;
    c_network_message_container container;
    fit_fill(container, fitting + 100);
    mm_byte_buffer packet;
    ASSERT_FALSE(container.write_packet(packet));

    EXPECT_EQ(network_fit_update_events(container, fit_max), 100u);
    ASSERT_TRUE(container.write_packet(packet));
    EXPECT_EQ(packet.size, fit_other_bytes + fitting * fit_chat_entry);
    EXPECT_GT(packet.size + fit_chat_entry, fit_max) << "as many events as fit are kept";

    // What the peer reads: every message, and the update's first events in order.
    c_network_message_container received;
    stream_reading in(std::vector<uint8_t>(packet.data, packet.data + packet.size));
    received.serialise(in.stream);
    ASSERT_EQ(received.messages.size(), 3u);
    auto* update = dynamic_cast<c_network_message_server_to_client_update*>(received.messages.get(1));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->network_tick, 7u);
    ASSERT_EQ(update->events.events.size(), fitting);
    for (uint32_t i : {0u, 9u, fitting - 1})
        EXPECT_EQ(static_cast<c_server_to_client_event_chat_message*>(update->events.events.get(i))->sender.c_str(),
                  std::string(1, char('a' + i % 10)));
    EXPECT_NE(dynamic_cast<c_network_message_server_to_client_player_disconnected*>(received.messages.get(2)), nullptr);
}

// Rows: the bound, and how many of ten events it keeps; a packet that cannot fit even without
// events is left as it is.
TEST(network_update_fit, events_are_kept_while_the_packet_stays_within_the_bound)
{
    struct row
    {
        uint32_t max_bytes;
        uint32_t kept;
    } rows[] = {
        {fit_other_bytes + 10 * fit_chat_entry, 10},
        {fit_other_bytes + 5 * fit_chat_entry, 5},
        {fit_other_bytes + 5 * fit_chat_entry - 1, 4},
        {fit_other_bytes, 0},
        {fit_other_bytes - 1, 10},
    };
    for (const row& r : rows)
    {
        c_network_message_container container;
        fit_fill(container, 10);
        const uint32_t dropped = network_fit_update_events(container, r.max_bytes);
        EXPECT_EQ(dropped, r.kept < 10 ? 10 - r.kept : 0u) << r.max_bytes;
        auto* update = dynamic_cast<c_network_message_server_to_client_update*>(container.messages.get(1));
        EXPECT_EQ(update->events.events.size(), r.kept) << r.max_bytes;
        mm_byte_buffer packet;
        ASSERT_TRUE(container.write_packet(packet));
        if (r.kept < 10)
        {
            EXPECT_LE(packet.size, r.max_bytes) << r.max_bytes;
        }
    }
}
