/*
 * Drives the vehicle component functions of the scripts' server table from Lua chunks and checks
 * what reaches the queue, the seat, the ropes and both players. Component writes take two steps:
 * the Lua call puts an entry in playlist_scripts.component_actions, and a later
 * process_component_actions call applies it and sends the events. Tests therefore run Lua first,
 * look at the queue, then step it with process_counting and compare events per player. Getters,
 * seat controls and ropes skip that queue, so their results are checked straight after the call.
 * The fixture's single loaded vehicle and the session are shared state, and some tests clear the
 * queue by hand to keep one check from leaking into the next.
 */
#include "support/script_vehicle_world.h"

#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace script_test_vehicle;

// Gives each test one vehicle that is already loaded, since looking up a component needs the live
// body group and not just a spawn record.
class vehicle_component_script_api : public script_vehicle_world
{
protected:
    // The base set-up has to come first, because spawning uses the scene it prepares. A fatal
    // assertion in here makes gtest skip the test body, so tests may use entry without checking it
    // again.
    void SetUp() override
    {
        script_vehicle_world::SetUp();
        id = spawn_test_vehicle({0.0, 20.0, 0.0});
        entry = until_spawned(id);
        ASSERT_NE(entry, nullptr);
        id_text = std::to_string(id);
    }

    // Finds the component by its voxel in the loaded group and casts it to the wanted class. The
    // result is null both for a voxel without a component and for one holding another kind, so
    // callers assert on it before use.
    template <class component_t>
    component_t* block(const mm_vec3_s32& voxel)
    {
        return dynamic_cast<component_t*>(entry->group->find_component_at_voxel(voxel.x, voxel.y, voxel.z));
    }

    // One manager tick's component step with both players' updates open; the events it sent
    // of type T, per player.
    template <class T>
    std::vector<size_t> process_counting()
    {
        // The lists returned by sent hold events from earlier steps too, so the counts are taken
        // before and after and subtracted. With 3 tank events already sent and 4 afterwards, the
        // step is reported as 1.
        const size_t before_loopback = sent<T>(session.loopback).size();
        const size_t before_remote = sent<T>(session.remote).size();
        // The updates must be open while the actions are processed and closed again before the
        // second count, which keeps each step's events apart from the next.
        open_updates();
        scene->playlist_scripts.process_component_actions(&session.host_api, operators);
        close_updates();
        return {sent<T>(session.loopback).size() - before_loopback, sent<T>(session.remote).size() - before_remote};
    }

    uint32_t id = 0;
    // The id as decimal text, ready to be pasted into the Lua chunks.
    std::string id_text;
    // Points at the loaded vehicle's entry. It is good only while that vehicle stays loaded; a
    // test that unloads it has to look the entry up again.
    c_vehicle_local_container_entry* entry = nullptr;
};

// Counts are in the order of process_counting: loopback player, then remote. The braces pick the
// list constructor, so this is two elements of 1 and not one element with the value 1.
const std::vector<size_t> to_both_players{1, 1};
const std::vector<size_t> to_nobody{0, 0};

} // namespace

