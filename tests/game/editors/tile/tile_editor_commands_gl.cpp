#include "loaded_tile_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"

#include "support/heap_bytes.h"
#include "support/host_flag.h"
#include "support/scripted_chooser.h"
#include "support/scripted_question.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

class tile_editor_commands : public loaded_tile_editor
{
protected:
    void SetUp() override
    {
        loaded_tile_editor::SetUp();
        question.yes = true;
        question_box_register(&question);
    }
    void TearDown() override
    {
        question_box_register(nullptr);
        loaded_tile_editor::TearDown();
    }

    bool rom_has(const std::string& relative) const { return std::filesystem::exists(files.rom_file(relative)); }
    bool assets_have(const std::string& relative) const
    {
        return std::filesystem::exists(files.asset_file(relative));
    }

    scripted_question question;
};

double distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

mm_vec3_f64 translation_of(const mm_mat4_f64& m) { return {m.m[12], m.m[13], m.m[14]}; }

// With nothing selected an add goes to the camera focus; with an object selected, to that
// object. Each add is recorded and becomes the selection.
TEST_F(tile_editor_commands, an_add_goes_to_the_focus_or_the_selection_and_is_recorded_and_selected)
{
    editor->camera_focus_target = {12.0f, 3.0f, -40.0f};
    step();
    command({12});
    ASSERT_EQ(editor->definition.lights_omni.size(), 1u);
    c_scene_object* omni = editor->definition.lights_omni.get(0);
    EXPECT_LT(distance(omni->get_position(), {12.0, 3.0, -40.0}), 1e-6);
    EXPECT_EQ(editor->selected_object, omni);
    EXPECT_EQ(editor->scene.selected_object, omni);
    EXPECT_TRUE(editor->history.can_undo());

    editor->camera_focus_target = {-200.0f, 0.0f, 100.0f};
    step();
    command({13});
    ASSERT_EQ(editor->definition.lights_spot.size(), 1u);
    c_scene_object* spot = editor->definition.lights_spot.get(0);
    EXPECT_LT(distance(spot->get_position(), {12.0, 3.0, -40.0}), 1e-6) << "at the selected light, not the focus";
    EXPECT_EQ(editor->selected_object, spot);

    // The add is undone as a whole.
    ASSERT_TRUE(editor->history.undo());
    EXPECT_EQ(editor->definition.lights_spot.size(), 0u);
}

// Beds are static edit areas of the bed preset and its extents; 30's vehicle is invisible.
TEST_F(tile_editor_commands, beds_are_static_edit_areas_of_the_bed_size)
{
    for (const uint32_t code : {29u, 30u})
    {
        SCOPED_TRACE(code);
        command({code});
        ASSERT_GT(editor->definition.edit_areas.size(), 0u);
        c_scene_object_edit_grid* bed = editor->definition.edit_areas.get(editor->definition.edit_areas.size() - 1);
        EXPECT_STREQ(bed->default_vehicle.c_str(), "bed");
        EXPECT_EQ(bed->grid_size, 5);
        EXPECT_TRUE(bed->is_static);
        EXPECT_EQ(bed->is_invisible_vehicle, code == 30);
        EXPECT_FLOAT_EQ(bed->size.x, 0.75f);
        EXPECT_FLOAT_EQ(bed->size.y, 0.25f);
        EXPECT_FLOAT_EQ(bed->size.z, 1.75f);
        EXPECT_EQ(editor->selected_object, bed);
    }
}

