/*
 * Applies research and inventory events straight to a game state logic over a small research tree,
 * then checks what changed in the scene and what was queued for the main thread. The fixture's
 * helpers build one event per call and pass the fixture's queue along, so a test reads the outcome
 * in two places: the scene's lists and the events taken from the queue. Taking the events empties
 * the queue, which lets a test split its steps into separate batches. Full inventory lists are
 * applied without a queue and are checked through the scene and its component library.
 */
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_research_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_research_complete.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_active_research.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

#include "support/research_tree_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This peer's copy of the research in progress and of the unlocks, on a small research tree.

namespace
{

constexpr uint32_t research_test_technology = research_tree_scene::lights_id;

// The helpers call the appliers directly instead of through the event routing, so neither a
// session nor a host or client role is involved.
class research_appliers : public ::testing::Test
{
protected:
    // Every event posted since the last call, in order, handed to the test.
    std::vector<std::unique_ptr<c_event_logic_to_game>> take_events()
    {
        // The vector owns the popped events, so they outlive both the queue's next pop and later
        // changes to the scene.
        std::vector<std::unique_ptr<c_event_logic_to_game>> taken;
        c_event_logic_to_game* holder = nullptr;
        // The queue deletes what its holder had, so the test keeps its own copy.
        while (logic_to_game.try_pop(holder))
        {
            taken.emplace_back(holder);
            // The vector owns the event now. With the old pointer left in holder, the next try_pop
            // would delete an event that the vector deletes again later.
            holder = nullptr;
        }
        return taken;
    }

    // Kind 0 names a technology by tech_id, and its name stays empty. Kind 1 names a block type by
    // name, and its id does not decide which entry is meant.
    void add(uint32_t kind, uint32_t tech_id, const char* name, uint32_t ticks)
    {
        c_server_to_client_event_add_local_research event;
        event.research_kind = kind;
        event.research_id = tech_id;
        event.research_name = mm_string(name);
        event.value = ticks;
        logic.apply_add_local_research(event, logic_to_game);
    }

    // Takes the same kinds as add: 0 goes by id, 1 by name. Other kinds can be passed too, to show
    // that they unlock nothing.
    void unlock(uint32_t kind, uint32_t tech_id, const char* name)
    {
        c_server_to_client_event_unlock_research event;
        event.research_kind = kind;
        event.research_id = tech_id;
        event.research_name = mm_string(name);
        logic.apply_unlock_research(event, logic_to_game);
    }

    // Keeps the order of the career's list, so a comparison with the result checks order and
    // duplicates as well as content.
    std::vector<std::string> unlocked_names() const
    {
        std::vector<std::string> names;
        for (const mm_string& name : scene.career.unlocked_components)
            names.emplace_back(name.c_str());
        return names;
    }

    // Members are initialised in the order they are declared. The tree has to come first, because
    // scene, technology and logic all take their value from it.
    research_tree_scene tree;
    c_scene& scene = tree.scene;
    research_tree_node* technology = tree.lights;
    c_game_state_logic logic{&scene};
    c_event_logic_to_game_queue logic_to_game;
};

// Five adds leave three entries: the technology goes from 5 to 9 ticks, pump from 3 to 6, and lamp
// gets an entry of its own.
TEST_F(research_appliers, an_add_updates_the_entry_of_the_same_research_or_adds_one)
{
    add(0, research_test_technology, "", 5);
    add(0, research_test_technology, "", 9);
    // Same block type under another id: the same research.
    add(1, 0, "pump", 3);
    add(1, 44, "pump", 6);
    // Another kind with an id already listed: another research.
    add(1, research_test_technology, "lamp", 2);

    const auto& local = scene.components.local_research;
    ASSERT_EQ(local.size(), 3u);
    EXPECT_EQ(local.get(0)->ticks, 9u);
    EXPECT_EQ(local.get(0)->node, technology);
    EXPECT_EQ(local.get(1)->ticks, 6u);
    // The second pump add carried id 44, but the entry keeps the id 0 of the first one; just its
    // ticks are updated.
    EXPECT_EQ(local.get(1)->tech_id, 0u);
    EXPECT_EQ(local.get(1)->node, scene.components.find_component_node(mm_string("pump")));
    // The lamp entry points at the block type's node, although its event carried the technology's
    // id. For kind 1 the name decides.
    EXPECT_EQ(local.get(2)->node, technology->children.get(0));

    const auto events = take_events();
    // An add that updates an entry posts an event just as a new one does, so five adds give five
    // events and index 4 is lamp's.
    ASSERT_EQ(events.size(), 5u);
    const auto& last = static_cast<const c_event_logic_to_game_set_active_research&>(*events[4]);
    EXPECT_EQ(last.get_type(), c_event_logic_to_game_set_active_research::event_kind);
    ASSERT_TRUE(last.research.has_value());
    EXPECT_STREQ(last.research->component_name.c_str(), "lamp");
}

// The main thread may still hold the event of a research the logic thread has since dropped.
TEST_F(research_appliers, a_remove_tells_the_hud_first_and_its_earlier_copy_stays_valid)
{
    add(1, 0, "pump", 3);
    add(0, research_test_technology, "", 4);
    // Taken before the removals, so that shown[0] is pump's event from a time when its entry was
    // still listed.
    auto shown = take_events();

    c_server_to_client_event_remove_local_research removal;
    // A block type is removed by kind and name; research_id is left unset here.
    removal.research_kind = 1;
    removal.research_name = mm_string("pump");
    logic.apply_remove_local_research(removal, logic_to_game);
    // No entry matches: only the HUD is told.
    removal.research_name = mm_string("drill");
    logic.apply_remove_local_research(removal, logic_to_game);

    ASSERT_EQ(scene.components.local_research.size(), 1u);
    EXPECT_EQ(scene.components.local_research.get(0)->tech_id, research_test_technology);
    // The entry is gone from the scene by now, so these values can be read only because the event
    // carries its own copy of them.
    const auto& pump = static_cast<const c_event_logic_to_game_set_active_research&>(*shown[0]);
    ASSERT_TRUE(pump.research.has_value());
    EXPECT_STREQ(pump.research->component_name.c_str(), "pump");
    EXPECT_EQ(pump.research->ticks, 3u);

    const auto events = take_events();
    // One event for each removal, including the one for drill, which matched no entry.
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events)
    {
        ASSERT_EQ(event->get_type(), c_event_logic_to_game_set_active_research::event_kind);
        // An event without a research is how the HUD learns that nothing is being researched.
        EXPECT_FALSE(static_cast<const c_event_logic_to_game_set_active_research&>(*event).research.has_value());
    }
}

