/*
 * Runs update_research by hand against a small linked tree and peers put together without a
 * network. Each call adds the elapsed ticks to the active entries. One that passes its node's
 * duration leaves the list, and a removal event (123) and an unlock event (124) go into the
 * current update of the joined peers. The tests read those updates back as short text lines and
 * compare them.
 */
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A host's library with a small tree (technology 10 at depth 0 holding the block "radar",
// so the block takes 72000 ticks) and a session without transport whose peers are joined
// as the handshake leaves them, each with this tick's update.
class research_update : public testing::Test
{
protected:
    component_definition_library library;
    mm_network_api session;
    research_tree_node* technology = nullptr;
    research_tree_node* radar = nullptr;

    // Linking comes last because it needs the finished tree: the durations the tests count on,
    // 54000 for the technology and 72000 for the block, are there afterwards.
    research_update()
    {
        library.root.state = research_state_researched;
        technology = library.root.add_technology(library.nodes, 10, mm_string("T"), mm_string("i"), -1);
        technology->add_component(library.nodes, mm_string("radar"));
        radar = technology->children.get(0);
        library.link_research_nodes();
    }

    // The two flags make the peers that must be passed over: one still joining, and one that has
    // joined but has no update open.
    c_network_peer* join(uint16_t id, bool joined = true, bool with_update = true)
    {
        c_network_peer* peer = session.add_peer(id, 1000 + id);
        if (joined)
        {
            peer->state = network_peer_state_joined;
            session.joined_peers.push_back(peer);
        }
        if (with_update)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(1, 0);
        return peer;
    }

    // The library takes ownership, so the returned pointer may be used only while the entry is
    // still in active_research.
    research_progress* add(uint32_t kind, uint32_t tech_id, const char* name, uint32_t ticks)
    {
        auto* entry = new research_progress();
        entry->kind = kind;
        entry->tech_id = tech_id;
        entry->component_name = mm_string(name);
        entry->ticks = ticks;
        library.active_research.push_back_owned(entry);
        return entry;
    }

    // "kind:research kind:id:name" of every event in the peer's update.
    static std::vector<std::string> events_of(const c_network_peer* peer)
    {
        std::vector<std::string> out;
        // A missing update and an empty one both give no lines, so a test that must tell them
        // apart has to look at current_update itself.
        if (peer->current_update == nullptr)
            return out;
        for (c_server_to_client_event* event : peer->current_update->events.events)
        {
            std::string line = std::to_string(event->kind);
            if (auto* removed = dynamic_cast<c_server_to_client_event_remove_local_research*>(event))
                line += ":" + std::to_string(removed->research_kind) + ":" + std::to_string(removed->research_id) +
                        ":" + removed->research_name.c_str();
            if (auto* unlocked = dynamic_cast<c_server_to_client_event_unlock_research*>(event))
                line += ":" + std::to_string(unlocked->research_kind) + ":" + std::to_string(unlocked->research_id) +
                        ":" + unlocked->research_name.c_str();
            out.push_back(line);
        }
        return out;
    }
};

using lines = std::vector<std::string>;

TEST_F(research_update, resolves_entries_once_and_drops_those_without_a_node)
{
    ASSERT_EQ(radar->duration, 72000u);
    ASSERT_EQ(technology->duration, 54000u);
    // Three of the five entries match no node: the wrong letter case, the unknown kind 7 despite a
    // valid id and name, and technology 99. They vanish without an event, and the two others keep
    // their order.
    add(1, 0xFFFFFFFFu, "Radar", 0); // letter case counts
    research_progress* block = add(1, 0xFFFFFFFFu, "radar", 5);
    add(7, 10, "radar", 0);
    add(0, 99, "", 0);
    research_progress* tech = add(0, 10, "", 0);
    c_network_peer* peer = join(0);

    library.update_research(session, 100);
    ASSERT_EQ(library.active_research.size(), 2u);
    EXPECT_EQ(library.active_research.get(0), block);
    EXPECT_EQ(block->node, radar);
    EXPECT_EQ(block->ticks, 105u);
    EXPECT_EQ(library.active_research.get(1), tech);
    EXPECT_EQ(tech->node, technology);
    EXPECT_EQ(tech->ticks, 100u);
    EXPECT_TRUE(events_of(peer).empty());

    // A kept node is used as it is, even when the name would find another.
    block->component_name = mm_string("elsewhere");
    library.update_research(session, 1);
    // 105 + 1. A new lookup of "elsewhere" would find no node and drop the entry.
    EXPECT_EQ(block->ticks, 106u);
}

TEST_F(research_update, a_completed_research_goes_to_every_joined_peer_in_join_order)
{
    c_network_peer* host_player = join(0);
    c_network_peer* joining = join(2, false);
    c_network_peer* client = join(1);
    c_network_peer* between_ticks = join(3, true, false);
    // Both entries start 10 ticks short. The first call brings them to exactly 54000 and 72000,
    // which is not enough because the duration must be exceeded; the second takes them to 54011
    // and 72011.
    add(0, 10, "", 53990);
    add(1, 0xFFFFFFFFu, "radar", 71990);

    library.update_research(session, 10);
    EXPECT_EQ(library.active_research.size(), 2u) << "72000 is not above 72000";
    EXPECT_EQ(library.active_research.get(1)->ticks, 72000u);
    EXPECT_TRUE(events_of(host_player).empty());

    library.update_research(session, 11);
    EXPECT_TRUE(library.active_research.empty());
    // Removal comes before unlock for each entry, and entries follow in list order. 4294967295 is
    // 0xFFFFFFFF, the id of an entry that goes by its name.
    const lines expected = {"123:0:10:", "124:0:10:", "123:1:4294967295:radar", "124:1:4294967295:radar"};
    EXPECT_EQ(events_of(host_player), expected);
    EXPECT_EQ(events_of(client), expected);
    EXPECT_TRUE(events_of(joining).empty());
    // A joined peer without an update is skipped, and no update is created for it.
    EXPECT_EQ(between_ticks->current_update, nullptr);
}

TEST_F(research_update, ticks_near_the_top_of_their_range_complete_rather_than_wrap)
{
    c_network_peer* peer = join(0);
    // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, just 16 ticks, and the research would start
    // almost from the beginning. The id 0 does no harm, since kind 1 is looked up by name.
    add(1, 0, "radar", 0xFFFFFFF0u);
    library.update_research(session, 0x20);
    EXPECT_TRUE(library.active_research.empty());
    EXPECT_EQ(events_of(peer).size(), 2u);
}

} // namespace