// Each value box is read, rounded, clamped, stored and shown again as stored.
TEST_F(tile_editor_commands, value_boxes_are_rounded_clamped_stored_and_shown_back)
{
    struct row
    {
        mm_dev_ui_item_editbox* c_application_state_tile_editor::* box;
        const char* typed;
        uint32_t code;
        const char* shown;
        double stored;
        double (*value)(const c_application_state_tile_editor&);
    };
    using editor_t = c_application_state_tile_editor;
    const row rows[] = {
        {&editor_t::spawn_rate_box, "0", 56, "1", 1, [](const editor_t& e) { return double(e.spawn_rate); }},
        {&editor_t::spawn_rate_box, "50", 56, "20", 20, [](const editor_t& e) { return double(e.spawn_rate); }},
        // Read as unsigned, a negative rate is a large one.
        {&editor_t::spawn_rate_box, "-5", 56, "20", 20, [](const editor_t& e) { return double(e.spawn_rate); }},
        {&editor_t::grid_angle_box, "22.6", 39, "23", 23 * 0.017453292,
         [](const editor_t& e) { return double(e.gizmo.angle_step); }},
        // Text that is no finite number leaves the value as it was.
        {&editor_t::grid_angle_box, "nan", 39, "23", 23 * 0.017453292,
         [](const editor_t& e) { return double(e.gizmo.angle_step); }},
        {&editor_t::world_angle_box, "-44.5", 42, "-44", -44 * 0.017453292,
         [](const editor_t& e) { return double(e.gizmo.grid_yaw); }},
        {&editor_t::grid_distance_box, "0.256", 38, "0.26", 0.26,
         [](const editor_t& e) { return double(e.gizmo.snap_step); }},
        {&editor_t::grid_distance_box, "-nan", 38, "0.26", 0.26,
         [](const editor_t& e) { return double(e.gizmo.snap_step); }},
        {&editor_t::paint_radius_box, "500", 55, "200.00", 200, [](const editor_t& e) { return e.paint_radius; }},
        {&editor_t::placement_radius_box, "1", 57, "4.00", 4, [](const editor_t& e) { return e.placement_radius; }},
        {&editor_t::placement_radius_box, "inf", 57, "4.00", 4, [](const editor_t& e) { return e.placement_radius; }},
        {&editor_t::planting_depth_box, "0.333", 59, "0.33", 0.33,
         [](const editor_t& e) { return double(e.planting_depth_max); }},
        {&editor_t::scale_max_box, "1.5", 61, "1.50", 1.5, [](const editor_t& e) { return double(e.scale_max); }},
        // Above the maximum the minimum is the maximum.
        {&editor_t::scale_min_box, "3", 60, "1.50", 1.5, [](const editor_t& e) { return double(e.scale_min); }},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(std::to_string(r.code) + " " + r.typed);
        mm_dev_ui_item_editbox* box = editor.get()->*r.box;
        ASSERT_NE(box, nullptr);
        box->set_text(mm_string(r.typed));
        command({r.code});
        EXPECT_STREQ(box->text.c_str(), r.shown);
        EXPECT_NEAR(r.value(*editor), r.stored, 1e-6);
    }
}