TEST_F(vehicle_component_script_api, getters_find_the_first_of_a_name_or_the_voxel_and_need_a_loaded_vehicle)
{
    // A spawn record alone, with no update run afterwards, so this vehicle stays unloaded for the
    // whole test.
    const uint32_t parked_id = scene->vehicle_spawns.add(mm_mat4_f64{})->id;
    // The helper row folds a getter's two results into one text: the success flag, then the x of
    // the voxel found or nil. A component at x 8 reads as "true @8.0". Comparing x shows which of
    // several components was picked.
    const std::string chunk =
        "local function row(d, ok) return tostring(ok) .. ' ' .. (d and ('@' .. d.pos.x) or 'nil') end\n"
        "start_name = server.getVehicleButton(" + id_text + ", 'Start').name\n"
        "first_start = row(server.getVehicleButton(" + id_text + ", 'Start'))\n"
        "lower_start = row(server.getVehicleButton(" + id_text + ", 'start'))\n"
        "second_start = row(server.getVehicleButton(" + id_text + ", 8, 0, 0))\n"
        "tank = row(server.getVehicleTank(" + id_text + ", 'Fuel'))\n"
        "parked_tank = row(server.getVehicleTank(" + std::to_string(parked_id) + ", 'Fuel'))\n"
        "hook = row(server.getVehicleRopeHook(" + id_text + ", 'Hook B'))\n"
        "seat = row(server.getVehicleSeat(" + id_text + ", 56, 0, 0))\n"
        "no_seat = row(server.getVehicleSeat(" + id_text + ", 0, 0, 0))\n"
        "local keypad = server.getVehicleButton(" + id_text + ", 'Code')\n"
        "keypad_values = tostring(keypad.value) .. ' ' .. tostring(keypad.value2)\n";
    ASSERT_TRUE(lua(chunk)) << test_addon_last_error(*script);
    // Two buttons carry the name Start, at x 0 and x 8. The name gives the first one, and the
    // second can be reached only by its voxel. Names are compared with their case, so 'start'
    // finds nothing.
    EXPECT_EQ(global("first_start"), "true @0.0");
    EXPECT_EQ(global("lower_start"), "false nil");
    EXPECT_EQ(global("second_start"), "true @8.0");
    EXPECT_EQ(global("tank"), "true @24.0");
    EXPECT_EQ(global("parked_tank"), "false nil");
    EXPECT_EQ(global("hook"), "true @72.0");
    EXPECT_EQ(global("seat"), "true @56.0");
    // Voxel 0, 0, 0 does hold a component, a button. The seat getter still fails there, as the
    // kind must match as well as the place.
    EXPECT_EQ(global("no_seat"), "false nil");
    EXPECT_EQ(global("keypad_values"), "0.0 0.0");
    EXPECT_EQ(global("start_name"), "Start");
}

// Sets the button's state directly and then counts processing steps, because the moment of the
// release depends on steps and not on time.
TEST_F(vehicle_component_script_api, a_press_on_a_pressed_button_sends_nothing_and_its_release_goes_six_ticks_later)
{
    auto* start = block<c_scene_vehicle_component_button>(start_a_at);
    ASSERT_NE(start, nullptr);
    // Marks the button as already held down, so the press itself changes nothing and only the
    // later release is worth an event.
    start->input_from_world = true;
    ASSERT_TRUE(lua("server.pressVehicleButton(" + id_text + ", 'Start')\n"
                    "server.pressVehicleButton(" + id_text + ", 'start')"));
    // The second call names no button, since case counts, and adds no entry. Presses are not
    // merged with each other, so a match would have left two entries here.
    ASSERT_EQ(scene->playlist_scripts.component_actions.size(), 1u);

    using use_button = c_server_to_client_event_use_vehicle_button;
    // The step that applies the press is the first of seven. The loop below covers five more quiet
    // ones, and the step after it, six after the press, sends the release and empties the queue.
    EXPECT_EQ(process_counting<use_button>(), to_nobody);
    for (int tick = 1; tick < 6; ++tick)
        EXPECT_EQ(process_counting<use_button>(), to_nobody) << tick;
    EXPECT_EQ(process_counting<use_button>(), to_both_players);
    EXPECT_TRUE(scene->playlist_scripts.component_actions.empty());
    // Checked before back is called, which is undefined on an empty vector.
    ASSERT_FALSE(sent<use_button>(session.remote).empty());
    const use_button* release = sent<use_button>(session.remote).back();
    EXPECT_FALSE(release->input_value);
    EXPECT_EQ(release->vehicle_id, id);
    EXPECT_EQ(release->voxel_position.x, start_a_at.x);

    // A released button is pressed at once, and released again later.
    start->input_from_world = false;
    ASSERT_TRUE(lua("server.pressVehicleButton(" + id_text + ", 'Start')"));
    ASSERT_EQ(process_counting<use_button>(), to_both_players);
    EXPECT_TRUE(sent<use_button>(session.loopback).back()->input_value);
}

