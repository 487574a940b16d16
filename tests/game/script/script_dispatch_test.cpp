/*
 * Raises script callbacks from the game's side and compares, as text, what listening Lua scripts
 * hear of them. A shared table pairs each expected line with a call on the operators or on the
 * script manager. One test runs the table against three scripts, another against a scene without
 * any instances. The remaining tests cover a script whose tick fails, the extra spawn callback for
 * vehicles, and a script that calls itself without end. They all rely on take_heard, which hands
 * over the lines heard since the last call, so start-up lines must be taken before the event under
 * test.
 */
#include "support/listening_scripts.h"

#include "engine/foundation/math/mm_vec_int.h"

#include <functional>

namespace
{

using scripts_dispatch = test_listening_scripts;

// Only the translation is set; the rest stays as the matrix type's constructor leaves it.
mm_mat4_f64 placed_at(double x, double y, double z)
{
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = {x, y, z};
    return transform;
}

// One callback raised on the scripts and what the first script hears of it.
struct dispatch_case
{
    // The callback's name, then each argument as value/type, without the script's own name, which
    // the tests put in front. Integer and float are told apart, so 2.0/float and 2/integer are
    // different results; a matrix shows only its position, as m(x,y,z).
    const char* heard;
    // Takes both objects because some callbacks are raised on the operators and others directly on
    // the manager. A row must use only what it is given, since the table also runs against a
    // second scene.
    std::function<void(c_script_operators&, c_playlist_script_manager&)> raise;
};

const std::vector<dispatch_case>& dispatch_cases()
{
    static const std::vector<dispatch_case> cases = {
        {"onCreate false/boolean", [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_create(false); }},
        {"onCustomCommand ?give  10/string -1/integer true/boolean true/boolean ?give/string /string 10/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // The whole message arrives unchanged, followed by its words split at single spaces.
             // The two spaces in "?give  10" therefore give "?give", an empty string and "10". The
             // peer id 0xFFFF reaches the script as -1.
             o.dispatch_on_custom_command(mm_string("?give  10"), 0xFFFF, true, true);
         }},
        {"onCustomCommand ?kick 3/string 5/integer false/boolean true/boolean ?kick/string 3/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_custom_command(mm_string("?kick 3"), 5, false, true);
         }},
        {"onChatMessage 7/integer Ann/string hi there/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_chat_message(7, mm_string("Ann"), mm_string("hi there"));
         }},
        {"onPlayerJoin 76561198000000001/integer Ann/string 3/integer true/boolean false/boolean",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // This id is larger than 2^53, beyond which a double no longer holds every integer,
             // so it has to reach Lua as an integer.
             o.dispatch_on_player_join(76561198000000001ull, mm_string("Ann"), 3, true, false);
         }},
        {"onPlayerLeave 9007199254740993/integer Bo/string 65535/integer false/boolean true/boolean",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; passed
             // as a float it would arrive as 9007199254740992. The peer id 0xFFFF stays 65535
             // here, whereas the custom command turns it into -1.
             o.dispatch_on_player_leave(9007199254740993ull, mm_string("Bo"), 0xFFFF, false, true);
         }},
        {"onPlayerDie 12/integer Cy/string 4/integer false/boolean false/boolean",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_player_die(12, mm_string("Cy"), 4, false, false);
         }},
        {"onPlayerRespawn 4/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_player_respawn(4); }},
        {"onToggleMap 4/integer true/boolean",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_toggle_map(4, true); }},
        {"onPlayerSit 4/integer 77/integer Pilot/string",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_player_sit(4, 77, mm_string("Pilot")); }},
        {"onPlayerUnsit 4/integer 77/integer Pilot/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_player_unsit(4, 77, mm_string("Pilot"));
         }},
        {"onCharacterSit 31/integer 77/integer Seat/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_character_sit(31, 77, mm_string("Seat"));
         }},
        {"onCharacterUnsit 31/integer 77/integer /string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // An empty seat name arrives as an empty string and not as nil.
             o.dispatch_on_character_unsit(31, 77, mm_string());
         }},
        {"onCreatureSit 32/integer 4294967295/integer Seat/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // The largest 32-bit id stays 4294967295; it does not become -1 as 0xFFFF does in
             // some other callbacks.
             o.dispatch_on_creature_sit(32, 0xFFFFFFFFu, mm_string("Seat"));
         }},
        {"onCreatureUnsit 32/integer 77/integer Seat/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_creature_unsit(32, 77, mm_string("Seat"));
         }},
        {"onCharacterPickup 31/integer 33/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_character_pickup(31, 33); }},
        {"onEquipmentPickup 31/integer 40/integer 15/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_equipment_pickup(31, 40, 15); }},
        {"onEquipmentDrop 31/integer 40/integer 15/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_equipment_drop(31, 40, 15); }},
        {"onCreaturePickup 31/integer 33/integer 2/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_creature_pickup(31, 33, 2); }},
        {"onVehicleSpawn 12/integer -1/integer 1.5/float 2.0/float -3.0/float 40.0/float",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // The peer id 0xFFFF becomes -1, and the whole number 40 arrives as the float 40.0.
             o.dispatch_on_vehicle_spawn(12, 0xFFFF, {1.5, 2.0, -3.0}, 40);
         }},
        {"onVehicleTeleport 12/integer 6/integer 1.5/float 2.0/float -3.0/float",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_vehicle_teleport(12, 6, {1.5, 2.0, -3.0});
         }},
        {"onVehicleDespawn 12/integer -1/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_vehicle_despawn(12, 0xFFFF); }},
        {"onVehicleLoad 12/integer", [](c_script_operators&, c_playlist_script_manager& m) { m.dispatch_on_vehicle_load(12); }},
        {"onVehicleUnload 12/integer",
         [](c_script_operators&, c_playlist_script_manager& m) { m.dispatch_on_vehicle_unload(12); }},
        {"onObjectLoad 40/integer", [](c_script_operators&, c_playlist_script_manager& m) { m.dispatch_on_object_load(40); }},
        {"onObjectUnload 40/integer",
         [](c_script_operators&, c_playlist_script_manager& m) { m.dispatch_on_object_unload(40); }},
        {"onButtonPress 12/integer -1/integer Horn/string true/boolean",
         [](c_script_operators& o, c_playlist_script_manager&) {
             o.dispatch_on_button_press(12, 0xFFFF, mm_string("Horn"), true);
         }},
        {"onTsunami m(10.0,0.0,20.0) 0.5/float",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_tsunami(placed_at(10, 0, 20), 0.5f); }},
        {"onWhirlpool m(10.0,0.0,20.0) 0.5/float",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_whirlpool(placed_at(10, 0, 20), 0.5f); }},
        {"onMeteor m(10.0,0.0,20.0) 2.0/float",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_meteor(placed_at(10, 0, 20), 2.0f); }},
        {"onTornado m(10.0,0.0,20.0)",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_tornado(placed_at(10, 0, 20)); }},
        {"onVolcano m(10.0,0.0,20.0)",
         [](c_script_operators& o, c_playlist_script_manager&) { o.dispatch_on_volcano(placed_at(10, 0, 20)); }},
        {"onFireExtinguished 1.0/float 2.0/float 3.0/float",
         [](c_script_operators&, c_playlist_script_manager& m) { m.dispatch_on_fire_extinguished(1, 2, 3); }},
        // The game's events (the operators of the world's side).
        {"onVehicleDamaged 12/integer 5.0/float 1.0/float -2.0/float 3.0/float 1/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.on_vehicle_damaged(12, 5, {1, -2, 3}, 1); }},
        {"onVehicleDamaged 12/integer -4.0/float 0.0/float 0.0/float 0.0/float 0/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.on_vehicle_damaged(12, -4, {0, 0, 0}, 0); }},
        {"onSpawnAddonComponent 40/integer Crate/string object/string 2/integer",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // The component's kind is heard as a word: 1 is "object", while 9 in the next row has
             // no word and gives an empty string. Kind 3, a vehicle, does more than this and has a
             // test of its own below.
             o.on_spawn_addon_component(40, mm_string("Crate"), 1, 2);
         }},
        {"onSpawnAddonComponent 0/integer Old/string /string 0/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.on_spawn_addon_component(0, mm_string("Old"), 9, 0); }},
        {"httpReply 8080/integer /status?a=1/string ok/string",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // The first argument names the Lua function to call and is not passed on. The script
             // hears port, request and reply, although the operator takes the reply before the
             // port.
             o.on_http_reply(mm_string("httpReply"), mm_string("ok"), 8080, mm_string("/status?a=1"));
         }},
        {"onForestFireSpawned 3000000000/integer 1.0/float 2.0/float 3.0/float",
         [](c_script_operators& o, c_playlist_script_manager&) {
             // The id is handed over as a signed number but heard as unsigned: 3000000000 is
             // -1294967296 in an int32_t, and the script still gets 3000000000. The leading 0 is
             // not heard at all. The oil spill rows below keep their sign, so -1 arrives there as
             // -1.
             o.on_forest_fire_spawned(0, {1, 2, 3}, int32_t(uint32_t(3000000000u)));
         }},
        {"onForestFireExtinguished 7/integer 1.0/float 2.0/float 3.0/float",
         [](c_script_operators& o, c_playlist_script_manager&) { o.on_forest_fire_extinguished(0, {1, 2, 3}, 7); }},
        {"onOilSpill -3.0/float 4.0/float 0.5/float 2.5/float -1/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.on_oil_spill(-3, 4, 0.5f, 2.5f, -1); }},
        {"onOilSpill 0.0/float 0.0/float 1.0/float 1.0/float 12/integer",
         [](c_script_operators& o, c_playlist_script_manager&) { o.on_oil_spill(0, 0, 1.0f, 1.0f, 12); }},
    };
    return cases;
}

} // namespace