TEST_F(research_appliers, a_technology_unlocks_its_visible_block_types_and_its_id_once)
{
    // Starts from an empty list, so the names compared below are just those the unlocks added.
    scene.career.unlocked_components.clear();
    unlock(0, research_test_technology, "");
    unlock(0, research_test_technology, "");

    EXPECT_EQ(unlocked_names(), std::vector<std::string>{"lamp"});
    ASSERT_EQ(scene.career.unlocked_research.size(), 1u);
    EXPECT_EQ(scene.career.unlocked_research.get(0), research_test_technology);
    // The recomputed states: the technology researched, the next one open.
    EXPECT_EQ(technology->state, research_state_researched);
    // Child 2 of the technology is the next technology; it opens because its parent now counts as
    // researched.
    EXPECT_EQ(technology->children.get(2)->state, research_state_available);

    const auto events = take_events();
    // Four events for two unlocks: the repeated one is announced too, although it adds nothing.
    // The first pair is the completion, followed by the refresh.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]->get_type(), c_event_logic_to_game_research_complete::event_kind);
    EXPECT_EQ(static_cast<const c_event_logic_to_game_research_complete&>(*events[0]).tech_id,
              research_test_technology);
    EXPECT_EQ(events[1]->get_type(), c_event_logic_to_game_refresh_research_ui::event_kind);
}

TEST_F(research_appliers, unlocks_that_add_nothing_still_refresh_the_research_view)
{
    scene.career.unlocked_components.clear();
    unlock(1, 0, "lamp");
    unlock(1, 0, "LAMP");  // already there in other letter case
    unlock(0, 99, "");     // no such technology
    unlock(5, 0, "pump");  // no such kind

    // The first spelling stays in the list, since LAMP counts as the same name.
    EXPECT_EQ(unlocked_names(), std::vector<std::string>{"lamp"});
    EXPECT_TRUE(scene.career.unlocked_research.empty());
    const auto events = take_events();
    ASSERT_EQ(events.size(), 4u);
    for (const auto& event : events)
        EXPECT_EQ(event->get_type(), c_event_logic_to_game_refresh_research_ui::event_kind);
}

// The definition's unlocked flag follows the value sent, while the career's list also leaves out
// static and deprecated types.
TEST_F(research_appliers, the_full_list_unlocks_exactly_the_placeable_primaries_it_names)
{
    struct
    {
        const char* name;
        uint32_t flags;
        bool sent;
        bool value;
    } primaries[] = {
        {"alpha", 0, true, true},
        {"static", component_definition::flag_static, true, true},
        {"old", component_definition::flag_deprecated, true, true},
        {"child", component_definition::flag_multibody_child, true, true},
        {"dark", 0, true, false},
        {"unsent", 0, false, false},
        {"omega", 0, true, true},
    };
    component_definition_library& library = scene.components;
    std::vector<component_definition*> made;
    // Each primary is its own variants[0], and its mirrored twin points back at it. The library
    // takes ownership of both, while made keeps plain pointers in the order of the table, so one
    // index serves both.
    for (const auto& primary : primaries)
    {
        auto* definition = new component_definition();
        definition->file_name = mm_string(primary.name);
        definition->flags = primary.flags;
        definition->variants[0] = definition;
        library.definitions.push_back_owned(definition);
        // A mirrored variant under the same name, which the list leaves as it is.
        auto* mirrored = new component_definition();
        mirrored->file_name = definition->file_name;
        mirrored->mirror_flags = 1;
        mirrored->unlocked = 0;
        mirrored->variants[0] = definition;
        library.definitions.push_back_owned(mirrored);
        made.push_back(definition);
    }
    scene.career.unlocked_components.clear();
    // Unlocked beforehand and then left out of the event, so the full list has to take it away
    // again.
    scene.career.unlock_component(mm_string("unsent"));

    c_server_to_client_event_set_inventory event;
    // Sent in another order than the library's, with a name no definition has.
    for (int i = int(std::size(primaries)) - 1; i >= 0; --i)
    {
        // An entry sent as false (dark) and one not sent at all (unsent) are different input, but
        // both must end up locked.
        if (primaries[i].sent)
            event.entries.push_back(named_flag{mm_string(primaries[i].name), primaries[i].value});
    }
    event.entries.push_back(named_flag{mm_string("nothing"), true});
    logic.apply_set_inventory(event);

    // The names come out in the library's order although the event listed them in reverse, and the
    // unknown name is dropped.
    EXPECT_EQ(unlocked_names(), (std::vector<std::string>{"alpha", "child", "omega"}));
    // Here static and old do count as unlocked, although neither is among the names above.
    for (uint32_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->unlocked, primaries[i].value ? 1 : 0) << primaries[i].name;
    EXPECT_EQ(library.definitions.get(1)->unlocked, 0);
    EXPECT_TRUE(take_events().empty());
}

} // namespace