// Takes the component kinds one after another and compares the value given in Lua with the value
// in the event, which can differ by scale or rounding.
TEST_F(vehicle_component_script_api, each_write_sends_its_event_once_when_applied)
{
    auto* keypad = block<c_scene_vehicle_component_button>(keypad_at);
    ASSERT_NE(keypad, nullptr);
    // The keypad's first value decides whether a write is a change, so it is set to the same 5
    // that the first write brings.
    keypad->value_1 = 5.0f;
    using keypad_event = c_server_to_client_event_set_vehicle_button_float_input;
    // The keypad shows 5: a write of 5 sends nothing even with a new second value.
    ASSERT_TRUE(lua("server.setVehicleKeypad(" + id_text + ", 16, 0, 0, 5, 9)"));
    EXPECT_EQ(process_counting<keypad_event>(), to_nobody);
    ASSERT_TRUE(lua("server.setVehicleKeypad(" + id_text + ", 'Code', 6, 9)"));
    // Both values go out as separate events, hence two for each player. The parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    ASSERT_EQ(process_counting<keypad_event>(), (std::vector<size_t>{2, 2}));
    const auto keypad_events = sent<keypad_event>(session.remote);
    EXPECT_EQ(keypad_events[0]->value, 6.0f);
    EXPECT_EQ(keypad_events[0]->value_index, 0u);
    EXPECT_EQ(keypad_events[1]->value, 9.0f);
    EXPECT_EQ(keypad_events[1]->value_index, 1u);

    using tank_event = c_server_to_client_event_set_vehicle_tank_level;
    // Scripts count tank contents in units ten times smaller than the event does: 100 in Lua
    // arrives as 10. The last argument goes through unchanged as the fluid type.
    ASSERT_TRUE(lua("server.setVehicleTank(" + id_text + ", 'Fuel', 100, 1)"));
    ASSERT_EQ(process_counting<tank_event>(), to_both_players);
    EXPECT_EQ(sent<tank_event>(session.remote).back()->amount, 10.0f);
    EXPECT_EQ(sent<tank_event>(session.remote).back()->fluid_type, 1u);

    using hopper_event = c_server_to_client_event_set_vehicle_hopper_level;
    // Hopper amounts are whole numbers and the fraction is dropped, not rounded: 2.9 becomes 2.
    // The gun's ammunition below follows the same rule, 7.8 becoming 7.
    ASSERT_TRUE(lua("server.setVehicleHopper(" + id_text + ", 40, 0, 0, 2.9, 3)"));
    ASSERT_EQ(process_counting<hopper_event>(), to_both_players);
    EXPECT_EQ(sent<hopper_event>(session.remote).back()->amount, 2.0f);
    EXPECT_EQ(sent<hopper_event>(session.remote).back()->ore_type, 3u);

    using battery_event = c_server_to_client_event_set_vehicle_battery_level;
    using gun_event = c_server_to_client_event_set_vehicle_gun;
    ASSERT_TRUE(lua("server.setVehicleBattery(" + id_text + ", 'Power', 0.25)\n"
                    "server.setVehicleWeapon(" + id_text + ", 'Gun', 7.8)"));
    // Stepped by hand, as process_counting counts a single event type and this one step has to
    // send two different ones.
    open_updates();
    scene->playlist_scripts.process_component_actions(&session.host_api, operators);
    close_updates();
    EXPECT_EQ(sent<battery_event>(session.loopback).back()->charge, 0.25f);
    EXPECT_EQ(sent<gun_event>(session.loopback).back()->ammo_count, 7u);
}

