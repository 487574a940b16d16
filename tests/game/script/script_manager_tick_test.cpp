/*
 * Checks when and in which order world events reach the Lua handlers. Spawns, loads and teleports
 * are queued in the manager's deferred_callbacks; the next tick delivers the queue to the scripts
 * and then calls onTick. Forest fires take another path: the addon list's own tick compares the
 * world's fire records with tracked_fires and reports the changes. Each test drops the start-up
 * lines with take_heard before it compares whole lists of lines, so an extra or misplaced call
 * fails too.
 */
#include "support/listening_scripts.h"

#include "game/world/trees/forest_fire_record.h"

namespace
{

using script_manager_tick = test_listening_scripts;

// The script counts its ticks itself because the value passed to onTick is 1 in both ticks of the
// test. Only id 100 queues another spawn, so the chain ends at 101 and the drain can finish.
const char* const spawning_on_first_tick = "ticks = 0\n"
                                           "function onTick(t)\n"
                                           "  ticks = ticks + 1\n"
                                           "  server.note('A onTick ' .. t)\n"
                                           "  if ticks == 1 then server.queue_spawn(100) end\n"
                                           "end\n"
                                           "function onVehicleSpawn(id)\n"
                                           "  server.note('A onVehicleSpawn ' .. id)\n"
                                           "  if id == 100 then server.queue_spawn(101) end\n"
                                           "end\n";

std::string spawn_heard(const char* script, uint32_t id)
{
    return std::string(script) + " onVehicleSpawn " + std::to_string(id) +
           "/integer -1/integer 0.0/float 0.0/float 0.0/float 0.0/float";
}

forest_fire_record fire(uint64_t id, uint32_t burning)
{
    forest_fire_record record;
    record.objective_id = id;
    record.burning_tree_count = burning;
    // The callbacks report the middle of this box: (10 + 30) / 2 = 20, (0 + 8) / 2 = 4 and (-40 -
    // 20) / 2 = -30.
    record.box_min = {10.0, 0.0, -40.0};
    record.box_max = {30.0, 8.0, -20.0};
    return record;
}

} // namespace

TEST_F(script_manager_tick, a_spawn_queued_during_a_tick_reaches_every_script_at_the_start_of_the_next)
{
    add_addon("a", listener("A", spawning_on_first_tick));
    add_addon("b", listener("B"));
    add_addon("c", listener("C"));
    start_scripts();
    take_heard();

    tick();
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onTick 1", "B onTick 1/integer", "C onTick 1/integer"}));
    // One entry stands for the spawn, however many scripts will hear it.
    EXPECT_EQ(scene->playlist_scripts.deferred_callbacks.size(), 1u);

    // The handler's own spawn is delivered in the same drain, before the scripts' ticks.
    tick();
    // Spawn 101 goes behind the entry being delivered, so B and C still hear 100 before any script
    // hears 101.
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onVehicleSpawn 100", spawn_heard("B", 100), spawn_heard("C", 100),
                                                      "A onVehicleSpawn 101", spawn_heard("B", 101), spawn_heard("C", 101),
                                                      "A onTick 1", "B onTick 1/integer", "C onTick 1/integer"}));
    EXPECT_TRUE(scene->playlist_scripts.deferred_callbacks.empty());
}

TEST_F(script_manager_tick, each_deferred_kind_reaches_its_callback_in_queue_order)
{
    add_addon("b", listener("B"));
    start_scripts();
    take_heard();
    c_playlist_script_manager& manager = scene->playlist_scripts;
    using kinds = c_playlist_script_manager::deferred_callback;
    // The kinds are mixed, so a delivery grouped by kind or sorted by id would fail.
    manager.queue_callback(kinds::object_unload, 6);
    manager.queue_callback(kinds::vehicle_load, 1);
    manager.queue_vehicle_teleport(3, 7, 1.0, 2.0, 3.0);
    manager.queue_callback(kinds::vehicle_unload, 2);
    manager.queue_callback(kinds::object_load, 5);
    // The peer value 0xFFFF reaches the script as -1.
    manager.queue_vehicle_spawn(4, 0xFFFF, 0.5, 0.0, 0.0);
    tick();
    EXPECT_EQ(take_heard(),
              (std::vector<std::string>{"B onObjectUnload 6/integer", "B onVehicleLoad 1/integer",
                                        "B onVehicleTeleport 3/integer 7/integer 1.0/float 2.0/float 3.0/float",
                                        "B onVehicleUnload 2/integer", "B onObjectLoad 5/integer",
                                        "B onVehicleSpawn 4/integer -1/integer 0.5/float 0.0/float 0.0/float 0.0/float",
                                        "B onTick 1/integer"}));
}

TEST_F(script_manager_tick, the_addon_list_reports_a_forest_fire_once_it_spreads_and_again_when_it_is_out)
{
    add_addon("a", listener("A"));
    start_scripts();
    take_heard();
    forest_fire_list& fires = scene->trees.forest_fires;
    mm_queue_owned<tracked_fire>& reported = scene->addon_library.mission_globals.tracked_fires;
    // Ticks the addon list alone, so no onTick lines appear among the lines heard.
    const auto list_tick = [&] { scene->addon_library.tick(nullptr, fires, operators); };

    fires.records.push_back(fire(4, 5));
    list_tick();
    EXPECT_TRUE(take_heard().empty());

    // Five burning trees were not enough, six are. The second list tick finds the fire already
    // tracked and stays silent, which leaves a single line.
    fires.records.get(0).burning_tree_count = 6;
    list_tick();
    list_tick();
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onForestFireSpawned 4/integer 20.0/float 4.0/float -30.0/float"}));
    ASSERT_EQ(reported.size(), 1u);

    // A reported fire the world no longer lists stays reported.
    fires.records.clear();
    list_tick();
    EXPECT_TRUE(take_heard().empty());
    EXPECT_EQ(reported.size(), 1u);

    // The tracked fire is matched by its id 4. It takes a record with no burning trees, not a
    // missing record, to report the end and drop the entry.
    fires.records.push_back(fire(4, 0));
    list_tick();
    EXPECT_EQ(take_heard(),
              (std::vector<std::string>{"A onForestFireExtinguished 4/integer 20.0/float 4.0/float -30.0/float"}));
    EXPECT_TRUE(reported.empty());
}
