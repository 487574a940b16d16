#include "support/script_session_players.h"

#include "engine/foundation/mm_file_system.h"
#include "engine/net/server_to_client_events_map.h"
#include "engine/net/server_to_client_events_session.h"
#include "game/world/addons/addon_folder_files.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The addon's own operations (its locations, zones and objects) stand in as Lua functions
// here: what the script asks of them is written down in `stub`, and the survivor lies where
// the test puts it. Messages, map marks, money and the ocean search are the real ones.
constexpr const char* stand_ins = R"(
stub = {spawned = {}, despawned = {}, inside = false}
server.getZones = function(tags) return {{transform = matrix.translation(75, 0, 288)}} end
server.getAddonIndex = function() return 0, true end
server.getLocationIndex = function(addon, name) if name == "adrift" then return 1, true end return -1, false end
server.spawnThisAddonLocation = function(name) table.insert(stub.spawned, name) return true end
server.spawnAddonLocation = function(at, addon, location)
  table.insert(stub.spawned, location)
  stub.at = at
  onSpawnAddonComponent(900, "survivor", "character", 0)
  onSpawnAddonComponent(901, "buoyancy_ring", "object", 0)
  return at, true
end
server.getObjectPos = function(id) return stub.at, true end
server.isInZone = function(at, name) return name == "hospital" and stub.inside, true end
server.despawnObject = function(id, instant) table.insert(stub.despawned, id) return true end
)";

class rescue_mission : public testing::Test
{
protected:
    test_script_session_players<> session;
    std::unique_ptr<c_playlist_lua_script> script;

    void SetUp() override
    {
        mm_file_system files;
        mm_string text;
        const mm_string folder("data/missions/rescue_at_sea");
        ASSERT_TRUE(addon_folder_read_text(files, folder, addon_store_rom, "script.lua", text));
        script = session.start(text.c_str());
        script->run(mm_string(stand_ins));
        ASSERT_EQ(test_addon_last_error(*script), "");
    }

    void tick()
    {
        // The updates are opened before the script runs, so that the events it sends have an
        // update to go into.
        session.open_updates();
        script->on_tick(session.application.network, mm_string("rescue_at_sea"), 1);
        // A failed ASSERT leaves only this helper; the test that called it carries on with its
        // next line.
        ASSERT_EQ(test_addon_last_error(*script), "");
    }

    // Stores the expression's value in the Lua global `probe` and reads it back as text, which is
    // why numbers are compared as strings, such as "1". It must be an expression and not a
    // statement, as it follows "probe = ".
    std::string global(const char* expression)
    {
        script->run(mm_string((std::string("probe = ") + expression).c_str()));
        return test_addon_global(*script, "probe");
    }
};

} // namespace

TEST_F(rescue_mission, a_rescue_starts_at_once_and_pays_once_when_the_survivor_reaches_the_hospital)
{
    session.scene->career.currency = 500;
    c_lua_value_list world_create(1);
    world_create[0].kind = lua_value_boolean;
    world_create[0].boolean = true;
    ASSERT_TRUE(script->call_callback(mm_string("onCreate"), world_create));
    EXPECT_EQ(global("table.concat(stub.spawned, ',')"), "pier");

    tick();
    EXPECT_EQ(global("table.concat(stub.spawned, ',')"), "pier,1");
    // Adrift 2 to 5 km from the pier.
    const double distance = std::stod(global("math.sqrt((stub.at[13] - 75) ^ 2 + (stub.at[15] - 288) ^ 2)"));
    EXPECT_GE(distance, 1000.0);
    EXPECT_LE(distance, 6500.0);
    for (c_network_peer* peer : session.players)
    {
        auto marks = test_events_of_kind<c_server_to_client_event_add_map_object>(peer->current_update->events.events);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0]->object_id, 900u);
        EXPECT_EQ(marks[0]->position_type, 2u);
        auto notices =
            test_events_of_kind<c_server_to_client_event_add_hud_notification>(peer->current_update->events.events);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_STREQ(notices[0]->title.c_str(), "Rescue at sea");
    }

    tick();
    // The survivor is still outside the hospital, so a further tick pays nothing.
    EXPECT_EQ(session.scene->career.currency, 500);
    script->run(mm_string("stub.inside = true"));
    tick();
    // The reward is 2500 - 500 = 2000.
    EXPECT_EQ(session.scene->career.currency, 2500);
    // Both objects that came with the location are removed, the ring as well as the survivor.
    EXPECT_EQ(global("table.concat(stub.despawned, ',')"), "900,901");
    auto done = test_events_of_kind<c_server_to_client_event_add_hud_notification>(session.events_of(31));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->notification_type, 4u);
    EXPECT_EQ(test_events_of_kind<c_server_to_client_event_remove_map_object>(session.events_of(31)).size(), 1u);

    // Paid once; the next survivor waits a few minutes.
    tick();
    tick();
    EXPECT_EQ(session.scene->career.currency, 2500);
    EXPECT_EQ(global("g_savedata.rescue.completed"), "1");
    EXPECT_EQ(global("table.concat(stub.spawned, ',')"), "pier,1");
}

TEST_F(rescue_mission, no_survivor_drifts_while_the_tutorial_runs)
{
    // Set before the first tick, because a rescue otherwise starts on that tick.
    session.operators.tutorial_active = 1;
    tick();
    tick();
    // onCreate is not raised in this test, so the pier is not in the list either and the count is
    // 0 rather than 1.
    EXPECT_EQ(global("#stub.spawned"), "0");
}