// A loop over writes of values leaves each component's last, one event a player, and a write
// after the last was applied is sent again.
TEST_F(vehicle_component_script_api, a_looping_write_keeps_its_last_value_and_sends_one_event_a_player)
{
    using tank_event = c_server_to_client_event_set_vehicle_tank_level;
    using battery_event = c_server_to_client_event_set_vehicle_battery_level;
    // 10000 writes go to two components. A new value replaces the waiting one for the same
    // component and setting, so two entries remain: tank 5000 and battery 5000 / 5000 = 1.
    ASSERT_TRUE(lua("for i = 1, 5000 do server.setVehicleTank(" + id_text + ", 'Fuel', i, 1)\n"
                    "server.setVehicleBattery(" + id_text + ", 'Power', i / 5000) end"));
    EXPECT_EQ(scene->playlist_scripts.component_actions.size(), 2u);
    // The step below counts only tank events but applies the battery entry as well, so the battery
    // count has to be taken before it.
    const size_t batteries_before = sent<battery_event>(session.remote).size();
    ASSERT_EQ(process_counting<tank_event>(), to_both_players);
    // The last loop value, 5000, divided by ten.
    EXPECT_EQ(sent<tank_event>(session.remote).back()->amount, 500.0f);
    ASSERT_EQ(sent<battery_event>(session.remote).size(), batteries_before + 1);
    EXPECT_EQ(sent<battery_event>(session.remote).back()->charge, 1.0f);

    // The earlier tank write has been applied by now, so this one must not be swallowed as a
    // repeat: 30 gives an amount of 3 with the new fluid type.
    ASSERT_TRUE(lua("server.setVehicleTank(" + id_text + ", 'Fuel', 30, 2)"));
    ASSERT_EQ(process_counting<tank_event>(), to_both_players);
    EXPECT_EQ(sent<tank_event>(session.remote).back()->amount, 3.0f);
    EXPECT_EQ(sent<tank_event>(session.remote).back()->fluid_type, 2u);
    // Emptied so that the size checked next counts only the two calls that follow.
    scene->playlist_scripts.component_actions.clear();

    // A press and a keypad write to one button are two settings: both are kept.
    ASSERT_TRUE(lua("server.pressVehicleButton(" + id_text + ", 'Code')\n"
                    "server.setVehicleKeypad(" + id_text + ", 16, 0, 0, 6, 9)"));
    EXPECT_EQ(scene->playlist_scripts.component_actions.size(), 2u);
    scene->playlist_scripts.component_actions.clear();
}

// Covers entries that can never be applied: they wait a fixed number of steps for their target and
// are then dropped, and the queue stops growing at component_action_limit.
TEST_F(vehicle_component_script_api, queued_writes_to_nothing_age_out_and_the_queue_is_bounded)
{
    // A voxel write is queued without looking for its target, so the unknown id 4242 takes an
    // entry. A name has to be found at the time of the call, so the unknown tank name leaves none.
    ASSERT_TRUE(lua("server.setVehicleTank(4242, 1, 2, 3, 50, 0)\n"
                    "server.setVehicleTank(" + id_text + ", 'No such tank', 50, 0)"));
    ASSERT_EQ(scene->playlist_scripts.component_actions.size(), 1u);
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_EQ(process_counting<c_server_to_client_event_set_vehicle_tank_level>(), to_nobody);
    EXPECT_EQ(scene->playlist_scripts.component_actions.size(), 1u);
    // Six steps have passed with the entry still waiting; this seventh one gives it up without
    // having sent anything.
    process_counting<c_server_to_client_event_set_vehicle_tank_level>();
    EXPECT_TRUE(scene->playlist_scripts.component_actions.empty());

    // Presses of the same button each take an entry, unlike writes of values, so one more than the
    // limit is enough to show that the last is refused.
    for (uint32_t i = 0; i < c_playlist_script_manager::component_action_limit + 1; ++i)
        operators.press_vehicle_button_at_voxel(id, start_a_at);
    EXPECT_EQ(scene->playlist_scripts.component_actions.size(), c_playlist_script_manager::component_action_limit);
    scene->playlist_scripts.component_actions.clear();
}

