/*
 * Runs a remote player's research request against the shared session world, from the request to
 * each peer's copy of the result. A test opens a tick's event lists, passes requests through the
 * host's checks and handler, then applies a peer's list to the scene that peer would hold:
 * directly for the host, through a written and reread stream for the client. The lists have to be
 * opened before a request, as the events are read back from current_update. World and session
 * outlive the test, so the fixture records what it changes and puts it back.
 */
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/host/c_host_request_checks.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/kept_log.h"
#include "support/joined_host_player.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A research asked for by a remote player on the start island: the host starts it and every
// peer's copy of it, and of the points, comes out the same.

namespace
{

constexpr uint16_t research_remote_id = 11;
constexpr uint64_t research_remote_steam = 0x0110000100000b11ull;

class research_requests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        c_scene& world = session->world();
        api = session->journey->session.get();
        kept_currency = world.career.currency;
        kept_points = world.career.research_points;
        host_joined = std::make_unique<joined_host_player>(*api, *session->journey->player_peer);
        remote = api->add_peer(research_remote_id, research_remote_steam);
        remote->state = network_peer_state_joined;
        // Added to the joined list by hand, as no join handshake runs here; open_updates and the
        // checks over the peers walk this list.
        api->joined_peers.push_back(remote);
    }

    void TearDown() override
    {
        // Goes through the nodes in the order they were taken, so take a node only once per test:
        // a second entry would hold the already changed values and be written back last.
        for (const auto& k : kept_nodes)
        {
            k.node->state = k.state;
            k.node->cost = k.cost;
        }
        c_scene& world = session->world();
        world.components.active_research.clear();
        world.components.local_research.clear();
        world.career.currency = kept_currency;
        world.career.research_points = kept_points;
        // Cleared because the host's peer stays in the session and would otherwise carry this
        // test's last list into the next one.
        for (c_network_peer* peer : api->joined_peers)
            peer->current_update = nullptr;
        api->remove_peer(research_remote_id);
    }

    // The world's `n`th technology, set to the state and cost for this test; put back after.
    research_tree_node* technology(uint32_t n, uint32_t state, int32_t cost)
    {
        for (research_tree_node* node : session->world().components.nodes)
        {
            // n is counted down on technology nodes only, as the || skips the decrement for other
            // kinds. With n = 1 the first technology lowers it to 0 and is passed over, and the
            // second is returned.
            if (node->kind != research_node_kind_technology || n-- != 0)
                continue;
            kept_nodes.push_back({node, node->state, node->cost});
            node->state = state;
            node->cost = cost;
            return node;
        }
        // Reached when the world has n technologies or fewer.
        return nullptr;
    }

    // A new tick's event lists for every joined peer.
    void open_updates()
    {
        ++tick;
        for (c_network_peer* peer : api->joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick, 0);
    }

    // As the host's dispatch runs it: the checks, then the handler of what they admit.
    void request(c_game_state_logic& logic, uint32_t mode, uint32_t id, const mm_string& name)
    {
        // Mode and id go in as given, so a test can also send values that no node has.
        c_client_to_server_request_begin_research begin;
        begin.research_list = mode;
        begin.entry_id = id;
        begin.entry_name = name;
        // The handler sees only what the checks admitted. A test therefore sees that a request was
        // refused, but not which of the two refused it.
        if (checks.admit(*api, *remote, begin, 0, session->world()) == request_admitted)
            logic.handle_begin_research(*api, begin);
    }

    // A peer's list of this tick through the appliers of `logic`; as a client receives it
    // when `wire`.
    void apply(c_game_state_logic& logic, c_network_peer& peer, bool wire)
    {
        // Declared outside the branch, as the loop below may still read from it through `list`.
        c_server_to_client_event_list received;
        c_server_to_client_event_list* list = &peer.current_update->events;
        if (wire)
        {
            stream_reading reading(stream_written([&](mm_stream& stream) { list->serialise(stream); }));
            received.serialise(reading.stream);
            // ASSERT leaves only this helper; the calling test is marked as failed but runs on.
            ASSERT_FALSE(reading.stream.failed);
            list = &received;
        }
        server_event_applier_context context;
        context.session = api;
        context.logic_to_game = &logic_to_game;
        for (const c_server_to_client_event* event : list->events)
            EXPECT_TRUE(logic.apply_routed_event(*event, context));
    }

    test_session_world* session = nullptr;
    std::unique_ptr<joined_host_player> host_joined;
    mm_network_api* api = nullptr;
    c_network_peer* remote = nullptr;
    // gtest builds a new fixture for each test, so nothing the checks remember is carried over
    // from an earlier one.
    c_host_request_checks checks;
    c_event_logic_to_game_queue logic_to_game;
    uint32_t tick = 1000000;
    int32_t kept_currency = 0;
    int32_t kept_points = 0;
    // What a node held before technology() changed it.
    struct kept_node
    {
        research_tree_node* node;
        uint32_t state;
        int32_t cost;
    };
    std::vector<kept_node> kept_nodes;
};

} // namespace