TEST_F(scripts_dispatch, every_callback_reaches_every_script_in_list_order_with_its_arguments)
{
    add_addon("a", listener("A"));
    add_addon("b", listener("B"));
    add_addon("c", listener("C"));
    start_scripts();
    // Starting the scripts already raises onCreate with true on each of them. Taking these lines
    // here keeps them out of the first row's result.
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onCreate true/boolean", "B onCreate true/boolean",
                                                      "C onCreate true/boolean"}));

    for (const dispatch_case& row : dispatch_cases())
    {
        row.raise(operators, scene->playlist_scripts);
        const std::string heard_line = row.heard;
        // Compared after each row, so a missing, doubled or misplaced call shows up at the row
        // that made it.
        EXPECT_EQ(take_heard(), (std::vector<std::string>{"A " + heard_line, "B " + heard_line, "C " + heard_line}))
            << row.heard;
    }
}

TEST_F(scripts_dispatch, a_damage_of_nothing_raises_nothing_and_without_instances_no_dispatch_reaches_a_script)
{
    add_addon("a", listener("A"));
    start_scripts();
    take_heard();
    // Only a damage of exactly 0 is silent. The table's -4 is heard, so a negative amount counts
    // as an event.
    operators.on_vehicle_damaged(12, 0, {1, 2, 3}, 0);
    EXPECT_TRUE(take_heard().empty());

    // The addon is loaded, but no instance runs it: as on a peer that does not host.
    std::unique_ptr<c_scene> bare = std::make_unique<c_scene>();
    c_script_operators bare_operators;
    // The operators reach the scripts through this scene pointer. The fixture's scene still has
    // its listening script, so any line heard from here on would mean that a call went to the
    // wrong scene.
    bare_operators.scene = bare.get();
    for (const dispatch_case& row : dispatch_cases())
        row.raise(bare_operators, bare->playlist_scripts);
    // A tick over an empty list of instances has to pass quietly as well.
    bare->playlist_scripts.tick(platform, session, bare_operators);
    EXPECT_TRUE(take_heard().empty());
}