// Seat controls are written to script_input during the Lua call itself, so no processing step is
// needed before reading them.
TEST_F(vehicle_component_script_api, a_seat_takes_a_script_s_controls_within_their_range)
{
    auto* seat = block<c_scene_vehicle_component_seat>(seat_at);
    ASSERT_NE(seat, nullptr);
    // Leftovers in fields the script call has no argument for. The call replaces the whole input,
    // so both must read zero afterwards.
    seat->script_input.other_values[2] = 4.0f;
    seat->script_input.override_flag = 1;
    ASSERT_TRUE(lua("server.setVehicleSeat(" + id_text + ", 'Pilot', 3, -7, 0.5, -0.25, true, false, 1, nil, "
                    "false, true, true)"));
    // Axes are clamped to the range from -1 to 1: 3 becomes 1 and -7 becomes -1, while 0.5 and
    // -0.25 pass through.
    EXPECT_EQ(seat->script_input.axis_ws, 1.0f);
    EXPECT_EQ(seat->script_input.axis_ad, -1.0f);
    EXPECT_EQ(seat->script_input.axis_up, 0.5f);
    EXPECT_EQ(seat->script_input.axis_right, -0.25f);
    EXPECT_EQ(seat->script_input.other_values[2], 0.0f);
    EXPECT_EQ(seat->script_input.override_flag, 0);
    // Hotkeys follow Lua's idea of truth: the number 1 counts as true and nil as false.
    const bool hotkeys[6] = {true, false, true, false, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(seat->script_input.hotkeys[i], hotkeys[i]) << i;
    EXPECT_TRUE(seat->script_input.trigger);

    // The seat drives its inputs from them while no player sits in it.
    seat->update_controls();
    // The order differs between the two structures: axis_inputs[0] takes axis_ad and
    // axis_inputs[1] takes axis_ws.
    EXPECT_EQ(seat->axis_inputs[0], -1.0f);
    EXPECT_EQ(seat->axis_inputs[1], 1.0f);
    EXPECT_EQ(seat->hotkey_pressed[2], 1);
    seat->seated_peer_id = 3;
    // Set to a value the script input would overwrite with 1. It staying 0 shows that the script's
    // controls are left out while a peer is seated.
    seat->axis_inputs[1] = 0.0f;
    seat->update_controls();
    EXPECT_EQ(seat->axis_inputs[1], 0.0f);
    seat->seated_peer_id = c_scene_vehicle_component_seat::no_peer_id;

    // By voxel, and nothing for a voxel without a seat.
    ASSERT_TRUE(lua("server.setVehicleSeat(" + id_text + ", 56, 0, 0, 0, 0, 0, 0, false, false, false, false, "
                    "false, false, false)\n"
                    "server.setVehicleSeat(" + id_text + ", 0, 0, 0, 1, 1, 1, 1, true, true, true, true, true, "
                    "true, true)"));
    // The second call came last and carried ones, so zeros here prove that it did not reach this
    // seat.
    EXPECT_EQ(seat->script_input.axis_ws, 0.0f);
    EXPECT_FALSE(seat->script_input.trigger);
}

// Goes through the outcomes of one call: nothing, an active rope, or an inactive one. The choice
// depends on whether both vehicles are known, whether both are loaded, and what the voxels hold.
TEST_F(vehicle_component_script_api, ropes_need_hooks_between_loaded_vehicles_and_wait_for_unloaded_ones)
{
    // Same place except for 4 m along z, so equal voxels on the two vehicles lie 4 m apart.
    const uint32_t second = spawn_test_vehicle({0.0, 20.0, 4.0});
    ASSERT_NE(until_spawned(second), nullptr);
    // Added after the last update of this test, so it stays a record without a loaded body.
    const uint32_t parked_id = scene->vehicle_spawns.add(mm_mat4_f64{})->id;

    // No hook at either voxel: nothing is made.
    ASSERT_TRUE(lua("server.spawnVehicleRope(" + id_text + ", 1, 0, 0, " + std::to_string(second) +
                    ", 1, 0, 0, 10, 0)"));
    // Both lists are checked, since a rope could have been made in either of them.
    EXPECT_TRUE(scene->ropes.active_ropes.empty());
    EXPECT_TRUE(scene->ropes.inactive_ropes.empty());

    // Hooks 4 m apart are joined.
    ASSERT_TRUE(lua("server.spawnVehicleRope(" + id_text + ", 64, 0, 0, " + std::to_string(second) +
                    ", 64, 0, 0, 10, 1)"));
    ASSERT_EQ(scene->ropes.active_ropes.size(), 1u);
    EXPECT_EQ(scene->ropes.active_ropes.get(0)->rope_type, 1u);

    // One vehicle not loaded: a rope waits for both, whatever the voxels hold.
    ASSERT_TRUE(lua("server.spawnVehicleRope(" + id_text + ", 1, 0, 0, " + std::to_string(parked_id) +
                    ", 2, 3, 4, 12.5, 2)"));
    // Voxel 1, 0, 0 was refused above for want of a hook, yet is accepted here: with one side
    // unloaded, hooks are not looked up.
    ASSERT_EQ(scene->ropes.inactive_ropes.size(), 1u);
    const c_rope* waiting = scene->ropes.inactive_ropes.get(0);
    EXPECT_EQ(waiting->anchor_a.vehicle_id, id);
    EXPECT_EQ(waiting->anchor_b.vehicle_id, parked_id);
    EXPECT_EQ(waiting->anchor_b.voxel_pos.z, 4);
    EXPECT_EQ(waiting->rope_length, 12.5f);
    EXPECT_EQ(waiting->rope_type, 2u);
    EXPECT_TRUE(waiting->keep_while_inactive);
    EXPECT_EQ(waiting->bounds.min.x, -50000.0);
    EXPECT_EQ(waiting->bounds.max.y, 1000.0);

    // A rope to an id that does not exist is nothing.
    ASSERT_TRUE(lua("server.spawnVehicleRope(" + id_text + ", 64, 0, 0, 4242, 64, 0, 0, 10, 0)"));
    // The one rope counted is still the waiting one from before.
    EXPECT_EQ(scene->ropes.inactive_ropes.size(), 1u);
}

// Calls each function with each argument set in the same world, with nothing reset between calls,
// so later calls also meet whatever earlier ones spawned, moved or queued.
TEST_F(vehicle_component_script_api, wrong_calls_raise_only_the_frame_s_errors)
{
    // Every function with too few and too many arguments, wrong types, unknown ids and
    // voxels outside every body.
    const char* names[] = {"spawnVehicle", "spawnVehicleSavefile", "spawnAddonVehicle", "despawnVehicle",
                           "getVehiclePos", "setVehiclePos", "setVehiclePosSafe", "resetVehicleState",
                           "getVehicleName", "getVehicleSimulating", "getVehicleLocal", "getVehicleData",
                           "setVehicleEditable", "setVehicleInvulnerable", "setVehicleShowOnMap", "setVehicleTooltip",
                           "setVehicleTransponder", "getVehicleFireCount", "isLocationClear", "cleanVehicles",
                           "getVehicleSign", "getVehicleButton", "getVehicleDial", "getVehicleTank",
                           "getVehicleBattery", "getVehicleHopper", "getVehicleWeapon", "getVehicleSeat",
                           "getVehicleRopeHook", "pressVehicleButton", "setVehicleKeypad", "setVehicleTank",
                           "setVehicleBattery", "setVehicleHopper", "setVehicleWeapon", "setVehicleSeat",
                           "spawnVehicleRope"};
    // In Lua 0/0 is not a number and 1/0 is infinite, so these sets also carry values that cannot
    // be turned into a voxel or an amount in the normal way.
    const std::string argument_sets[] = {
        "",
        "{}",
        "'x', 'y', 'z', 'w'",
        id_text + ", -1e300, 1e300, 0/0, 0/0, 'Fuel', {}, nil, true",
        "matrix.identity(), 99, 99",
        "4242, 9999, 9999, 9999",
        id_text + ", 9999, -9999, 9999, 1, 2",
        "4242, 'Start', 0/0, 1/0, -1/0",
        id_text + ", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16",
        id_text + ", 64, 0, 0, " + id_text + ", 64, 0, 0, 0/0, 4000000000",
    };
    // Matched as parts of the message, so any text around them does not matter.
    const char* allowed[] = {"Wrong number of args", "matrix", "bad matrix input type"};
    int errors = 0;
    for (const char* name : names)
        for (const std::string& arguments : argument_sets)
        {
            const std::string call = std::string("server.") + name + "(" + arguments + ")";
            // Emptied before each call, so that the message read below belongs to this call.
            script->error_log.clear();
            // Many combinations are accepted, which is fine. Only a raised error has its message
            // checked.
            if (lua(call))
                continue;
            ++errors;
            const std::string error = test_addon_last_error(*script);
            bool known = false;
            for (const char* text : allowed)
                known = known || error.find(text) != std::string::npos;
            EXPECT_TRUE(known) << call << ": " << error;
        }
    // Without this the test would pass even if no call had raised anything and no message had been
    // compared.
    EXPECT_GT(errors, 0);
    scene->playlist_scripts.component_actions.clear();
}
