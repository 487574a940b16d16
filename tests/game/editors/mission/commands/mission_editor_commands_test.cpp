/*
 * Drives the mission editor through its numbered command codes and checks the view that results,
 * the edited addon, the preview world and the files written. A test alternates simulated input (a
 * pressed card, tile, row or vehicle, or a typed name) with run(code), and the input has to come
 * before the code that acts on it. Editor state carries over from step to step within a test, so
 * adding, dropping or moving a step changes what the later expectations see.
 */
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/mission/editing/mission_working_copies.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_test_location.h"
#include "game/world/addons/addon_component_type.h"

#include "game/editors/mission/commands/mission_editor_commands_fixture.h"

#include <filesystem>
#include <memory>

namespace mission_editor_commands_tests
{

namespace fs = std::filesystem;

constexpr const char* boat_file = "data/vehicles/boat.xml";

class mission_editor_commands : public mission_editor_commands_test
{
protected:
    // Through the overview as the author does: a new location, its tile chosen, then opened.
    uint32_t add_starter_base_location()
    {
        // Code 26 appends the new location, so it is read from the back of the list. The list
        // holds pointers, hence the second level of indirection, and an empty list is turned into
        // null before back() is used.
        run(26);
        c_playlist_location* added = addon().locations.empty() ? nullptr : *addon().locations.back();
        EXPECT_NE(added, nullptr);
        // EXPECT_NE records a failure but lets the function go on, so this return prevents a null
        // dereference. Callers can treat id 0 as "no location was made".
        if (added == nullptr)
            return 0;
        EXPECT_EQ(view(), mission_editor_view_choose_location_tile);
        // The selector carries the id of the location whose tile is being chosen, so it must
        // already point at the new one before a tile is pressed.
        EXPECT_EQ(root().location_selector->location_id, added->id);
        press_tile(*root().location_selector, "Starter Base");
        run(30);
        return added->id;
    }

    // Takes one event off the queue and gives the caller ownership. An empty queue gives null,
    // which the build-and-test case uses to show that exactly one event was sent.
    std::unique_ptr<c_event_game_to_logic> next_event()
    {
        c_event_game_to_logic* event = nullptr;
        if (!game_to_logic.try_pop(event))
            return nullptr;
        // The queue hands the event over; the next pop would delete it.
        c_event_game_to_logic* taken = nullptr;
        std::swap(taken, event);
        return std::unique_ptr<c_event_game_to_logic>(taken);
    }
};

TEST_F(mission_editor_commands, an_addon_is_built_placed_saved_and_tested_through_the_commands)
{
    // The file has to exist before the boat is chosen: code 52 builds the preview vehicle from it,
    // and its bytes are compared with each copy made later.
    put_user(boat_file, boat());
    run(20);
    EXPECT_EQ(view(), mission_editor_view_overview);

    const uint32_t id = add_starter_base_location();
    ASSERT_NE(id, 0u);
    const c_playlist_location& base = *location(id);
    // Accepting a tile sets two things on the location: the tile's file and a name, which is the
    // tile's title in capitals.
    EXPECT_EQ(std::string(base.tile.c_str()), "data/tiles/island12.xml");
    EXPECT_EQ(std::string(base.name.c_str()), "STARTER BASE");
    EXPECT_EQ(view(), mission_editor_view_overview);

    // The second argument picks the card section: false for ordinary locations, true for env mod
    // ones.
    press_card(id, false);
    run(22);
    EXPECT_EQ(view(), mission_editor_view_location);
    EXPECT_EQ(editor->current_location_id, id);
    EXPECT_TRUE(editor->preview_world.tile_loaded);
    EXPECT_FALSE(root().editing_env_mod_location);

    // A zone where the cursor points.
    run(56);
    EXPECT_EQ(view(), mission_editor_view_place_component);
    // Written directly in place of a moving cursor. The x and z come back as elements 12 and 14 of
    // the component's matrix, its translation; the height is not compared.
    editor->placement_point = {10.0, 2.0, -20.0};
    c_playlist_location_component* zone = editor->place_component(*platform);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->component_type, uint32_t(addon_component_type_cargo_zone));
    EXPECT_FLOAT_EQ(zone->spawn_transform.m[12], 10.0f);
    EXPECT_FLOAT_EQ(zone->spawn_transform.m[14], -20.0f);