TEST_F(scripts_dispatch, a_script_whose_tick_failed_still_hears_the_chat)
{
    add_addon("a", listener("A"));
    // The second argument is extra Lua for the listener; here it gives B a tick that always fails.
    add_addon("b", listener("B", "function onTick() error('broken') end\n"));
    add_addon("c", listener("C"));
    start_scripts();
    tick();
    // Index 1 is B, the second addon added.
    EXPECT_EQ(scene->playlist_scripts.instances.get(1)->host.state, int32_t(playlist_script_tick_failed));
    // Drops what start-up and the tick left behind, so that only the chat is compared.
    take_heard();
    operators.dispatch_on_chat_message(2, mm_string("Ann"), mm_string("hello"));
    // The failed tick does not bar B from other callbacks, and B keeps its place between A and C.
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onChatMessage 2/integer Ann/string hello/string",
                                                      "B onChatMessage 2/integer Ann/string hello/string",
                                                      "C onChatMessage 2/integer Ann/string hello/string"}));
}

TEST_F(scripts_dispatch, a_vehicle_component_is_announced_as_a_spawn_before_its_component)
{
    add_addon("a", listener("A"));
    start_scripts();
    // The position given here is the one onVehicleSpawn must report, since the component event
    // itself carries none.
    c_vehicle_spawn_record* record = scene->vehicle_spawns.add(placed_at(100.0, 5.0, -20.0));
    ASSERT_NE(record, nullptr);
    take_heard();
    // For kind 3 the id is looked up among the world's vehicles. When it is found, onVehicleSpawn
    // comes first, with the record's position, peer -1 and a last argument of 0.0, as the
    // component event supplies neither of those two.
    operators.on_spawn_addon_component(record->id, mm_string("Boat"), 3, 1);
    const std::string id = std::to_string(record->id);
    EXPECT_EQ(take_heard(),
              (std::vector<std::string>{"A onVehicleSpawn " + id + "/integer -1/integer 100.0/float 5.0/float -20.0/float 0.0/float",
                                        "A onSpawnAddonComponent " + id + "/integer Boat/string vehicle/string 1/integer"}));
    // A vehicle the world does not list is only a component.
    operators.on_spawn_addon_component(record->id + 100, mm_string("Ghost"), 3, 1);
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onSpawnAddonComponent " + std::to_string(record->id + 100) +
                                                      "/integer Ghost/string vehicle/string 1/integer"}));
}