TEST_F(research_requests, an_honest_research_starts_once_and_every_peer_holds_the_same_copy)
{
    c_scene& world = session->world();
    research_tree_node* node = technology(0, research_state_available, 40);
    // Costs 1 point, which the 5 left over can pay, so its refusal comes from the research already
    // running and not from the price.
    research_tree_node* other = technology(1, research_state_available, 1);
    ASSERT_NE(node, nullptr) << "the world's tree has no technology to research";
    ASSERT_TRUE(world.components.active_research.empty());
    // 40 + 5 = 45 points, so exactly one start leaves 5.
    world.career.research_points = node->cost + 5;
    c_game_state_logic host_logic(&world);
    // Stands for the remote's own world, which learns of the research only through the event list.
    c_scene client_world;
    c_game_state_logic client_logic(&client_world);

    test_kept_log log;
    open_updates();
    request(host_logic, research_node_kind_technology, node->tech_id, mm_string());
    // Asked again, or another one asked, while it runs: refused without a word.
    request(host_logic, research_node_kind_technology, node->tech_id, mm_string());
    request(host_logic, research_node_kind_technology, other->tech_id, mm_string());
    ASSERT_EQ(world.components.active_research.size(), 1u);
    EXPECT_EQ(world.components.active_research.get(0)->node, node);
    EXPECT_EQ(world.career.research_points, 5);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    {
        // Each list is applied under the role of the peer that gets it; the inner blocks end one
        // flag before the next is set.
        host_flag host(true);
        apply(host_logic, *session->journey->player_peer, false);
    }
    {
        host_flag client(false);
        apply(client_logic, *remote, true);
    }
    for (c_scene* peer_world : {&world, &client_world})
    {
        const auto& local = peer_world->components.local_research;
        ASSERT_EQ(local.size(), 1u);
        EXPECT_EQ(local.get(0)->kind, research_node_kind_technology);
        EXPECT_EQ(local.get(0)->tech_id, node->tech_id);
        EXPECT_EQ(local.get(0)->ticks, 0u);
        EXPECT_EQ(peer_world->career.currency, world.career.currency);
        // Still 5 on the host as well: applying its own event does not charge the 40 a second
        // time.
        EXPECT_EQ(peer_world->career.research_points, 5);
    }
    // Checked for the host only, as this node belongs to the host's world and the client's entry
    // cannot point at it.
    EXPECT_EQ(world.components.local_research.get(0)->node, node);
}

TEST_F(research_requests, locked_researched_and_unaffordable_nodes_are_refused)
{
    c_scene& world = session->world();
    research_tree_node* locked = technology(0, research_state_locked, 40);
    research_tree_node* available = technology(1, research_state_available, 40);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(available, nullptr);
    c_game_state_logic logic(&world);
    open_updates();

    // A balance of 1 << 30, over a billion points, rules out the price as the reason for a
    // refusal. Only the "too dear" row tests the price, with 40 - 1 = 39 points. The states are
    // read here, before the loop changes them.
    struct
    {
        const char* what;
        uint32_t mode;
        uint32_t id;
        int32_t points;
        uint32_t state;
    } cases[] = {
        {"locked", research_node_kind_technology, locked->tech_id, 1 << 30, locked->state},
        {"researched", research_node_kind_technology, available->tech_id, 1 << 30, research_state_researched},
        {"too dear", research_node_kind_technology, available->tech_id, available->cost - 1, available->state},
        {"no such technology", research_node_kind_technology, 0xFFFFFFF0u, 1 << 30, available->state},
        {"no such mode", 2, available->tech_id, 1 << 30, available->state},
    };
    for (const auto& c : cases)
    {
        world.career.research_points = c.points;
        // Written to `available` in the locked row too, where the request names the other node and
        // this has no bearing.
        available->state = c.state;
        request(logic, c.mode, c.id, mm_string());
        EXPECT_TRUE(world.components.active_research.empty()) << c.what;
        EXPECT_EQ(world.career.research_points, c.points) << c.what;
    }
    // One tick stays open over all the rows, so an event from any of them would still be in a list
    // here.
    for (c_network_peer* peer : api->joined_peers)
        EXPECT_TRUE(peer->current_update->events.events.empty());
}