    // The boat chosen from the vehicle list is built for the preview, and the running world
    // is left alone.
    run(41);
    EXPECT_EQ(view(), mission_editor_view_choose_vehicle);
    // Zero means the chosen vehicle will be placed as a new component. When a vehicle component is
    // having its file replaced, this holds that component's id instead.
    EXPECT_EQ(root().load_vehicle_view->replace_target, 0u);
    press_vehicle(boat_file);
    run(52);
    EXPECT_EQ(view(), mission_editor_view_place_component);
    EXPECT_EQ(editor->placing_kind, uint32_t(addon_component_type_vehicle));
    EXPECT_EQ(std::string(editor->pending_vehicle_path.c_str()), boat_file);
    // The same store number comes back for the user's saves and in the event that starts a test,
    // so path and store travel together as a pair.
    EXPECT_EQ(editor->pending_vehicle_store, 4);
    ASSERT_NE(editor->pending_vehicle, nullptr);
    EXPECT_FALSE(editor->pending_vehicle->bodies.empty());
    // The raw address is kept so that the check below can show placement hands this very object to
    // the preview world rather than building a second one.
    const c_scene_vehicle_group* chosen = editor->pending_vehicle.get();
    c_playlist_location_component* vehicle = editor->place_component(*platform);
    ASSERT_NE(vehicle, nullptr);
    // Each placed vehicle gets its own working copy, named by the component's id. The saved folder
    // and the autosave below must hold the same bytes under a name made from that id.
    EXPECT_EQ(read_user(mission_working_vehicle_path(vehicle->id).c_str()), boat());
    ASSERT_EQ(editor->preview_world.placed_vehicles.size(), 1u);
    EXPECT_EQ(editor->preview_world.placed_vehicles.get(0).key, vehicle->id);
    EXPECT_EQ(editor->preview_world.placed_vehicles.get(0).vehicle.get(), chosen);
    EXPECT_EQ(scene->physics.events.size(), 0u);
    EXPECT_EQ(scene->physics.world, nullptr);

    // Saved under the typed name, without its trailing spaces.
    run(5);
    EXPECT_EQ(view(), mission_editor_view_save);
    run(6);
    EXPECT_EQ(view(), mission_editor_view_save_name);
    EXPECT_FALSE(editor->save_name_flag);
    type_save_name("demo  ");
    run(9);
    // Saving returns to where the author was working: the location view while a location is open,
    // the overview when none is, as the next test sees.
    EXPECT_EQ(view(), mission_editor_view_location) << "home";
    EXPECT_TRUE(user_exists("data/missions/demo/playlist.xml"));
    EXPECT_TRUE(user_exists("data/missions/demo/script.lua"));
    EXPECT_EQ(read_user("data/missions/demo/" + std::string(mission_vehicle_file_name(vehicle->id).c_str())), boat());
    EXPECT_FALSE(user_exists("data/missions/demo  "));

    // Tested from the autosave: written, then the simulation asked for with the location.
    press_card(id, false);
    run(23);
    EXPECT_TRUE(user_exists("data/missions_tmp/autosave/playlist.xml"));
    EXPECT_EQ(read_user("data/missions_tmp/autosave/" + std::string(mission_vehicle_file_name(vehicle->id).c_str())),
              boat());
    EXPECT_EQ(game_state_request.requested.load(), int32_t(game_state_index_simulation));
    std::unique_ptr<c_event_game_to_logic> event = next_event();
    ASSERT_NE(event, nullptr);
    // This must be an ASSERT, because the static_cast below is only valid for an event of this
    // type. The 59 is an event type and has nothing to do with command code 59.
    ASSERT_EQ(event->get_type(), 59);
    const auto& spawn = static_cast<const c_event_game_to_logic_spawn_test_location&>(*event);
    EXPECT_EQ(std::string(spawn.name.c_str()), "data/missions_tmp/autosave");
    EXPECT_EQ(spawn.store, 4);
    EXPECT_EQ(spawn.location_id, int32_t(id));
    EXPECT_EQ(next_event(), nullptr);
}

