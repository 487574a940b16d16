/*
 * Checks the mission editor after its create has run on a worker thread with no GL context. The
 * fixture lays out a small data folder, builds the editor over it and waits for the worker, so the
 * tests themselves run on one thread. They then read the editor's state directly: the location
 * catalogue and the choosers whose cards point into it, the playlist and its overview, the mesh
 * references, the orbit camera and the input flags. Mesh requests stay on the deferred manager's
 * queue, and TearDown hands the references back before the editor goes.
 */
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/e_mission_editor_page.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/scene/c_scene.h"

#include "game/editors/mission/mission_editor_fixture.h"
#include "support/data_folder.h"

#include "engine/foundation/files/mm_data_directory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Turns the engine's string into a std::string, so that gtest compares the characters and prints
// both sides when an expectation fails.
std::string text(const mm_string& value)
{
    return std::string(value.c_str());
}

// Looks the text up by id in the table the fixture has reset to the built-in texts. An expectation
// can then name an id without repeating the wording, but it only works once SetUp has filled that
// table.
std::string localised(uint32_t id)
{
    return text(localisation_get_text(id));
}

// The editor made and created on a worker without GL, as the game's load does, over a data
// folder of its own: the build's meshes, graphics and sounds, and of the arid grid only the
// tiles of cells (0, 0) and (7, 5).
class mission_editor_state : public ::testing::Test
{
protected:
    // The order is part of the setup: the files and meshes must be in the folder, and the texts
    // and font loaded, before create runs, because create reads them. The crate reference and the
    // mesh count have to come before the editor too, or they would not describe the state without
    // it.
    void SetUp() override
    {
        // An empty root element is enough for a cell to be listed. The catalogue test relies on
        // exactly these two files: they become rows 369 and 370, and the row after them is already
        // arid_01.
        folder.put("rom/data/tiles/arid_island_0_0.xml", "<tile/>");
        folder.put("rom/data/tiles/arid_island_7_5.xml", "<tile/>");
        folder.link_previous("system");
        // Reads below "rom/" follow no links: the meshes the editor asks for are copied.
        const std::filesystem::path build_rom = std::filesystem::path(build_data) / "rom";
        // These are the meshes that do not belong to an object type; those of the object types are
        // added from the editor's own list below.
        std::vector<std::string> meshes = {"meshes/sky_sphere.mesh", "meshes/unit_cube_centred.mesh",
                                           "graphics/arrow.mesh", "meshes/rotation_widget.mesh"};
        // The path is derived from the type in two steps, dynamic object type to movable kind to
        // mesh, the same chain the mesh test uses for its expected paths. A type added to the
        // editor's list is thus copied without a change here.
        for (int32_t type : c_game_state_mission_editor::meshed_object_types)
            meshes.push_back(text(movable_kind_mesh(dynamic_object_type_to_movable_kind(type))));
        for (const std::string& mesh : meshes)
        {
            // copy_file does not create missing directories, so the parent is made first.
            // Overwriting is allowed because a path that occurs twice in the list would otherwise
            // make the second copy throw.
            std::filesystem::create_directories(std::filesystem::path(folder.file("rom/" + mesh)).parent_path());
            std::filesystem::copy_file(build_rom / mesh, folder.file("rom/" + mesh),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        platform = std::make_unique<mm_platform>();
        mission_editor_test_texts_and_font(*platform, data);
        scene = std::make_unique<c_scene>();
        // A reference the game holds before the editor exists, to the mesh of type 2.
        deferred.load_mesh(platform->file_system, mm_string("meshes/crate.mesh"), held_crate);
        // Taken after the crate is loaded and before the editor exists, so the count includes the
        // crate. Destroying the editor's UI must bring the count back to this number, and
        // releasing the crate as well must bring it to one less.
        meshes_before = deferred.mesh_count();
        editor = std::make_unique<c_game_state_mission_editor>(deferred, gpu, *scene);
        // The lambda captures the fixture by reference, which is sound because the join follows at
        // once and nothing else touches the members meanwhile. An exception that escapes the
        // lambda would end the whole process instead of failing one test.
        std::thread worker([&] {
            editor->create(*platform, gpu, data, scene->audio_environment, *scene, logic_to_game);
        });
        worker.join();
    }

    void TearDown() override
    {
        // The editor is null here when a test has already destroyed it. Otherwise destroy_ui must
        // run first, while the editor, the platform and the application data all still exist.
        if (editor != nullptr)
            editor->destroy_ui(*platform, data);
        editor.reset();
        deferred.release_mesh(held_crate);
    }

    // The rows a selector's cards show, in order.
    static std::vector<const mission_location_entry*> rows_of(const c_ui_mission_editor_location_selector& selector)
    {
        // The pointers are returned as the cards hold them, so a test can compare addresses with
        // the catalogue's rows. The cast is unchecked and relies on the grid holding nothing but
        // location cards.
        std::vector<const mission_location_entry*> rows;
        for (uint32_t i = 0; i < selector.grid->items.size(); ++i)
            rows.push_back(
                static_cast<const c_ui_mission_editor_location_selector::location*>(selector.grid->items.get(i))
                    ->location_option);
        return rows;
    }

    // Finds the first catalogue row of a tile by its full path: "mega_island_7_6" is looked up as
    // "data/tiles/mega_island_7_6.xml". Null means that no row has that path. Rows without a tile
    // file, such as "arctic_ocean", cannot be found this way.
    const mission_location_entry* row_of_tile(const char* tile_name) const
    {
        const mm_string path = mm_string("data/tiles/").concat_c_string(tile_name).concat_c_string(".xml");
        for (uint32_t i = 0; i < editor->location_catalogue.size(); ++i)
            if (editor->location_catalogue.get(i).tile_path == path)
                return &editor->location_catalogue.get(i);
        return nullptr;
    }

    // Read before the test's folder takes its place.
    const std::string build_data = data_directory().c_str();
    test_data_folder folder;
    std::unique_ptr<mm_platform> platform;
    c_application_data data;
    std::unique_ptr<c_scene> scene;
    c_resource_manager_deferred deferred;
    mm_resource_manager gpu;
    c_event_logic_to_game_queue logic_to_game;
    // Stands for a user of the mesh outside the editor, which shows whether the editor shares
    // meshes and gives back only its own references.
    mm_shared_data<c_resource_mesh> held_crate;
    uint32_t meshes_before = 0;
    // Declared last and so destroyed first: the editor is built on the scene and both resource
    // managers, which must outlive it.
    std::unique_ptr<c_game_state_mission_editor> editor;
};

TEST_F(mission_editor_state, the_catalogue_lists_every_tile_in_order_and_both_choosers_show_it)
{
    const mm_queue<mission_location_entry>& rows = editor->location_catalogue;
    // The total is the sum of the blocks checked below: 289 island rows (0 to 288), 44 rail tiles
    // (289 to 332), 36 volcanic cells (333 to 368), 2 arid cells (369 and 370) and 14 numbered
    // arid tiles (371 to 384). The assertion stops the test on a wrong count, which keeps the
    // fixed row numbers that follow within the queue.
    ASSERT_EQ(rows.size(), 385u);

    // The open ocean has no tile; the Arctic sea is a tile without a file or map.
    EXPECT_EQ(text(rows.get(0).tile_path), "");
    EXPECT_EQ(text(rows.get(0).map_geometry_path), "");
    EXPECT_EQ(text(rows.get(0).display_name), localised(156));
    EXPECT_EQ(text(rows.get(62).tile_path), "arctic_ocean");
    EXPECT_EQ(text(rows.get(62).map_geometry_path), "");
    EXPECT_EQ(text(rows.get(1).tile_path), "data/tiles/island12.xml");
    EXPECT_EQ(text(rows.get(1).map_geometry_path), "data/tiles/island12_map_geometry.bin");

    // Rows 14 and 15 show one text twice; rows 36 and 37 their tile name.
    for (uint32_t i : {13u, 14u})
        EXPECT_EQ(text(rows.get(i).display_name), text(rows.get(i).description)) << i;
    EXPECT_EQ(text(rows.get(35).display_name), "island_33_tile_08");
    EXPECT_EQ(text(rows.get(35).description), "island_33_tile_08");

    // Four cells of the main island come ahead of its grid, with texts of their own. The
    // description is the tile name, a full stop, a space and the text, so row 100 reads
    // "mega_island_12_6. " followed by text 981.
    const struct
    {
        uint32_t row;
        const char* tile;
        uint32_t name_text;
        uint32_t description_text;
    } main_island_rows[] = {
        {100, "mega_island_12_6", 980, 981},
        {101, "mega_island_15_2", 982, 983},
        {102, "mega_island_2_6", 984, 985},
        {103, "mega_island_9_8", 986, 987},
    };
    for (const auto& row : main_island_rows)
    {
        EXPECT_EQ(text(rows.get(row.row).tile_path), std::string("data/tiles/") + row.tile + ".xml");
        EXPECT_EQ(text(rows.get(row.row).display_name), localised(row.name_text));
        EXPECT_EQ(text(rows.get(row.row).description), std::string(row.tile) + ". " + localised(row.description_text));
    }

    // The main island from (0, 0): a plain cell, the named cells once, the empty ones never.
    EXPECT_EQ(text(rows.get(104).display_name), "mega_island_0_0");
    // A cell without a text keeps the full stop after its name but has no space behind it.
    EXPECT_EQ(text(rows.get(104).description), "mega_island_0_0.");
    for (const char* absent : {"mega_island_9_0", "mega_island_19_9", "mega_island_14_1"})
        EXPECT_EQ(row_of_tile(absent), nullptr) << absent;
    // A named cell found in the grid itself: it must show a name other than its tile's, while the
    // description still starts with the tile name.
    const mission_location_entry* place = row_of_tile("mega_island_7_6");
    ASSERT_NE(place, nullptr);
    EXPECT_NE(text(place->display_name), "mega_island_7_6");
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix. The size check after it makes sure that some text follows the prefix.
    EXPECT_EQ(text(place->description).rfind("mega_island_7_6. ", 0), 0u) << text(place->description);
    EXPECT_GT(text(place->description).size(), std::string("mega_island_7_6. ").size());
    // The cell already stands at row 100, so the grid must skip it when it gets there. Counting
    // over the whole catalogue catches a second entry wherever it lands.
    int main_island_twelve_six = 0;
    for (uint32_t i = 0; i < rows.size(); ++i)
        main_island_twelve_six += rows.get(i).tile_path == mm_string("data/tiles/mega_island_12_6.xml") ? 1 : 0;
    EXPECT_EQ(main_island_twelve_six, 1);

    // After the 289 island rows: the rail tiles without descriptions, then the volcanic ones.
    EXPECT_EQ(text(rows.get(289).display_name), "track_curve_left_diagonal_rot_0");
    EXPECT_EQ(text(rows.get(289).description), "");
    EXPECT_EQ(text(rows.get(332).display_name), "track_bridge_diagonal_right");
    EXPECT_EQ(text(rows.get(333).display_name), "volcanic_0_7");
    EXPECT_EQ(text(rows.get(368).display_name), "volcanic_10_7");

    // The volcanic region in its own order, and none of the main island's empty cells.
    std::string volcanic;
    // The names are joined without their prefix, "volcanic_0_7" giving "0_7 ", so one comparison
    // covers both the set of cells and their order, and a failure prints the whole sequence.
    for (uint32_t i = 333; i < 369; ++i)
        volcanic += text(rows.get(i).display_name).substr(std::string("volcanic_").size()) + " ";
    EXPECT_EQ(volcanic, "0_7 0_8 0_9 1_6 1_7 1_8 1_9 2_6 2_7 2_8 3_6 3_7 3_8 4_6 4_7 4_8 5_6 5_7 5_8 5_9 6_5 6_6 "
                        "6_7 6_8 7_5 7_6 7_7 7_8 8_5 8_6 8_7 9_5 9_6 9_7 10_6 10_7 ");
    for (const char* empty : {"9_0", "10_0", "13_0", "14_1", "15_9", "16_9", "17_9", "18_8", "18_9", "19_8", "19_9"})
        EXPECT_EQ(row_of_tile((std::string("mega_island_") + empty).c_str()), nullptr) << empty;

    // Of the arid grid only the shipped cells; (7, 5) has its own texts.
    EXPECT_EQ(text(rows.get(369).display_name), "arid_island_0_0");
    // Unlike a plain cell of the main island, a plain arid cell is described by its bare name,
    // without a full stop.
    EXPECT_EQ(text(rows.get(369).description), "arid_island_0_0");
    EXPECT_EQ(text(rows.get(370).tile_path), "data/tiles/arid_island_7_5.xml");
    EXPECT_EQ(text(rows.get(370).display_name), localised(2165));
    EXPECT_EQ(text(rows.get(370).description), localised(2166));
    EXPECT_EQ(text(rows.get(371).display_name), "arid_01");
    EXPECT_EQ(text(rows.get(384).display_name), "arid_14");

    // Both choosers hold every row, in catalogue order, by reference.
    ASSERT_NE(editor->ui_root, nullptr);
    for (const c_ui_mission_editor_location_selector* selector :
         {editor->ui_root->location_selector, editor->ui_root->env_mod_location_selector})
    {
        ASSERT_NE(selector, nullptr);
        const std::vector<const mission_location_entry*> shown = rows_of(*selector);
        ASSERT_EQ(shown.size(), rows.size());
        // Addresses are compared, not texts: a card holding a copy of the row would fail even if
        // it looked the same.
        for (uint32_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(shown[i], &rows.get(i)) << i;
    }
}

// The choosers' cards keep pointers to the catalogue's rows, so the catalogue must not move its
// storage once they exist. When it is full, add_location_entry has to return null and leave it as
// it was.
TEST_F(mission_editor_state, a_full_catalogue_refuses_a_row_instead_of_moving_the_rows_the_choosers_show)
{
    const mission_location_entry* first = &editor->location_catalogue.get(0);
    // Rows are added until the size reaches the capacity, and none of these may be refused. The
    // next one is the first beyond the limit.
    while (editor->location_catalogue.size() < editor->location_catalogue.get_capacity())
        ASSERT_NE(editor->add_location_entry(*platform, mm_string("x"), mm_string("x"), mm_string("x")), nullptr);
    EXPECT_EQ(editor->add_location_entry(*platform, mm_string("y"), mm_string("y"), mm_string("y")), nullptr);
    EXPECT_EQ(&editor->location_catalogue.get(0), first);
    // Accepted rows got a card as they were added and the refused one did not, so cards and rows
    // still match in number.
    EXPECT_EQ(rows_of(*editor->ui_root->location_selector).size(), editor->location_catalogue.size());
}

TEST_F(mission_editor_state, create_starts_an_empty_unnamed_addon_on_the_overview_with_its_key_hints)
{
    EXPECT_EQ(text(editor->playlist.name), "Unnamed Addon");
    EXPECT_TRUE(editor->playlist.locations.empty());
    EXPECT_EQ(text(editor->upload_request.title), "Mission Playlist");
    EXPECT_TRUE(editor->upload_request.is_new_item);
    ASSERT_NE(editor->ui_root, nullptr);
    EXPECT_EQ(editor->ui_root->editor, editor.get());
    EXPECT_EQ(editor->ui_root->page, int32_t(mission_editor_page_playlist));
    // The views the pages show are all built under the state's interface.
    const c_ui_mission_editor_interface& root = *editor->ui_root;
    EXPECT_NE(root.playlist_view, nullptr);
    EXPECT_NE(root.load_view, nullptr);
    EXPECT_NE(root.save_view, nullptr);
    EXPECT_NE(root.load_vehicle_view, nullptr);
    EXPECT_NE(root.workshop_view, nullptr);
    EXPECT_NE(root.script_editor, nullptr);
    EXPECT_EQ(root.context, platform.get());
    ASSERT_NE(root.playlist_view->properties, nullptr);
    // The panel must point at the editor's own playlist; a copy would not follow later changes.
    EXPECT_EQ(root.playlist_view->properties->playlist, &editor->playlist);
    // The ids stand in the order of the help popups, and the last one does not continue the run.
    // The loop indexes this array up to help_popup_count, so a new popup needs its id added here.
    const uint32_t hint_texts[] = {150, 151, 152, 153, 154, 155, 2349};
    for (uint32_t i = 0; i < c_game_state_mission_editor::help_popup_count; ++i)
    {
        ASSERT_NE(editor->help_popups[i], nullptr) << i;
        EXPECT_EQ(text(editor->help_popups[i]->text), localised(hint_texts[i])) << i;
    }
    // The loop compares two lookups, which would also agree if both came back empty. One literal
    // text rules that out.
    EXPECT_EQ(text(editor->help_popups[0]->text), "Press [f] to focus on hovered mouse position");
    // The editor comes from a plain make_unique, so it is the allocation that has to deliver an
    // address divisible by 32.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(editor.get()) % 32, 0u);
}

TEST_F(mission_editor_state, the_overview_is_rebuilt_from_the_playlist_with_one_card_per_location_and_its_tiles_map)
{
    // One ordinary location and one environment mod, so that each of the two sections must receive
    // exactly its own.
    for (const bool env_mod : {false, true})
    {
        auto* location = new c_playlist_location;
        // The counter is raised before it is used, so the ids are 1 and 2, as the table of
        // sections below expects.
        location->id = ++editor->playlist.location_id_counter;
        location->is_env_mod = env_mod;
        // The location stores only the tile's path, taken from row 1 or row 2. The rebuilt card
        // has to find its way back from that path to the same catalogue row.
        location->tile = editor->location_catalogue.get(env_mod ? 2 : 1).tile_path;
        location->name = mm_string(env_mod ? "MOD" : "BASE");
        editor->playlist.locations.push_back_owned(location);
    }
    editor->playlist.name = mm_string("Harbour Run");
    // Twice: a rebuild replaces the cards, it does not add to them.
    editor->rebuild_playlist_view(*platform);
    editor->rebuild_playlist_view(*platform);

    c_ui_mission_editor_playlist_view& view = *editor->ui_root->playlist_view;
    // The heading shows the name in capitals, while the playlist keeps it as it was set.
    EXPECT_EQ(text(view.properties->heading->text_element->text), "HARBOUR RUN");
    const struct
    {
        c_ui_mission_editor_playlist_view::location_section* section;
        uint32_t id;
        uint32_t catalogue_row;
    } sections[] = {{view.locations, 1, 1}, {view.env_mod_locations, 2, 2}};
    for (const auto& expected : sections)
    {
        ASSERT_EQ(expected.section->thumbnails.size(), 1u) << expected.id;
        ASSERT_EQ(expected.section->grid->items.size(), 1u) << expected.id;
        const c_ui_mission_editor_playlist_view::location_card& card = *expected.section->thumbnails.get(0);
        EXPECT_EQ(card.location_id, expected.id);
        EXPECT_EQ(card.image->location_option, &editor->location_catalogue.get(expected.catalogue_row));
    }
}

TEST_F(mission_editor_state, every_listed_object_type_gets_its_props_mesh_and_destroy_ui_gives_every_reference_back)
{
    // The expected list is written out in full so that a change to the editor's list has to be
    // made here on purpose. The order counts too and is not purely numeric: 4 comes before 3.
    const int32_t create_order[] = {2,  4,  3,  5,  9,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                    43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 69, 70};
    for (uint32_t i = 0; i < c_game_state_mission_editor::meshed_object_type_count; ++i)
        EXPECT_EQ(c_game_state_mission_editor::meshed_object_types[i], create_order[i]) << i;

    // Marks the listed types for lookup by number. The loop below then covers the whole range, so
    // it also catches an unlisted type that was given a mesh.
    bool meshed[c_game_state_mission_editor::object_type_count] = {};
    for (int32_t type : create_order)
        meshed[type] = true;
    for (uint32_t type = 0; type < c_game_state_mission_editor::object_type_count; ++type)
    {
        const c_resource_mesh* mesh = editor->object_type_meshes[type].get();
        if (!meshed[type])
        {
            EXPECT_EQ(mesh, nullptr) << type;
            continue;
        }
        ASSERT_NE(mesh, nullptr) << type;
        EXPECT_EQ(text(mesh->path), text(movable_kind_mesh(dynamic_object_type_to_movable_kind(int32_t(type)))))
            << type;
    }
    EXPECT_EQ(text(editor->object_type_meshes[2].get()->path), "meshes/crate.mesh");
    // Loading a path that is already held must yield the same resource, not a second copy of it.
    EXPECT_EQ(editor->object_type_meshes[2].get(), held_crate.get());
    EXPECT_EQ(text(editor->object_type_meshes[69].get()->path), "meshes/component_steam_coal.mesh");
    EXPECT_EQ(text(editor->object_type_meshes[70].get()->path), "meshes/volcano_rock_a.mesh");
    EXPECT_EQ(text(editor->sky_mesh.get()->path), "meshes/sky_sphere.mesh");
    // The preview's sky is the same mesh, held on its own.
    EXPECT_EQ(editor->preview_world.sky_mesh.get(), editor->sky_mesh.get());
    EXPECT_EQ(text(editor->move_gizmo.mesh.get()->path), "graphics/arrow.mesh");
    // Nothing reached the GPU: every request waits on the queue.
    EXPECT_GT(deferred.queued_count(), 0u);

    editor->destroy_ui(*platform, data);
    // The crate the game holds is still counted here, so the number matches the one taken before
    // the editor was made.
    EXPECT_EQ(deferred.mesh_count(), meshes_before);
    for (const mm_shared_data<c_resource_mesh>& mesh : editor->object_type_meshes)
        EXPECT_EQ(mesh.get(), nullptr);
    // The game's own reference is the crate's last holder: none of the editor's was kept.
    deferred.release_mesh(held_crate);
    EXPECT_EQ(deferred.mesh_count(), meshes_before - 1);
    // Destroyed here so that TearDown finds no editor and does not call destroy_ui a second time.
    editor.reset();
}

// Follows the camera from its state after create through two updates. The matrix is read through a
// reference, so the expectations after an update see the new values.
TEST_F(mission_editor_state, the_camera_waits_at_the_orbit_centre_then_stands_back_along_yaw_and_pitch)
{
    const mm_mat4_f64& transform = editor->camera.transform;
    EXPECT_EQ(transform.m[12], 0.0);
    EXPECT_EQ(transform.m[13], 0.0);
    EXPECT_EQ(transform.m[14], 0.0);
    EXPECT_FLOAT_EQ(editor->camera.near_plane, 0.025f);
    EXPECT_FLOAT_EQ(editor->camera.far_plane, 20100.0f);
    EXPECT_FLOAT_EQ(editor->camera.field_of_view, 1.22f);

    c_game_state_switch handover;
    editor->update_after_logic(*platform, data, handover);
    // The offset (-100, 141.42, -100) has length 200. At a pitch of 45 degrees the height is 200 *
    // 0.7071 = 141.42, and the same horizontal distance, split evenly by a yaw of 45 degrees,
    // gives 100 on each axis.
    EXPECT_NEAR(transform.m[12], -100.0, 1e-3);
    EXPECT_NEAR(transform.m[13], 141.42, 1e-2);
    EXPECT_NEAR(transform.m[14], -100.0, 1e-3);
    // It looks along its third column, at the centre.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(transform.m[8 + axis] * 200.0, -transform.m[12 + axis], 1e-3) << axis;

    // A moved centre moves the camera with it; yaw turns it about the vertical.
    editor->camera_target.current = {10.0, 3.0, -5.0};
    // With yaw and pitch at zero the camera stands level behind the centre on the z axis: -5 - 50
    // = -55, while x and y are those of the centre.
    editor->camera_yaw.current = 0.0f;
    editor->camera_pitch.current = 0.0f;
    editor->camera_distance.current = 50.0f;
    editor->update_after_logic(*platform, data, handover);
    EXPECT_NEAR(transform.m[12], 10.0, 1e-9);
    EXPECT_NEAR(transform.m[13], 3.0, 1e-9);
    EXPECT_NEAR(transform.m[14], -55.0, 1e-9);
}

// The flags are set by hand, as if the buttons and keys had been down when the editor was left.
// Entering must clear them all, or a drag or modifier would go on with nothing pressed.
TEST_F(mission_editor_state, enter_lets_go_of_everything_held_while_the_editor_was_away)
{
    editor->left_button_held = editor->orbit_held = editor->pan_held = true;
    editor->shift_held = editor->ctrl_held = true;
    c_game_state_switch handover;
    // Gives the handover some contents, so that the size of 0 after entering shows that enter
    // emptied it.
    handover.workbench_data.resize(16);
    handover.requested = game_state_index_mission_editor;
    editor->enter(*platform, data, handover);
    for (bool held : {editor->left_button_held, editor->orbit_held, editor->pan_held, editor->shift_held,
                      editor->ctrl_held})
        EXPECT_FALSE(held);
    EXPECT_EQ(handover.workbench_data.size, 0u);
}

} // namespace