// The offset boxes move every object by what they hold; one holding no finite number moves
// nothing along its axis.
TEST_F(tile_editor_commands, the_move_offset_takes_only_finite_numbers)
{
    editor->camera_focus_target = {12.0f, 3.0f, -40.0f};
    step();
    command({12});
    ASSERT_EQ(editor->definition.lights_omni.size(), 1u);
    c_scene_object* omni = editor->definition.lights_omni.get(0);
    const char* typed[3] = {"nan", "2.5", "-inf"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(editor->move_offset_boxes[i], nullptr);
        editor->move_offset_boxes[i]->set_text(mm_string(typed[i]));
    }
    command({46});
    EXPECT_LT(distance(omni->get_position(), {12.0, 5.5, -40.0}), 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(editor->move_offset_boxes[i]->text.c_str(), "0");
}

// A paint mode shows exactly its own toggle on; a season toggle writes its bit.
TEST_F(tile_editor_commands, paint_modes_and_season_toggles_follow_their_buttons)
{
    mm_dev_ui_item_button_toggle* modes[] = {editor->spawn_toggle, editor->despawn_toggle, editor->erase_toggle};
    for (const uint32_t mode : {1u, 2u, 0u})
    {
        SCOPED_TRACE(mode);
        command({52 + mode});
        EXPECT_EQ(editor->paint_mode, int32_t(mode));
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(modes[i]->on != 0, i == mode) << i;
    }
    uint8_t& seasons = game_settings_get().season_flags;
    seasons = 0xff;
    editor->halloween_toggle->set_state(false);
    command({50});
    EXPECT_EQ(seasons, 0xfe);
    editor->christmas_toggle->set_state(false);
    command({51});
    EXPECT_EQ(seasons, 0xfc);
    editor->halloween_toggle->set_state(true);
    command({50});
    EXPECT_EQ(seasons, 0xfd);
}

// The pickers: a chosen mesh becomes a static mesh (6), a chosen physics file a triangle
// mesh (7) or a physics object (8), each at the placement point and selected.
TEST_F(tile_editor_commands, the_pickers_add_the_chosen_file_at_the_placement_point)
{
    scripted_chooser chooser;
    file_chooser_register(&chooser);
    editor->camera_focus_target = {30.0f, 4.0f, 60.0f};
    step();
    chooser.answer = files.rom_file("meshes/tiles/arid_01_terrain_0.mesh").string();
    command({6});
    ASSERT_EQ(editor->definition.meshes.size(), 1u);
    const c_scene_object_static_mesh* mesh = editor->definition.meshes.get(0);
    EXPECT_STREQ(mesh->file_name.c_str(), "meshes/tiles/arid_01_terrain_0.mesh");
    EXPECT_LT(distance(translation_of(mesh->transform), {30.0, 4.0, 60.0}), 1e-6);
    EXPECT_EQ(editor->selected_object, mesh);

    chooser.answer = files.rom_file("meshes/tiles/arid_01_terrain.phys").string();
    command({7});
    ASSERT_EQ(editor->definition.physics_meshes.size(), 1u);
    EXPECT_EQ(editor->selected_object, editor->definition.physics_meshes.get(0));
    command({8});
    ASSERT_EQ(editor->definition.physics_objects.size(), 1u);
    EXPECT_EQ(editor->selected_object, editor->definition.physics_objects.get(0));
    EXPECT_LT(distance(editor->definition.physics_objects.get(0)->get_position(), {30.0, 4.0, 60.0}), 1e-6);
    file_chooser_register(nullptr);
    EXPECT_EQ(chooser.opened, (std::vector<std::string>{"rom *.mesh", "rom *.phys", "rom *.phys"}));
}

// New markers start as the kinds the buttons name: a tile marker of type 8, a dynamic
// marker of item type 4.
TEST_F(tile_editor_commands, new_markers_take_their_buttons_types)
{
    command({23, 25});
    ASSERT_EQ(editor->definition.tile_markers.size(), 1u);
    EXPECT_EQ(editor->definition.tile_markers.get(0)->marker_type, 8);
    ASSERT_EQ(editor->definition.dynamic_markers.size(), 1u);
    EXPECT_EQ(editor->definition.dynamic_markers.get(0)->item_type, 4);
    EXPECT_EQ(editor->selected_object, editor->definition.dynamic_markers.get(0));
}

// Load (after a yes) and Browse (a file below a "rom" folder) replace the tile: its objects,
// its trees from the file beside it, an empty history and the tile's own rows.
TEST_F(tile_editor_commands, load_and_browse_replace_the_tile_with_its_trees)
{
    files.add_tile("island12");
    files.add_tile("arid_01");
    open("island12");
    const uint32_t island_meshes = editor->definition.meshes.size();
    const std::string arid_trees = tile_editor_data::read(files.rom_file("data/tiles/arid_01_instances.xml"));
    size_t arid_tree_count = 0;
    for (size_t at = arid_trees.find("<T>"); at != std::string::npos; at = arid_trees.find("<T>", at + 1))
        ++arid_tree_count;
    ASSERT_GT(arid_tree_count, 0u);
    const auto expect_arid_loaded = [&] {
        EXPECT_EQ(name_box(), "arid_01");
        ASSERT_EQ(editor->definition.meshes.size(), 1u);
        EXPECT_NE(std::string(editor->definition.meshes.get(0)->file_name.c_str()).find("arid_01"),
                  std::string::npos);
        EXPECT_EQ(editor->trees.size(), arid_tree_count);
        EXPECT_FALSE(editor->history.can_undo()) << "the history named objects of the tile that went";
        EXPECT_EQ(editor->selected_object, nullptr);
        EXPECT_GT(editor->properties.rows.size(), 0u) << "the tile's own rows";
    };

    command({12});
    ASSERT_NE(editor->selected_object, nullptr);
    editor->file_name_box->set_text(mm_string("arid_01"));
    question.yes = false;
    command({2});
    EXPECT_EQ(question.title, "Load");
    EXPECT_EQ(editor->definition.meshes.size(), island_meshes) << "No keeps the tile";
    EXPECT_TRUE(editor->history.can_undo());
    question.yes = true;
    command({2});
    expect_arid_loaded();

    scripted_chooser chooser;
    file_chooser_register(&chooser);
    open("island12");
    editor->file_name_box->set_text(mm_string("island12"));
    // Outside any "rom" folder nothing is loaded.
    chooser.answer = files.folder.file("elsewhere/data/tiles/arid_01.xml");
    command({1});
    EXPECT_EQ(editor->definition.meshes.size(), island_meshes);
    EXPECT_EQ(name_box(), "island12");
    chooser.answer = files.rom_file("data/tiles/arid_01.xml").string();
    command({1});
    file_chooser_register(nullptr);
    ASSERT_EQ(chooser.opened.size(), 2u);
    EXPECT_EQ(chooser.opened[0], "rom *.xml");
    expect_arid_loaded();
}

// A tile replaced by another lets go of what the last one held: loading two tiles in turn
// many times, with the editor's step between loads and without, holds the heap where the
// first round of both left it.
TEST_F(tile_editor_commands, a_replaced_tile_lets_go_of_the_last_ones_meshes_and_physics)
{
    files.add_tile("island12");
    files.add_tile("arid_01");
    const auto load = [&](const char* name) {
        editor->replace_tile(platform, mm_string((std::string("data/tiles/") + name + ".xml").c_str()));
    };
    for (int round = 0; round < 2; ++round)
    {
        open("island12");
        open("arid_01");
    }
    const size_t warm = test_heap_bytes();
    for (int round = 0; round < 4; ++round)
    {
        open("island12");
        open("arid_01");
    }
    const size_t stepped = test_heap_bytes();
    for (int round = 0; round < 4; ++round)
    {
        load("island12");
        load("arid_01");
    }
    step();
    const size_t unstepped = test_heap_bytes();
    // A tile's objects, meshes and physics are several megabytes: four kept would show.
    EXPECT_LT(stepped, warm + (1u << 20)) << "with a step between loads";
    EXPECT_LT(unstepped, warm + (1u << 20)) << "with no step between loads";
}

// The four quarter turns are saved whole; the first is the tile as it stands, the second
// has its objects and trees turned by 90 degrees about y; the tile is back as it was.
TEST_F(tile_editor_commands, export_rotated_saves_four_turned_copies_and_leaves_the_tile_as_it_was)
{
    files.add_tile("island12");
    open("island12");
    editor->definition.add_light_omni({100.0, 5.0, 20.0});
    mm_mat4_f64 tree = math_mat4_f64_make_identity();
    math_mat4_f64_translation(tree) = {50.0, 2.0, -30.0};
    editor->trees.clear();
    editor->trees.push_back(tree);
    std::vector<mm_vec3_f64> meshes_before;
    for (const c_scene_object_static_mesh* mesh : editor->definition.meshes)
        meshes_before.push_back(translation_of(mesh->transform));
    ASSERT_GT(meshes_before.size(), 1u);

    editor->file_name_box->set_text(mm_string("plain"));
    command({3});
    editor->file_name_box->set_text(mm_string("island12"));
    command({5});
    EXPECT_EQ(question.title, "Export Rotated");

    for (int i = 0; i < 4; ++i)
    {
        const std::string stem = "data/tiles/island12_rot_" + std::to_string(i);
        for (const char* suffix : {".xml", "_instances.xml", "_map_geometry.bin"})
            EXPECT_TRUE(rom_has(stem + suffix)) << stem << suffix;
        for (const char* suffix : {"_instances.xml", "_map_geometry.bin"})
            EXPECT_TRUE(assets_have(stem + suffix)) << stem << suffix;
    }
    for (const char* suffix : {".xml", "_instances.xml", "_map_geometry.bin"})
        EXPECT_EQ(tile_editor_data::read(files.rom_file(std::string("data/tiles/island12_rot_0") + suffix)),
                  tile_editor_data::read(files.rom_file(std::string("data/tiles/plain") + suffix)))
            << "the unturned copy is a plain save: " << suffix;

    mm_mat4_f64 quarter;
    math_mat4_f64_set_rotation_y(quarter, 1.5707963267948966);
    const auto turned = [&](const mm_vec3_f64& p) {
        return mm_vec3_f64{quarter.m[0] * p.x + quarter.m[4] * p.y + quarter.m[8] * p.z, p.y,
                           quarter.m[2] * p.x + quarter.m[6] * p.y + quarter.m[10] * p.z};
    };
    // A quarter turn about y moves x onto the z axis and keeps y.
    EXPECT_NEAR(std::abs(turned({1.0, 0.0, 0.0}).z), 1.0, 1e-12);

    c_scene_tile_definition rot_1;
    ASSERT_TRUE(rot_1.load_file(platform.file_system, mm_string("data/tiles/island12_rot_1.xml"), false, 0));
    ASSERT_EQ(rot_1.meshes.size(), meshes_before.size());
    for (uint32_t i = 0; i < rot_1.meshes.size(); ++i)
        EXPECT_LT(distance(translation_of(rot_1.meshes.get(i)->transform), turned(meshes_before[i])), 1e-3) << i;
    ASSERT_EQ(rot_1.lights_omni.size(), editor->definition.lights_omni.size());
    EXPECT_LT(distance(rot_1.lights_omni.get(rot_1.lights_omni.size() - 1)->get_position(),
                       turned({100.0, 5.0, 20.0})),
              1e-3);

    EXPECT_EQ(name_box(), "island12");
    for (uint32_t i = 0; i < editor->definition.meshes.size(); ++i)
        EXPECT_LT(distance(translation_of(editor->definition.meshes.get(i)->transform), meshes_before[i]), 1e-4)
            << i;
    ASSERT_EQ(editor->trees.size(), 1u);
    EXPECT_LT(distance(translation_of(editor->trees.get(0)), {50.0, 2.0, -30.0}), 1e-4);

    editor->load_tree_instances(platform, mm_string("data/tiles/island12_rot_1_instances.xml"));
    ASSERT_EQ(editor->trees.size(), 1u);
    EXPECT_LT(distance(translation_of(editor->trees.get(0)), turned({50.0, 2.0, -30.0})), 1e-3)
        << "the trees turn with the tile";
}

// Resave All goes through the tile files whose path holds the filter, in name order, never
// takes a tree list for a tile, and leaves a file it cannot read as it was; the last tile
// it saved stays loaded under its name.
TEST_F(tile_editor_commands, resave_all_saves_the_filtered_tiles_and_skips_tree_lists_and_damaged_files)
{
    for (const char* name : {"island12", "arid_01", "arid_02"})
        files.add_tile(name);
    const std::string damaged = "<?xml version=\"1.0\"?>\n<definition><meshes>";
    files.folder.put("rom/data/tiles/arid_zz.xml", damaged);
    const std::string arid_02_before = tile_editor_data::read(files.rom_file("data/tiles/arid_02.xml"));

    editor->filter_box->set_text(mm_string("arid"));
    command({63});
    EXPECT_EQ(question.title, "Resave All");

    for (const char* name : {"arid_01", "arid_02"})
        for (const char* suffix : {"_instances.xml", "_map_geometry.bin"})
            EXPECT_TRUE(assets_have(std::string("data/tiles/") + name + suffix)) << name << suffix;
    EXPECT_FALSE(assets_have("data/tiles/island12_map_geometry.bin")) << "outside the filter";
    for (const char* written : {"arid_01_instances_instances.xml", "arid_01_instances_map_geometry.bin",
                                "arid_01_instances.xml.xml"})
    {
        EXPECT_FALSE(rom_has(std::string("data/tiles/") + written)) << written;
        EXPECT_FALSE(assets_have(std::string("data/tiles/") + written)) << written;
    }
    EXPECT_EQ(tile_editor_data::read(files.rom_file("data/tiles/arid_zz.xml")), damaged);
    EXPECT_FALSE(rom_has("data/tiles/arid_zz_map_geometry.bin"));
    EXPECT_FALSE(rom_has("data/tiles/arid_zz_instances.xml"));

    // arid_02 is the last tile saved: loaded, named, and its file holds the same tile.
    EXPECT_EQ(name_box(), "arid_02");
    ASSERT_EQ(editor->definition.meshes.size(), 1u);
    EXPECT_NE(std::string(editor->definition.meshes.get(0)->file_name.c_str()).find("arid_02"), std::string::npos);
    c_scene_tile_definition resaved;
    ASSERT_TRUE(resaved.load_file(platform.file_system, mm_string("data/tiles/arid_02.xml"), false, 0));
    ASSERT_EQ(resaved.meshes.size(), 1u);
    EXPECT_STREQ(resaved.meshes.get(0)->file_name.c_str(), editor->definition.meshes.get(0)->file_name.c_str());
    EXPECT_FALSE(arid_02_before.empty());
}

// The test commands save the tile and start a game on it, creative for 45; without a name, or
// with one the save refuses, they do nothing.
TEST_F(tile_editor_commands, test_commands_save_and_start_a_game_on_the_tile)
{
    struct row
    {
        uint32_t code;
        bool creative;
    };
    for (const row r : {row{44, false}, row{45, true}})
    {
        SCOPED_TRACE(r.code);
        host_flag host(false);
        session_open_flag open_session(true);
        c_application_data fresh;
        game_settings::game_mode& mode = game_settings_get().game_mode_settings;
        mode.base_island = mm_string("data/tiles/island12.xml");
        mode.infinite_money = mode.unlock_all_islands = mode.creative_menu = mode.unlock_all_components = false;
        fresh.custom_game.save_name = mm_string("a saved world");

        // Neither no name nor one the save refuses starts a game.
        for (const char* refused : {"", "../x"})
        {
            editor->file_name_box->set_text(mm_string(refused));
            editor->dev_ui.events.push_back(r.code);
            editor->update_fixed(platform, fresh);
            EXPECT_EQ(fresh.requested_state_kind, uint32_t(application_state_none)) << refused;
            EXPECT_STREQ(mode.base_island.c_str(), "data/tiles/island12.xml") << refused;
            EXPECT_FALSE(network_is_server()) << refused;
            EXPECT_EQ(fresh.network.local_peer, nullptr) << refused;
        }

        const std::string name = "my_tile_" + std::to_string(r.code);
        editor->file_name_box->set_text(mm_string(name.c_str()));
        editor->dev_ui.events.push_back(r.code);
        editor->update_fixed(platform, fresh);
        EXPECT_TRUE(rom_has("data/tiles/" + name + ".xml"));
        EXPECT_TRUE(assets_have("data/tiles/" + name + "_map_geometry.bin"));
        EXPECT_EQ(std::string(mode.base_island.c_str()), "data/tiles/" + name + ".xml");
        EXPECT_EQ(fresh.requested_state_kind, 2u);
        EXPECT_TRUE(fresh.custom_game.save_name.empty()) << "a new world";
        for (const bool setting : {mode.infinite_money, mode.unlock_all_islands, mode.creative_menu,
                                   mode.unlock_all_components})
            EXPECT_EQ(setting, r.creative);
        EXPECT_TRUE(network_is_server());
        EXPECT_FALSE(network_session_is_open());
        EXPECT_NE(fresh.network.local_peer, nullptr) << "the local host started";
    }
}

} // namespace