TEST_F(mission_editor_commands, a_typed_name_of_an_existing_save_writes_only_once_confirmed)
{
    // Only spaces: the default name.
    run(5);
    run(6);
    type_save_name("   ");
    run(9);
    EXPECT_TRUE(user_exists("data/missions/unnamed_addon/playlist.xml"));
    // Leading spaces are part of the name.
    run(5);
    run(6);
    type_save_name("  lead");
    run(9);
    EXPECT_TRUE(user_exists("data/missions/  lead/playlist.xml"));

    run(5);
    const std::string first = read_user("data/missions/unnamed_addon/playlist.xml");
    // Changing the name makes the next save differ from the text kept in first, so an early write
    // would show up in the comparison and the confirmed one can be found by searching for the new
    // name.
    addon().name = mm_string("Renamed");
    // The first pass backs out with code 2 and the second confirms with code 11. Since the file is
    // compared before either runs, the second pass also proves that backing out wrote nothing.
    for (const char* then_code : {"back", "confirm"})
    {
        run(6);
        // The trailing space is dropped before the name is matched against existing saves;
        // otherwise this would count as a new name and no question would be asked.
        type_save_name("unnamed_addon ");
        run(9);
        EXPECT_EQ(view(), mission_editor_view_overwrite_confirm) << then_code;
        EXPECT_EQ(std::string(editor->target_addon_folder.c_str()), "data/missions/unnamed_addon");
        EXPECT_EQ(editor->target_addon_store, 4);
        EXPECT_EQ(read_user("data/missions/unnamed_addon/playlist.xml"), first) << "nothing written yet";
        run(std::string(then_code) == "back" ? 2 : 11);
    }
    EXPECT_EQ(view(), mission_editor_view_overview);
    EXPECT_NE(read_user("data/missions/unnamed_addon/playlist.xml").find("Renamed"), std::string::npos);

    // Code 7 asks for a developer save: a listed user save of that name does not match it.
    run(5);
    run(7);
    EXPECT_TRUE(editor->save_name_flag);
    run(2);
    run(6);
    // Code 6 must clear the flag that code 7 set, or an abandoned developer save would carry over
    // into the next ordinary one.
    EXPECT_FALSE(editor->save_name_flag);
}

TEST_F(mission_editor_commands, the_chosen_rows_of_the_load_and_save_views_are_what_load_overwrite_and_delete_act_on)
{
    // Saved under one name and then renamed in memory only, so the addon's name tells whether a
    // load has happened: "Edited" means not yet, "Kept" means it has.
    addon().name = mm_string("Kept");
    ASSERT_TRUE(editor->save_addon(file_system(), mm_string("data/missions/kept"), 4, false));
    addon().name = mm_string("Edited");

    // Nothing chosen: nothing happens, but deleting still asks, for no folder.
    run(3);
    EXPECT_EQ(view(), mission_editor_view_load);
    run(4);
    EXPECT_EQ(std::string(addon().name.c_str()), "Edited");
    // A leftover value is planted to show that code 17 clears the target when no row is chosen,
    // instead of offering an earlier folder for deletion.
    editor->target_addon_folder = mm_string("stale");
    run(17);
    EXPECT_EQ(view(), mission_editor_view_delete_addon_confirm);
    EXPECT_TRUE(editor->target_addon_folder.empty());
    run(2);

    // The subscribed tab shown, deleting still takes the local tab's row.
    press_row(*root().load_view->saved_tab, "data/missions/kept");
    root().load_view->current_tab = c_ui_mission_editor_file_view::tab_workshop_index;
    run(4);
    EXPECT_EQ(std::string(addon().name.c_str()), "Edited") << "nothing chosen in the subscribed tab";
    run(17);
    EXPECT_EQ(std::string(editor->target_addon_folder.c_str()), "data/missions/kept");
    EXPECT_EQ(editor->target_addon_store, 4);
    run(2);
    // No row is pressed again: the choice in the local tab survives switching tabs and backing out
    // of the delete question, so the load now finds it.
    root().load_view->current_tab = c_ui_mission_editor_file_view::tab_saved_index;
    run(4);
    EXPECT_EQ(std::string(addon().name.c_str()), "Kept");

    // The save view's chosen row is overwritten with its own folder and store.
    addon().name = mm_string("Overwritten");
    run(5);
    run(10);
    EXPECT_EQ(view(), mission_editor_view_save) << "no row chosen";
    press_row(*root().save_view->saved_tab, "data/missions/kept");
    run(10);
    EXPECT_EQ(view(), mission_editor_view_overwrite_confirm);
    run(11);
    EXPECT_NE(read_user("data/missions/kept/playlist.xml").find("Overwritten"), std::string::npos);

    run(5);
    // No row is pressed here either; an earlier choice still supplies the folder. Code 17 only
    // asks, and code 18 does the deleting.
    run(17);
    EXPECT_EQ(std::string(editor->target_addon_folder.c_str()), "data/missions/kept");
    run(18);
    EXPECT_FALSE(user_exists("data/missions/kept"));
    EXPECT_EQ(view(), mission_editor_view_save);
    // The deleted row chooses nothing any more.
    run(10);
    EXPECT_EQ(view(), mission_editor_view_save);
}