TEST_F(scripts_dispatch, a_script_raising_its_own_callback_without_end_is_stopped_by_lua_and_the_others_run_on)
{
    // server.command raises onCustomCommand on the scripts again, so A enters its own handler once
    // more before the first call has returned. This handler replaces the recording one, so A's
    // calls leave no lines.
    add_addon("a", listener("A", "function onCustomCommand(m) depth = (depth or 0) + 1 server.command(m) end\n"));
    add_addon("b", listener("B"));
    start_scripts();
    take_heard();
    operators.dispatch_on_custom_command(mm_string("?again"), 1, true, true);
    const c_playlist_lua_script& a = scene->playlist_scripts.instances.get(0)->host;
    // Lua limits how deeply calls may nest and raises an error at that point. The error marks A as
    // failed, but the dispatch goes on to B.
    EXPECT_EQ(a.state, int32_t(playlist_script_callback_failed));
    ASSERT_FALSE(a.error_log.empty());
    const std::vector<std::string> lines = take_heard();
    ASSERT_FALSE(lines.empty());
    // B heard the player's command, and each nested one that A raised before Lua stopped it.
    EXPECT_EQ(lines.back(), "B onCustomCommand ?again/string 1/integer true/boolean true/boolean ?again/string");
    // The exact depth depends on Lua's own limit, so the test asks only for clearly more than a
    // single call.
    EXPECT_GT(lines.size(), 10u);
}
