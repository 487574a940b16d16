/*
 * Runs the mission editor's operations on locations and components and checks what each leaves in
 * the playlist, the preview world, the working copies on disk, the selection and the UI. A
 * location has to be open before components can be added, and linking, copying and setting a
 * parent work on the selected component. Component ids come from one counter for the whole
 * playlist that starts at 0 and is raised for each new component, so in a fresh editor the first
 * is 1; the ids written out in the tests rest on the order of the adds.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/mission/editing/mission_vehicle_previews.h"
#include "game/editors/mission/editing/mission_working_copies.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"
#include "game/world/addons/addon_component_type.h"

#include "game/editors/mission/mission_editor_fixture.h"
#include "support/journey_boat.h"
#include "support/kept_log.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// A row other than 0, which a new location starts on, so that setting this tile is a visible
// change.
constexpr uint32_t island_row = 1; // "data/tiles/island12.xml"

// Adds to the base fixture the usual start, a location opened on a tile, and readers for results
// kept in different places: previews by component id, working copies on disk, and cards in the
// playlist view.
class mission_editor_editing : public mission_editor_fixture
{
protected:
    void SetUp() override
    {
        mission_editor_fixture::SetUp();
        use_definitions();
    }

    // A new location on the island, open.
    uint32_t open_island_location()
    {
        const uint32_t id = editor->add_location(*platform, false);
        // The tile is set while the location is still closed, so opening it shows the island at
        // once and not the ocean tile it was added with.
        editor->set_location_tile(*platform, id, &editor->location_catalogue.get(island_row), false);
        editor->open_location(*platform, id);
        return id;
    }

    // A vehicle component carrying the test boat, as the chooser hands it over.
    c_playlist_location_component* add_boat()
    {
        // add_component takes the file for a vehicle from these two pending fields, so they must
        // be set before the call; left over from an earlier add, they would give the new vehicle
        // that file.
        editor->pending_vehicle_path = mm_string(journey_boat_path().c_str());
        editor->pending_vehicle_store = mm_file_root_absolute;
        return editor->add_component(*platform, addon_component_type_vehicle);
    }

    // An entry's key is the id of the component it stands for; null means the component has no
    // preview. Tests also compare the returned address before and after a step, to tell a kept
    // preview from one loaded again.
    const c_scene_vehicle_group* preview_of(uint32_t component_id) const
    {
        for (const mission_editor_preview_vehicle& entry : editor->preview_world.placed_vehicles)
            if (entry.key == component_id)
                return entry.vehicle.get();
        return nullptr;
    }

    // The "(none)" keeps a missing file apart from an empty one, which would read as an empty
    // string.
    std::string working_copy(uint32_t component_id) const
    {
        const std::string path = in_user(mission_working_vehicle_path(component_id).c_str());
        return std::filesystem::exists(path) ? test_read_file(path) : std::string("(none)");
    }

    // Gives null when no location is open or when a bound on the number of components is reached.
    c_playlist_location_component* add(uint32_t kind) { return editor->add_component(*platform, kind); }

    // Env mod locations have a card list of their own, so a location added with the flag set
    // raises only that count.
    uint32_t cards(bool env_mod) const
    {
        c_ui_mission_editor_playlist_view& view = *editor->ui_root->playlist_view;
        return env_mod ? view.env_mod_locations->thumbnails.size() : view.locations->thumbnails.size();
    }

    // Copies the links in their stored order into a vector, so one comparison checks both the ids
    // and their order.
    static std::vector<uint32_t> links_of(const c_playlist_location_component& node)
    {
        std::vector<uint32_t> links;
        for (uint32_t i = 0; i < node.graph_links.size(); ++i)
            links.push_back(node.graph_links.get(i));
        return links;
    }
};

// Follows locations from adding to removal and checks that the playlist, the open location, the
// preview world and the cards change together, then tries to add one more at the bound.
TEST_F(mission_editor_editing, locations_take_their_tile_and_card_and_close_when_removed)
{
    EXPECT_EQ(editor->add_component(*platform, addon_component_type_zone), nullptr) << "no location is open";

    const uint32_t first = editor->add_location(*platform, false);
    const uint32_t env_mod = editor->add_location(*platform, true);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(env_mod, 2u);
    EXPECT_EQ(cards(false), 1u);
    EXPECT_EQ(cards(true), 1u);
    // Row 0 gives a new location its tile, and the entry's display name in capitals becomes its
    // name. Retiling renews both, as the island checks below show.
    const mission_location_entry& ocean = editor->location_catalogue.get(0);
    EXPECT_EQ(location(first)->tile, ocean.tile_path);
    EXPECT_EQ(location(first)->name, ocean.display_name.to_upper());
    EXPECT_TRUE(location(env_mod)->is_env_mod);

    // Retiling the open location shows the new tile from the starting camera.
    editor->open_location(*platform, first);
    // Moved away from the starting distance, so the 200 expected after retiling can only come from
    // the camera being set back.
    editor->camera_distance.target = editor->camera_distance.current = 40.0f;
    const mission_location_entry& island = editor->location_catalogue.get(island_row);
    editor->set_location_tile(*platform, first, &island, false);
    EXPECT_EQ(std::string(location(first)->tile.c_str()), "data/tiles/island12.xml");
    EXPECT_EQ(location(first)->name, island.display_name.to_upper());
    EXPECT_EQ(editor->preview_world.tile_path, island.tile_path);
    EXPECT_FLOAT_EQ(editor->camera_distance.target, 200.0f);
    editor->set_location_tile(*platform, first, nullptr, false);
    EXPECT_EQ(location(first)->tile, island.tile_path) << "no entry, no change";

    // Its components go with it, with every step of a deletion: the other location's
    // reference to its vehicle is cleared.
    c_playlist_location_component* boat = add_boat();
    add(addon_component_type_zone);
    editor->select_component(boat->id);
    const uint32_t boat_id = boat->id;
    editor->open_location(*platform, env_mod);
    c_playlist_location_component* fire = add(addon_component_type_fire);
    fire->vehicle_parent_id = boat_id;
    editor->open_location(*platform, first);
    editor->remove_location(*platform, first, false);
    EXPECT_EQ(location(first), nullptr);
    // The fire belongs to the env mod location, so this pointer is still good after the first
    // location and its boat are gone. The open location was the boat's, so the clearing has to
    // reach locations that are not open.
    EXPECT_EQ(fire->vehicle_parent_id, 0u);
    EXPECT_EQ(editor->current_location_id, 0u);
    EXPECT_EQ(editor->current_location, nullptr);
    EXPECT_FALSE(editor->preview_world.tile_loaded);
    EXPECT_TRUE(editor->preview_world.placed_vehicles.empty());
    EXPECT_EQ(cards(false), 0u);
    EXPECT_EQ(cards(true), 1u);

    // Removing a location that is not open leaves the open one open.
    editor->open_location(*platform, env_mod);
    const uint32_t third = editor->add_location(*platform, false);
    editor->remove_location(*platform, third, false);
    EXPECT_EQ(editor->current_location_id, env_mod);
    // No location has id 99, so this removes nothing and the env mod location is the one left.
    editor->remove_location(*platform, 99, false);
    EXPECT_EQ(editor->playlist.locations.size(), 1u);

    // At the bound the addon's reader keeps, no location is added: the next load would lose it.
    test_kept_log log;
    // Pushing bare locations straight into the list reaches the bound without passing through
    // add_location, so neither the counter nor the log has moved before the refused add.
    while (editor->playlist.locations.size() < c_playlist::max_locations)
        editor->playlist.locations.push_back_owned(new c_playlist_location);
    const uint32_t counter = editor->playlist.location_id_counter;
    EXPECT_EQ(editor->add_location(*platform, false), 0u);
    EXPECT_EQ(editor->playlist.locations.size(), c_playlist::max_locations);
    // A refused add must not use up an id either.
    EXPECT_EQ(editor->playlist.location_id_counter, counter);
    EXPECT_EQ(log.count("No location added: an addon holds at most 1000 locations"), 1u);
}

// At either bound the addon's reader keeps, a location's or the addon's, no component is
// added: the next load would lose it. Just below both, one is.
TEST_F(mission_editor_editing, no_component_is_added_past_the_bounds_the_reader_keeps)
{
    open_island_location();
    auto fill = [](c_playlist_location& location, uint32_t count) {
        while (location.components.size() < count)
            location.components.push_back_owned(new c_playlist_location_component);
    };
    // The open location holds in_location components and a second one holds elsewhere; the addon's
    // total is their sum.
    struct bound_case
    {
        const char* name;
        uint32_t in_location, elsewhere;
        bool added;
    };
    constexpr uint32_t per_location = c_playlist_location::max_components;
    // With bounds of 4096 and 32768 the first case has 4095 + 28672 = 32767 components, and the
    // one added fills both bounds exactly. The second is full in the location while the addon is
    // far from its bound. The third has 10 + 32758 = 32768, so the addon is full while the open
    // location has plenty of room.
    const bound_case cases[] = {
        {"below both", per_location - 1, c_playlist::max_components - per_location, true},
        {"the location full", per_location, 0, false},
        {"the addon full", 10, c_playlist::max_components - 10, false},
    };
    for (const bound_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The open location is used again by each case and still holds the components of the one
        // before; fill only adds, so it has to start from empty.
        editor->current_location->components.clear();
        auto* other = new c_playlist_location;
        editor->playlist.locations.push_back_owned(other);
        fill(*editor->current_location, c.in_location);
        fill(*other, c.elsewhere);
        test_kept_log log;
        const uint32_t counter = editor->playlist.component_id_counter;
        EXPECT_EQ(add(addon_component_type_object) != nullptr, c.added);
        EXPECT_EQ(editor->current_location->components.size(), c.in_location + (c.added ? 1 : 0));
        EXPECT_EQ(editor->playlist.component_id_counter, counter + (c.added ? 1 : 0));
        EXPECT_EQ(log.count("No component added: a location holds at most 4096 components and an addon 32768"),
                  c.added ? 0u : 1u);
        // The second location is the last in the list. Removing it takes its components out of the
        // addon's total, so the next case starts from the open location alone.
        editor->playlist.locations.remove_at(editor->playlist.locations.size() - 1);
    }
}

// Ids are not taken from the number of components. After seven adds and the deletion of 7 there
// are six left, yet the next id is 8: giving out 7 again would make any old reference to 7 point
// at the new component.
TEST_F(mission_editor_editing, ids_only_grow)
{
    open_island_location();
    for (uint32_t i = 0; i < 7; ++i)
        add(addon_component_type_object);
    editor->delete_component(*platform, 7);
    c_playlist_location_component* next = add(addon_component_type_object);
    EXPECT_EQ(next->id, 8u);
    EXPECT_EQ(std::string(next->name.c_str()), "id_8");
    EXPECT_EQ(editor->current_location->components.size(), 7u);
}

// Follows one vehicle's working copy and preview through reopening, failed and successful
// replacement, and deletion. The copy is compared by its text and the preview by its address,
// since a vehicle loaded again from the same file would look the same.
TEST_F(mission_editor_editing, a_vehicle_keeps_its_working_copy_and_preview)
{
    const uint32_t id = open_island_location();
    c_playlist_location_component* boat = add_boat();
    const std::string boat_file = test_read_file(journey_boat_path());
    // The file is named after the component's id, here 1, so each vehicle added gets a copy of its
    // own.
    EXPECT_EQ(std::string(boat->vehicle_file_name.c_str()), "data/missions_working/vehicle_1.xml");
    // Store 4 is the one whose paths in_user resolves, which is how working_copy finds the file.
    EXPECT_EQ(boat->vehicle_file_store, 4u);
    EXPECT_EQ(working_copy(boat->id), boat_file);

    // Opened again, the preview stands the working copy at the origin and the component takes
    // its box.
    editor->open_location(*platform, 0);
    // Emptied while the location is closed, so the box read below can only come from loading the
    // preview again. Without closing it first, opening would load nothing, as the location would
    // already be open.
    boat->spawn_bounds = {};
    editor->open_location(*platform, id);
    const c_scene_vehicle_group* shown = preview_of(boat->id);
    ASSERT_NE(shown, nullptr);
    const mm_aabb_f64 box = boat->spawn_bounds;
    EXPECT_GT(box.max.y - box.min.y, 0.1);
    // The offset is minus the centre of the box. A box from -0.2 to 1.8 in y has its centre at 0.8
    // and gives -0.8, which brings the middle of the vehicle to the component's own position.
    EXPECT_FLOAT_EQ(boat->spawn_local_offset.y, float(-0.5 * (box.min.y + box.max.y)));
    EXPECT_FLOAT_EQ(boat->spawn_local_offset.x, float(-0.5 * (box.min.x + box.max.x)));

    // A file that cannot be read, missing or empty, changes neither the copy nor the preview.
    test_write_file(in_user("empty.xml"), "");
    // A path that climbs out of the folder and an absolute path that names no file end the same
    // way as the missing and the empty file: the old vehicle stays whole. A copy overwritten
    // before the new file had been read would fail here.
    const struct
    {
        const char* path;
        int32_t root;
    } unreadable[] = {{"missing.xml", 4}, {"empty.xml", 4}, {"../outside.xml", 4}, {"/no/such/boat.xml", 3}};
    for (const auto& file : unreadable)
    {
        editor->replace_component_vehicle(*platform, boat->id, mm_string(file.path), file.root);
        EXPECT_EQ(working_copy(boat->id), boat_file) << file.path;
        EXPECT_EQ(preview_of(boat->id), shown) << file.path;
    }

    // A readable file replaces both.
    const std::string other = in_user("other_boat.xml");
    test_write_file(other, boat_file);
    editor->replace_component_vehicle(*platform, boat->id, mm_string("other_boat.xml"), 4);
    // The other file holds the same boat, so the copy's text cannot tell whether it was replaced;
    // the new address of the preview can.
    EXPECT_EQ(working_copy(boat->id), boat_file);
    EXPECT_NE(preview_of(boat->id), nullptr);
    EXPECT_NE(preview_of(boat->id), shown) << "a new preview";
    // The new preview takes the place of the old one under the same key and is not added beside
    // it.
    EXPECT_EQ(editor->preview_world.placed_vehicles.size(), 1u);

    // Only vehicles take a vehicle file.
    c_playlist_location_component* zone = add(addon_component_type_zone);
    editor->replace_component_vehicle(*platform, zone->id, mm_string("other_boat.xml"), 4);
    EXPECT_TRUE(zone->vehicle_file_name.empty());
    EXPECT_EQ(working_copy(zone->id), "(none)");

    // Deleting the vehicle takes its preview and leaves its working copy.
    editor->delete_component(*platform, boat->id);
    EXPECT_TRUE(editor->preview_world.placed_vehicles.empty());
    // The id is written out because boat no longer points to a component after the deletion.
    EXPECT_EQ(working_copy(1), boat_file);

    // A vehicle whose file cannot be read gets no working copy at all.
    editor->pending_vehicle_path = mm_string("missing.xml");
    editor->pending_vehicle_store = 4;
    // The add itself still succeeds: the component exists and has its id, only without a file
    // behind it.
    c_playlist_location_component* unread = add(addon_component_type_vehicle);
    EXPECT_EQ(working_copy(unread->id), "(none)");
}

// Opening the location that is already open changes nothing: selection, previews and camera stay.
// Opening another drops all three, and an id that no location has closes the open one.
TEST_F(mission_editor_editing, opening_keeps_the_open_location_and_shows_only_its_own_vehicles)
{
    const uint32_t first = open_island_location();
    c_playlist_location_component* boat = add_boat();
    editor->select_component(boat->id);
    const c_scene_vehicle_group* shown = preview_of(boat->id);
    // Turned away from the starting angle, so that a camera set back by mistake would show.
    editor->camera_yaw.target = 1.0f;

    editor->open_location(*platform, first);
    EXPECT_EQ(editor->selected_component, boat);
    EXPECT_EQ(preview_of(boat->id), shown) << "nothing is loaded again";
    EXPECT_FLOAT_EQ(editor->camera_yaw.target, 1.0f);

    // A second location on the same tile: the tile stays, the first location's boat goes.
    const uint32_t second = editor->add_location(*platform, false);
    editor->set_location_tile(*platform, second, &editor->location_catalogue.get(island_row), false);
    editor->open_location(*platform, second);
    EXPECT_EQ(editor->selected_component, nullptr);
    EXPECT_TRUE(editor->preview_world.placed_vehicles.empty());
    EXPECT_TRUE(editor->preview_world.tile_loaded);
    // The camera starts over for a newly opened location even when the tile is the same and stays
    // loaded.
    EXPECT_FLOAT_EQ(editor->camera_yaw.target, c_game_state_mission_editor::camera_start_angle);

    editor->open_location(*platform, first);
    // The boat stayed in the first location's list all along; only its preview was dropped, and
    // opening the location loads it again.
    EXPECT_NE(preview_of(boat->id), nullptr);
    editor->open_location(*platform, 77);
    EXPECT_EQ(editor->current_location_id, 0u) << "an unknown id opens nothing";
    EXPECT_FALSE(editor->preview_world.tile_loaded);
}

// Component ids run through the whole playlist, so a component can name a vehicle in another
// location as its parent. Deleting the vehicle therefore has to look beyond the open location, or
// the fire would keep an id that no longer exists.
TEST_F(mission_editor_editing, deleting_a_vehicle_clears_every_reference_to_it)
{
    const uint32_t first = open_island_location();
    c_playlist_location_component* boat = add_boat();
    c_playlist_location_component* button = add(addon_component_type_vehicle_button);
    button->vehicle_parent_id = boat->id;
    const uint32_t second = editor->add_location(*platform, false);
    editor->open_location(*platform, second);
    c_playlist_location_component* fire = add(addon_component_type_fire);
    fire->vehicle_parent_id = boat->id;
    c_playlist_location_component* zone = add(addon_component_type_zone);
    // The boat has id 1, so this 3 refers to something else and must outlast the deletion;
    // clearing every parent id would fail here.
    zone->vehicle_parent_id = 3;

    // The boat is deleted with its own location open, so the button is in the open location while
    // the fire and the zone are in one that is not.
    editor->open_location(*platform, first);
    editor->delete_component(*platform, boat->id);
    EXPECT_EQ(button->vehicle_parent_id, 0u);
    EXPECT_EQ(fire->vehicle_parent_id, 0u);
    EXPECT_EQ(zone->vehicle_parent_id, 3u);
    EXPECT_EQ(editor->current_location->components.size(), 1u);

    // Setting a parent names the picked vehicle.
    editor->select_component(button->id);
    // No component here has id 9: the setter stores the id it is given without asking for a
    // vehicle of that id.
    editor->set_selected_vehicle_parent(9);
    EXPECT_EQ(button->vehicle_parent_id, 9u);
}

// A link is stored on one of its two nodes, the one with the greater id. Linking 5 and 9 gives
// node 9 the entry 5 and node 5 nothing, whichever was selected, so a toggle from either side
// finds the same entry and no link is held twice.
TEST_F(mission_editor_editing, graph_links_are_kept_once_by_the_greater_node)
{
    const uint32_t first = open_island_location();
    // Slot 0 is a null filler, so that nodes[i] is the node with id i; this holds because the
    // nodes are the first components added and ids start at 1.
    std::vector<c_playlist_location_component*> nodes(1);
    for (uint32_t i = 1; i <= 9; ++i)
        nodes.push_back(add(addon_component_type_graph_node));

    editor->select_component(5);
    editor->toggle_graph_link(9);
    EXPECT_EQ(links_of(*nodes[9]), std::vector<uint32_t>{5});
    EXPECT_TRUE(links_of(*nodes[5]).empty());
    editor->select_component(9);
    editor->toggle_graph_link(5);
    EXPECT_TRUE(links_of(*nodes[9]).empty()) << "the second toggle, from the other side, unlinks";

    // A node picked while selected links itself; a node of another kind links nothing.
    editor->select_component(3);
    editor->toggle_graph_link(3);
    EXPECT_EQ(links_of(*nodes[3]), std::vector<uint32_t>{3});
    c_playlist_location_component* zone = add(addon_component_type_zone);
    // The zone has id 10, so by the rule of the greater id a link with node 3 would land on the
    // zone. Both lists are checked, and neither may change.
    editor->toggle_graph_link(zone->id);
    EXPECT_TRUE(zone->graph_links.empty());
    EXPECT_EQ(links_of(*nodes[3]), std::vector<uint32_t>{3});

    // Deleting a node unlinks it in the open location; another location's links stay.
    editor->select_component(4);
    // Together with the next toggle this gives node 7 the links 4 and 6. Deleting node 4 must then
    // take out that one entry and leave 6.
    editor->toggle_graph_link(7);
    editor->select_component(6);
    editor->toggle_graph_link(7);
    const uint32_t second = editor->add_location(*platform, false);
    editor->open_location(*platform, second);
    c_playlist_location_component* far_node = add(addon_component_type_graph_node);
    // This node has id 11 and sits in the second location. Its 4 stays when node 4 is deleted,
    // unlike a vehicle parent id, which is cleared in other locations too.
    far_node->graph_links.push_back(4);
    editor->open_location(*platform, first);
    editor->delete_component(*platform, 4);
    EXPECT_EQ(links_of(*nodes[7]), std::vector<uint32_t>{6});
    EXPECT_EQ(links_of(*far_node), std::vector<uint32_t>{4});
}

// Selecting a component decides which gizmo axes can be used, copies its transform for the gizmos,
// enables the bar's buttons and fills the property panel. The table gives the axes expected for a
// kind, and for zones also by zone type.
TEST_F(mission_editor_editing, selecting_sets_the_gizmo_axes_the_bar_and_the_panel)
{
    open_island_location();
    // The arrays are in x, y, z order. Kind alone is not enough: a zone of type 0 turns and scales
    // on all axes, while one of type 2 does not turn and scales on x alone. A character turns
    // about y only.
    const struct
    {
        uint32_t kind;
        uint32_t zone_type;
        bool rotate[3];
        bool scale[3];
    } cases[] = {
        {addon_component_type_zone, 0, {true, true, true}, {true, true, true}},
        {addon_component_type_zone, 2, {false, false, false}, {true, false, false}},
        {addon_component_type_cargo_zone, 0, {true, true, true}, {true, true, true}},
        {addon_component_type_character, 0, {false, true, false}, {false, false, false}},
        {addon_component_type_vehicle_button, 0, {false, false, false}, {false, false, false}},
        {addon_component_type_object, 0, {true, true, true}, {false, false, false}},
    };
    for (const auto& c : cases)
    {
        c_playlist_location_component* component = add(c.kind);
        // Zone type and position are set before selecting, because the axes and selected_transform
        // are taken from the component at that moment.
        component->zone_type = c.zone_type;
        component->spawn_transform.m[12] = 4.0f;
        editor->select_component(component->id);
        ASSERT_EQ(editor->selected_component, component);
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(editor->rotate_gizmo.axis_enabled[axis], c.rotate[axis]) << c.kind << " axis " << axis;
            EXPECT_EQ(editor->scale_gizmo.axis_enabled[axis], c.scale[axis]) << c.kind << " axis " << axis;
        }
        const c_ui_mission_editor_toolbar_selected_object& bar = *editor->ui_root->selected_object_bar;
        // One button stands for three axes and is enabled when at least one of them is. Testing x
        // is enough for scaling, as no row scales without it; rotation needs y as well, because
        // the character turns about y alone.
        EXPECT_EQ(bar.resize_button->enabled != 0, c.scale[0]) << c.kind;
        EXPECT_EQ(bar.rotate_button->enabled != 0, c.rotate[0] || c.rotate[1]) << c.kind;
        EXPECT_DOUBLE_EQ(editor->selected_transform.m[12], 4.0);
        EXPECT_EQ(editor->property_panel.subject, component);
        EXPECT_FALSE(editor->property_panel.rows.empty());
        EXPECT_NE(editor->property_panel.drawer->shown, 0);
    }

    // Selecting the shown component again leaves the panel as it is, its slide included.
    c_ui_component_properties_drawer& drawer = *editor->property_panel.drawer;
    // An arbitrary offset that serves as a marker: if the drawer started its slide again, this
    // value would be lost.
    drawer.slide_offset = 0.125f;
    const uint32_t rows = editor->property_panel.rows.size();
    editor->select_component(editor->selected_component->id);
    EXPECT_FLOAT_EQ(drawer.slide_offset, 0.125f);
    EXPECT_EQ(editor->property_panel.rows.size(), rows);

    // Closed properties leave the drawer hidden; an id of no component selects nothing.
    editor->properties_open = false;
    c_playlist_location_component* fire = add(addon_component_type_fire);
    editor->select_component(fire->id);
    // The panel follows the selection even while the drawer is hidden; properties_open decides
    // whether it shows, not what it describes.
    EXPECT_EQ(editor->property_panel.subject, fire);
    EXPECT_EQ(editor->property_panel.drawer->shown, 0);
    editor->select_component(1234);
    EXPECT_EQ(editor->selected_component, nullptr);
    EXPECT_EQ(editor->property_panel.subject, nullptr);
    EXPECT_TRUE(editor->property_panel.rows.empty());
}

// The placement point is where the bottom of the component's box goes. x and z are taken as they
// are and y is raised by half the height of the box, so a box 3 high placed at y = 2 has its
// centre at 3.5.
TEST_F(mission_editor_editing, a_placed_component_stands_on_the_placement_point)
{
    open_island_location();
    editor->placing_kind = addon_component_type_object;
    editor->placement_point = {10.0, 2.0, -4.0};
    c_playlist_location_component* placed = editor->place_component(*platform);
    ASSERT_NE(placed, nullptr);
    const mm_aabb_f64 box = addon_component_type_default_bounds(addon_component_type_object);
    EXPECT_FLOAT_EQ(placed->spawn_transform.m[12], 10.0f);
    EXPECT_FLOAT_EQ(placed->spawn_transform.m[13], float(2.0 + 0.5 * (box.max.y - box.min.y)));
    EXPECT_FLOAT_EQ(placed->spawn_transform.m[14], -4.0f);
    EXPECT_FLOAT_EQ(placed->spawn_local_offset.y, float(-0.5 * (box.min.y + box.max.y)));

    // The vehicle being placed becomes the new vehicle's preview, drawn, and gives it its box.
    c_playlist_location_component scratch;
    // Loading fills scratch with the vehicle's box and offset, which are the values the placed
    // component is compared with below.
    editor->pending_vehicle = mission_load_vehicle_preview(platform->file_system, deferred, editor->preview_world,
                                                           mm_string(journey_boat_path().c_str()),
                                                           mm_file_root_absolute, scratch);
    ASSERT_NE(editor->pending_vehicle, nullptr);
    editor->placing_kind = addon_component_type_vehicle;
    c_playlist_location_component* vehicle = editor->place_component(*platform);
    // The preview has changed owner: it now stands among the placed vehicles under the new
    // component's id, so a second placement cannot use it again.
    EXPECT_EQ(editor->pending_vehicle, nullptr);
    const c_scene_vehicle_group* shown = preview_of(vehicle->id);
    ASSERT_NE(shown, nullptr);
    for (const c_scene_vehicle_body* body : shown->bodies)
        EXPECT_FALSE(body->surface_chunks.chunks.empty());
    const mm_aabb_f64 boat_box = vehicle->spawn_bounds;
    EXPECT_DOUBLE_EQ(boat_box.max.y, scratch.spawn_bounds.max.y);
    const mm_vec3 centre_offset = scratch.spawn_local_offset;
    // With an offset of 0 the next check would also pass if placing had never set the offset, so
    // this has to hold first.
    ASSERT_NE(centre_offset.y, 0.0f) << "the boat's box is not centred on its origin";
    EXPECT_FLOAT_EQ(vehicle->spawn_local_offset.y, centre_offset.y);
    // The height comes from the box of this boat, so a taller vehicle stands higher while its
    // bottom stays on the point.
    EXPECT_FLOAT_EQ(vehicle->spawn_transform.m[13], float(2.0 + 0.5 * (boat_box.max.y - boat_box.min.y)));
}

// A paste keeps the name, zone type, box and graph links of the copy, but gets a new id, stands
// unturned at the placement point and has no vehicle parent.
TEST_F(mission_editor_editing, copy_then_paste_gives_a_new_unrotated_unparented_component)
{
    open_island_location();
    c_playlist_location_component* original = add(addon_component_type_zone);
    original->name = mm_string("rescue,base");
    original->vehicle_parent_id = 3;
    original->zone_type = 1;
    original->spawn_bounds = {{-1.0, -3.0, -1.0}, {1.0, 3.0, 1.0}};
    original->spawn_transform = math_mat4_make_identity();
    // Together these four entries are a quarter turn about y. The paste must come out with 1 in
    // m[0] and 0 in m[2], the values without a turn.
    original->spawn_transform.m[0] = 0.0f;
    original->spawn_transform.m[2] = 1.0f;
    original->spawn_transform.m[8] = -1.0f;
    original->spawn_transform.m[10] = 0.0f;
    original->graph_links.push_back(6);
    editor->select_component(original->id);

    mm_string text;
    ASSERT_TRUE(editor->selected_component_text(text));
    const std::string printed = text.c_str();
    EXPECT_NE(printed.find("<c "), std::string::npos) << printed;
    EXPECT_EQ(printed.find_first_of("\t\n"), std::string::npos) << "printed without indentation";

    // Pasting reads the placement point just as placing does, so it has to be set before the call.
    editor->placement_point = {10.0, 2.0, -4.0};
    editor->paste_component_text(*platform, text);
    c_playlist_location_component* pasted = *editor->current_location->components.back();
    ASSERT_NE(pasted, original);
    EXPECT_EQ(pasted->id, 2u);
    EXPECT_EQ(editor->selected_component, pasted);
    EXPECT_EQ(pasted->vehicle_parent_id, 0u);
    EXPECT_EQ(std::string(pasted->name.c_str()), "rescue,base");
    EXPECT_EQ(pasted->zone_type, 1u);
    EXPECT_DOUBLE_EQ(pasted->spawn_bounds.max.y, 3.0);
    EXPECT_EQ(links_of(*pasted), std::vector<uint32_t>{6});
    // The height is worked out from the default box of the kind, although the pasted component
    // keeps the copied box. That one is 6 high, so using it would give y = 2 + 3 = 5.
    const mm_aabb_f64 zone_box = addon_component_type_default_bounds(addon_component_type_zone);
    EXPECT_FLOAT_EQ(pasted->spawn_transform.m[0], 1.0f);
    EXPECT_FLOAT_EQ(pasted->spawn_transform.m[2], 0.0f);
    EXPECT_FLOAT_EQ(pasted->spawn_transform.m[12], 10.0f);
    EXPECT_FLOAT_EQ(pasted->spawn_transform.m[13], float(2.0 + 0.5 * (zone_box.max.y - zone_box.min.y)));
    EXPECT_FLOAT_EQ(pasted->spawn_transform.m[14], -4.0f);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_overview)) << "only a vehicle opens the chooser";
}

// Sets the fields to marker values, then prints, pastes and prints again. Equal text at the end
// means that no printed key was lost or changed on the way, without a check for each field.
TEST_F(mission_editor_editing, a_pasted_component_takes_every_key_of_the_copy_but_its_place_and_ice)
{
    open_island_location();
    c_playlist_location_component* original = add(addon_component_type_zone);
    original->display_name = mm_string("Shown");
    original->is_sea_floor_object = original->show_zone_on_map = true;
    original->zone_type = 1;
    original->zone_radius = 7.5f;
    original->dynamic_object_type = 30;
    original->loot_type = 2;
    original->character_outfit_category = 3;
    original->character_type = 4;
    original->character_special_outfit = 5;
    original->animal_type = 6;
    original->creature_type = 7;
    original->spawn_local_offset = {1.0f, 2.0f, 3.0f};
    // A working copy's path in store 4, because a paste takes such a path over unchanged, which
    // the comparison of the two texts relies on.
    original->vehicle_file_name = mission_working_vehicle_path(9);
    original->vehicle_file_store = 4;
    original->vehicle_is_static = original->vehicle_is_no_sleep = original->vehicle_is_editable = true;
    original->vehicle_is_invulnerable = original->vehicle_is_show_on_map = true;
    original->vehicle_is_transponder_active = true;
    original->is_fire_lit = original->is_flare_lit = false;
    original->is_explosion = true;
    original->explosion_magnitude = 3.0f;
    original->flare_hue = 0.25f;
    original->vehicle_button_name = mm_string("horn");
    original->vehicle_parent_transform.m[12] = 5.0f;
    original->ice_type = 2;
    original->ice_scale = 4.0f;
    editor->select_component(original->id);
    mm_string copied;
    ASSERT_TRUE(editor->selected_component_text(copied));

    editor->paste_component_text(*platform, copied);
    c_playlist_location_component* pasted = *editor->current_location->components.back();
    ASSERT_NE(pasted, original);
    // Ice and the transform relative to a parent fall back to their plain values: type 0, scale 1
    // and no shift.
    EXPECT_EQ(pasted->ice_type, 0u);
    EXPECT_FLOAT_EQ(pasted->ice_scale, 1.0f);
    EXPECT_FLOAT_EQ(pasted->vehicle_parent_transform.m[12], 0.0f);

    // With its own id, place and ice put back, the paste prints as the copy.
    pasted->id = original->id;
    // Only what a paste sets anew is put back, so a difference in anything else still shows in the
    // text. The parent id needs no step here, as it was never set on the original.
    pasted->spawn_transform = original->spawn_transform;
    pasted->vehicle_parent_transform = original->vehicle_parent_transform;
    pasted->ice_type = original->ice_type;
    pasted->ice_scale = original->ice_scale;
    mm_string reprinted;
    // This prints the pasted component, because a paste leaves its new component selected.
    ASSERT_TRUE(editor->selected_component_text(reprinted));
    EXPECT_EQ(std::string(reprinted.c_str()), std::string(copied.c_str()));
}

TEST_F(mission_editor_editing, pasting_takes_only_a_component_and_only_a_working_copy)
{
    open_island_location();
    const uint32_t before = editor->current_location->components.size();
    // In turn: no text, text that is not XML, a wrong element name, two component types that are
    // not accepted, and a number that is not finite. The last one shows that a single bad value
    // rejects the whole component and not just that key.
    for (const char* text : {"", "not xml at all", "<other a=\"1\"/>", "<c component_type=\"40\"/>",
                             "<c component_type=\"9\"/>", "<c><spawn_local_offset y=\"nan\"/></c>"})
        editor->paste_component_text(*platform, mm_string(text));
    EXPECT_EQ(editor->current_location->components.size(), before);
    // Text that is refused must not use up an id. This is also why the two vehicles pasted below
    // get ids 1 and 2.
    EXPECT_EQ(editor->playlist.component_id_counter, 0u);

    // A vehicle naming a file elsewhere keeps its own working path, and the chooser opens for it.
    editor->set_view(*platform, mission_editor_view_location, true);
    editor->paste_component_text(
        *platform, mm_string("<c component_type=\"3\" vehicle_file_name=\"/etc/passwd\" vehicle_file_store=\"3\"/>"));
    c_playlist_location_component* vehicle = *editor->current_location->components.back();
    EXPECT_EQ(vehicle->vehicle_file_name, mission_working_vehicle_path(vehicle->id));
    EXPECT_EQ(vehicle->vehicle_file_store, 4u);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_choose_vehicle));
    // The chooser holds the id of the pasted vehicle, which ties the file picked there to this
    // component and not to a new one.
    EXPECT_EQ(editor->ui_root->load_vehicle_view->replace_target, vehicle->id);
    EXPECT_EQ(editor->selected_component, vehicle);

    // Another component's working copy is taken as it is.
    editor->paste_component_text(*platform, mm_string("<c component_type=\"3\" vehicle_file_name=\"data/missions_"
                                                      "working/vehicle_1.xml\" vehicle_file_store=\"4\"/>"));
    c_playlist_location_component* copy = *editor->current_location->components.back();
    // The path names vehicle 1 while this component has id 2: the path of any working copy is
    // kept, not just one that matches the component's own id.
    EXPECT_EQ(std::string(copy->vehicle_file_name.c_str()), "data/missions_working/vehicle_1.xml");
    EXPECT_EQ(copy->id, 2u);
}

// A path counts only as a whole: store 4, the exact folder, "vehicle_", at least one digit and
// nothing but digits, then ".xml" at the very end. The rows below the first each break one of
// these, for example "vehicle_1a.xml" by its letter and "vehicle_1.xml.bak" by what follows the
// ending.
TEST(mission_working_copies, only_the_working_folders_vehicle_files_count)
{
    const struct
    {
        const char* path;
        int32_t root;
        bool working;
    } cases[] = {
        {"data/missions_working/vehicle_12.xml", 4, true},
        {"data/missions_working/vehicle_12.xml", 3, false},
        {"data/missions_working/vehicle_.xml", 4, false},
        {"data/missions_working/vehicle_1a.xml", 4, false},
        {"data/missions_working/vehicle_1.xml.bak", 4, false},
        {"data/missions_working/vehicle_../../x.xml", 4, false},
        {"/data/missions_working/vehicle_1.xml", 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mission_is_working_vehicle_path(mm_string(c.path), c.root), c.working) << c.path;
}

} // namespace