TEST_F(mission_editor_commands, a_new_addon_forgets_the_locations_script_and_working_copies)
{
    put_user(boat_file, boat());
    const uint32_t id = add_starter_base_location();
    press_card(id, false);
    run(22);
    run(41);
    press_vehicle(boat_file);
    run(52);
    const c_playlist_location_component* vehicle = editor->place_component(*platform);
    ASSERT_NE(vehicle, nullptr);
    // Everything that should be forgotten is first shown to exist, so the checks after code 20
    // cannot pass merely because nothing was ever there.
    ASSERT_TRUE(user_exists(mission_working_vehicle_path(vehicle->id).c_str()));
    ASSERT_FALSE(editor->preview_world.placed_vehicles.empty());
    addon().script.script_text = mm_string("print(1)");
    addon().name = mm_string("Old");

    run(19);
    EXPECT_EQ(view(), mission_editor_view_new_addon_confirm);
    run(2);
    // Confirmed while the vehicle is still selected in the location: nothing points into
    // the locations that go.
    editor->select_component(vehicle->id);
    ASSERT_NE(editor->selected_component, nullptr);
    // Code 20 does its work although the question raised by code 19 has been left. After it,
    // vehicle must not be read, because its location is gone from the addon.
    run(20);
    EXPECT_EQ(view(), mission_editor_view_overview);
    EXPECT_TRUE(addon().locations.empty());
    EXPECT_EQ(std::string(addon().name.c_str()), "Unnamed Addon");
    EXPECT_TRUE(addon().script.script_text.empty());
    EXPECT_FALSE(user_exists("data/missions_working"));
    EXPECT_EQ(editor->current_location, nullptr);
    EXPECT_EQ(editor->current_location_id, 0u);
    EXPECT_EQ(editor->selected_component, nullptr);
    EXPECT_TRUE(editor->preview_world.placed_vehicles.empty());
    EXPECT_TRUE(root().playlist_view->locations->thumbnails.empty());
}

