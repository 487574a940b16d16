#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_steam_api.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "support/loopback_game_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr uint64_t host_id = 310;
constexpr uint64_t client_id = 411;

// A host and a client joined over the loopback network, with a research tree of one block.
struct research_session : ::testing::Test, test_loopback_game_session
{
    component_definition_library library;

    research_session() : test_loopback_game_session(host_id, client_id)
    {
        // Technology 10 at depth 0 with the block "radar" (72000 ticks).
        library.root.state = research_state_researched;
        library.root.add_technology(library.nodes, 10, mm_string("T"), mm_string("i"), -1)
            ->add_component(library.nodes, mm_string("radar"));
        library.link_research_nodes();
    }

    static std::vector<uint32_t> kinds_of(const c_network_message_server_to_client_update* update)
    {
        std::vector<uint32_t> kinds;
        if (update != nullptr)
            for (const c_server_to_client_event* event : update->events.events)
                kinds.push_back(event->kind);
        return kinds;
    }

    // The research events of the last update the peer received.
    static std::vector<uint32_t> received_kinds(c_network_peer* peer)
    {
        if (peer == nullptr)
            return {};
        for (uint32_t i = peer->incoming.messages.size(); i-- > 0;)
        {
            if (auto* update = dynamic_cast<c_network_message_server_to_client_update*>(peer->incoming.messages.get(i)))
                return kinds_of(update);
        }
        return {};
    }
};

TEST_F(research_session, a_completed_research_reaches_the_host_player_and_the_client)
{
    ASSERT_TRUE(join());

    // The server tick: each joined peer with this tick's update.
    for (c_network_peer* peer : {loopback, remote})
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(1, 0);

    auto* entry = new research_progress();
    entry->kind = 1;
    entry->component_name = mm_string("radar");
    entry->ticks = 71990;
    library.active_research.push_back_owned(entry);

    library.update_research(host_api, 10);
    ASSERT_EQ(library.active_research.size(), 1u);
    EXPECT_EQ(entry->ticks, 72000u);
    EXPECT_TRUE(kinds_of(loopback->current_update).empty());
    EXPECT_TRUE(kinds_of(remote->current_update).empty());

    library.update_research(host_api, 11);
    EXPECT_TRUE(library.active_research.empty());
    const std::vector<uint32_t> expected = {123, 124};
    EXPECT_EQ(kinds_of(loopback->current_update), expected);
    EXPECT_EQ(kinds_of(remote->current_update), expected);

    // Sent: the host's own player gets its update back through the loopback, the client
    // over the network.
    host_api.flush_peers();
    EXPECT_EQ(received_kinds(host_api.local_peer), expected);
    ASSERT_TRUE(run_until([&] { return !received_kinds(client_api.local_peer).empty(); }));
    EXPECT_EQ(received_kinds(client_api.local_peer), expected);
}

} // namespace