// The two kinds of location have parallel codes: 31 and 26 add, 35 and 30 accept a tile, 24 and 22
// open, 32 and 27 ask about deletion, 33 and 28 delete, the env mod code first in each pair. One
// location of each kind is kept so that a code acting on the wrong section is noticed.
TEST_F(mission_editor_commands, locations_are_added_retiled_opened_and_removed_from_their_own_section)
{
    run(31);
    ASSERT_EQ(addon().locations.size(), 1u);
    const uint32_t mod = (*addon().locations.back())->id;
    EXPECT_TRUE(location(mod)->is_env_mod);
    EXPECT_EQ(view(), mission_editor_view_choose_env_mod_location_tile);
    EXPECT_EQ(root().env_mod_location_selector->location_id, mod);
    EXPECT_EQ(root().location_selector->location_id, 0u);
    press_tile(*root().env_mod_location_selector, "Starter Base");
    run(35);
    EXPECT_EQ(std::string(location(mod)->name.c_str()), "STARTER BASE");
    EXPECT_EQ(view(), mission_editor_view_overview);

    const uint32_t unique = add_starter_base_location();
    // Choosing a tile again edits the pressed card's location; without a press, none.
    root().location_selector->location_id = 99;
    run(29);
    EXPECT_EQ(root().location_selector->location_id, 0u);
    run(2);
    press_card(unique, false);
    run(29);
    EXPECT_EQ(root().location_selector->location_id, unique);
    run(2);

    press_card(mod, true);
    run(24);
    EXPECT_EQ(editor->current_location_id, mod);
    EXPECT_TRUE(root().editing_env_mod_location);
    // The top bar's location editor goes back to the section the location came from.
    run(21);
    run(58);
    EXPECT_EQ(view(), mission_editor_view_location);
    EXPECT_EQ(editor->current_location_id, mod);
    EXPECT_TRUE(root().editing_env_mod_location);
    run(21);
    // Nothing is pressed before this code: each section remembers its own pressed card, so the
    // earlier press on unique still counts although mod was pressed after it.
    run(22);
    EXPECT_EQ(editor->current_location_id, unique);
    EXPECT_FALSE(root().editing_env_mod_location);

    run(21);
    // Both deletions rely on the remembered presses too. The env mod codes remove mod and leave
    // unique, which the ordinary codes then remove.
    run(32);
    EXPECT_EQ(view(), mission_editor_view_delete_env_mod_location_confirm);
    run(33);
    EXPECT_EQ(location(mod), nullptr);
    EXPECT_NE(location(unique), nullptr);
    EXPECT_EQ(view(), mission_editor_view_overview);
    run(27);
    EXPECT_EQ(view(), mission_editor_view_delete_location_confirm);
    run(28);
    EXPECT_TRUE(addon().locations.empty());
}

TEST_F(mission_editor_commands, the_toolbars_place_kinds_set_modes_and_act_only_on_a_selection)
{
    // Pairs each toolbar code with the kind it starts placing; code 56, for example, gives kind
    // 10. Code 41 is absent because it opens the vehicle list first, and the vehicle kind is set
    // only by code 52.
    const struct
    {
        uint32_t code;
        uint32_t kind;
    } placing[] = {{36, 2}, {37, 0}, {38, 6}, {39, 4}, {40, 5}, {42, 7}, {43, 1}, {44, 8}, {56, 10}, {60, 11}, {62, 12}};
    const uint32_t id = add_starter_base_location();
    press_card(id, false);
    run(22);
    for (const auto& each : placing)
    {
        run(each.code);
        EXPECT_EQ(editor->placing_kind, each.kind) << each.code;
        EXPECT_EQ(view(), mission_editor_view_place_component) << each.code;
        run(2);
        EXPECT_EQ(view(), mission_editor_view_location);
    }
    // The mode is the code less 47, so these give 2, 0 and 1. In this order each of the later
    // codes has to change the mode left by the one before it.
    for (uint32_t code : {49u, 47u, 48u})
    {
        run(code);
        EXPECT_EQ(editor->gizmo_mode, code - 47) << code;
    }
    run(59);
    EXPECT_FALSE(editor->show_ocean);
    run(59);
    EXPECT_TRUE(editor->show_ocean);

    // Without a selection these do nothing.
    const uint32_t before = view();
    for (uint32_t code : {46u, 50u, 51u, 54u, 55u})
    {
        run(code);
        EXPECT_EQ(view(), before) << code;
    }
    // Code 46 was among those just run, so this shows that it leaves the properties open when
    // nothing is selected.
    EXPECT_TRUE(editor->properties_open);
    // The vehicle list still learns what is placed next.
    editor->placing_kind = 0;
    run(52);
    EXPECT_EQ(editor->placing_kind, uint32_t(addon_component_type_vehicle));
    EXPECT_EQ(view(), before);

    c_playlist_location_component* fire = editor->add_component(*platform, addon_component_type_fire);
    // No vehicle exists in this test; 5 is just a non-zero parent for code 54 to clear.
    fire->vehicle_parent_id = 5;
    editor->select_component(fire->id);
    ASSERT_EQ(editor->selected_component, fire);
    run(54);
    EXPECT_EQ(fire->vehicle_parent_id, 0u);
    run(55);
    EXPECT_NE(view(), mission_editor_view_choose_vehicle) << "a fire has no vehicle file";

    // The drawer slides out, then in again from beyond the edge.
    c_ui_component_properties_drawer& drawer = *editor->property_panel.drawer;
    drawer.shown = 1;
    drawer.slide_offset = 0.0f;
    run(46);
    EXPECT_FALSE(editor->properties_open);
    EXPECT_EQ(drawer.shown, 0);
    // Set by hand while properties_open is still false. Code 46 opens the drawer all the same, so
    // it goes by properties_open and not by this field. The slide then starts one full width out:
    // a drawer 300 wide would begin at -300.
    drawer.shown = 1;
    run(46);
    EXPECT_TRUE(editor->properties_open);
    EXPECT_EQ(drawer.shown, 1);
    EXPECT_FLOAT_EQ(drawer.slide_offset, -drawer.width);

    // Removes the component from its location as well as the selection, so fire must not be read
    // after this.
    run(50);
    EXPECT_EQ(location(id)->components.size(), 0u) << "the delete view deletes the selection";
    EXPECT_EQ(editor->selected_component, nullptr);
}

TEST_F(mission_editor_commands, a_vehicle_chosen_for_a_vehicle_component_replaces_its_file_and_selects_it)
{
    put_user(boat_file, boat());
    put_user("data/vehicles/other.xml", boat());
    const uint32_t id = add_starter_base_location();
    press_card(id, false);
    run(22);
    // Filling in the pending path and store by hand lets add_component make a vehicle component
    // without a trip through the vehicle list.
    editor->pending_vehicle_path = mm_string("data/vehicles/other.xml");
    editor->pending_vehicle_store = 4;
    c_playlist_location_component* vehicle = editor->add_component(*platform, addon_component_type_vehicle);
    ASSERT_NE(vehicle, nullptr);
    // Both vehicle files hold the same bytes, so the working copy is given different content
    // first. Without this the final comparison would pass even if nothing were replaced.
    put_user(mission_working_vehicle_path(vehicle->id).c_str(), "old");
    editor->select_component(vehicle->id);

    run(55);
    EXPECT_EQ(view(), mission_editor_view_choose_vehicle);
    EXPECT_EQ(root().load_vehicle_view->replace_target, vehicle->id);
    press_vehicle(boat_file);
    // A tab number the list does not have reads as its first tab.
    root().load_vehicle_view->current_tab = 5;
    // With a replace target set, code 52 rewrites that component's working copy and returns to it,
    // instead of building a pending vehicle and going to the placement view.
    run(52);
    EXPECT_EQ(view(), mission_editor_view_component_selected);
    EXPECT_EQ(editor->selected_component, vehicle);
    EXPECT_EQ(read_user(mission_working_vehicle_path(vehicle->id).c_str()), boat());
    EXPECT_EQ(editor->pending_vehicle, nullptr) << "nothing waits to be placed";
}

TEST_F(mission_editor_commands, a_test_whose_autosave_is_not_written_stays_in_the_editor)
{
    const uint32_t id = add_starter_base_location();
    // A file where the autosave's folder would go.
    put_user("data/missions_tmp", "in the way");
    press_card(id, false);
    run(23);
    // The state request and the event must both depend on the autosave having been written. On
    // failure neither is made, and the author gets a single entry in the error view.
    EXPECT_EQ(game_state_request.requested.load(), int32_t(game_state_index_mission_editor));
    EXPECT_EQ(game_to_logic.size(), 0u);
    EXPECT_EQ(view(), mission_editor_view_spawn_errors);
    EXPECT_EQ(editor->error_list.size(), 1u);
}

TEST_F(mission_editor_commands, exit_leaves_for_the_simulation_and_the_frame_hands_over_the_queued_codes)
{
    run(1);
    EXPECT_EQ(game_state_request.requested.load(), int32_t(game_state_index_simulation));

    // Two codes are queued so that a single update has to drain the whole list. Code 59 leaves a
    // visible mark by hiding the ocean; code 21 is checked only by having been consumed.
    editor->ui.commands.push_back(59);
    editor->ui.commands.push_back(21);
    editor->update(*platform, data, game_state_request, game_to_logic, logic_to_game);
    EXPECT_FALSE(editor->show_ocean);
    EXPECT_TRUE(editor->ui.commands.empty());
}

} // namespace mission_editor_commands_tests
