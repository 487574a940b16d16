#include "engine/foundation/files/mm_file_system.h"
#include "engine/physics/mm_physics_mesh_data.h"
#include "engine/render/mm_mesh_file.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/generation/rail_network_builder.h"
#include "game/world/tiles/generation/world_layout_cells.h"

#include "support/tile_seams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The families of tiles the world generator writes in code, read back from the build's
// "rom/": every file whole, the railway's ends, the seams of each landmass and the markers
// players start at.

namespace
{

mm_string world_content_test_path(const std::string& name, const char* suffix = ".xml")
{
    return mm_string(("data/tiles/" + name + suffix).c_str());
}

// Every tile name in the data folder.
std::vector<std::string> world_content_test_names()
{
    std::vector<std::string> names;
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    if (data == nullptr)
        return names;
    const std::regex tile(R"(([a-z0-9_]+)\.xml)");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(data) / "rom/data/tiles"))
    {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, tile) && file.find("_instances.xml") == std::string::npos)
            names.push_back(match[1]);
    }
    std::sort(names.begin(), names.end());
    return names;
}


class world_content_test : public testing::Test
{
protected:
    mm_file_system files;
};

} // namespace

TEST_F(world_content_test, every_generated_tile_loads_whole_with_its_meshes_and_collision)
{
    const std::vector<std::string> names = world_content_test_names();
    ASSERT_GT(names.size(), 250u);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, world_content_test_path(name), false, 0));
        EXPECT_GT(tile.meshes.size() + tile.train_tracks.size(), 0u);
        for (c_scene_object_static_mesh* mesh : tile.meshes)
        {
            mm_byte_buffer bytes;
            ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, mesh->file_name), bytes)) << mesh->file_name.c_str();
            mm_mesh_file file;
            file.read(bytes);
            ASSERT_FALSE(file.sub_meshes.empty()) << mesh->file_name.c_str();
        }
        for (c_scene_object_physics_static* body : tile.physics_objects)
            EXPECT_NE(body->body, nullptr) << body->file_name.c_str();
        for (c_scene_object_physics_mesh_static* body : tile.physics_meshes)
            EXPECT_NE(body->body, nullptr) << body->file_name.c_str();
        c_tile_map_geometry map;
        EXPECT_TRUE(map.load_file(files, world_content_test_path(name, "_map_geometry.bin")));
        mm_queue<mm_vec4> trees;
        EXPECT_TRUE(tile_instances_load_trees(files, world_content_test_path(name, "_instances.xml"), trees));
        // A volcano's lava surface has its height picture.
        for (c_scene_object_volcano_marker* volcano : tile.volcano_markers)
        {
            mm_byte_buffer bytes;
            EXPECT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, volcano->heightmap_filename), bytes))
                << volcano->heightmap_filename.c_str();
        }
    }
}

// Each piece's ends lie exactly on the exits of its mask, at rail height, and nowhere else,
// so the nodes of neighbouring pieces meet.
TEST_F(world_content_test, track_ends_sit_on_the_exits_of_their_masks)
{
    c_world_tile_layout empty;
    mm_queue<rail_track_piece> table;
    rail_build_track_piece_table(table, empty);
    const int steps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    int checked = 0;
    for (const rail_track_piece& piece : table)
    {
        std::string name = piece.name.c_str();
        // Never placed by the network, so never made.
        if (name == "mainland_container_depot")
            continue;
        // The network's station of that name stands on the cell the group gives (0, 3).
        if (name == "mega_island_0_4")
            name = "mega_island_0_3";
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, world_content_test_path(name), false, 0));
        std::map<const c_scene_object_train_track*, int> degree;
        for (c_scene_object_train_track* track : tile.train_tracks)
            for (const train_track_link& link : track->links)
            {
                ASSERT_NE(link.track, nullptr) << link.id.c_str();
                ++degree[track];
                ++degree[link.track];
            }
        std::set<int> ends;
        bool station_end = false;
        for (c_scene_object_train_track* track : tile.train_tracks)
        {
            const mm_vec3_f64 p = math_mat4_f64_translation(track->transform);
            int exit = -1;
            for (int d = 0; d < 8; ++d)
                if (std::abs(p.x - 500.0 * steps[d][0]) < 0.005 && std::abs(p.z - 500.0 * steps[d][1]) < 0.005)
                    exit = d;
            if (exit >= 0)
            {
                EXPECT_TRUE(ends.insert(exit).second) << "two nodes at exit " << exit;
                EXPECT_NEAR(p.y, 5.0, 0.005);
                EXPECT_GE(degree[track], 1);
            }
            else if (degree[track] == 1)
            {
                // A dead end only where a station's platform is, in the middle.
                EXPECT_EQ(piece.is_track, 0);
                EXPECT_LT(std::hypot(p.x, p.z), 1.0);
                station_end = true;
            }
        }
        std::set<int> expected;
        for (int d = 0; d < 8; ++d)
            if ((piece.exit_mask >> d & 1u) != 0)
                expected.insert(d);
        EXPECT_EQ(ends, expected);
        EXPECT_EQ(station_end, piece.is_track == 0 && expected.size() == 1);
        ++checked;
    }
    EXPECT_EQ(checked, 55);
}

// Every landmass cut into cells: where two of its cells meet, both have the same heights
// along the edge; elsewhere its edges run below the sea floor, except where a railway's
// embankment carries on into the next cell.
TEST_F(world_content_test, the_cells_of_each_landmass_meet_at_their_seams)
{
    std::map<std::string, std::map<std::pair<int, int>, std::string>> groups;
    const std::regex grid(R"((mega_island|arid_island|volcanic)_(\d+)_(\d+))");
    for (const std::string& name : world_content_test_names())
    {
        std::smatch match;
        if (std::regex_match(name, match, grid))
            groups[match[1]][{std::stoi(match[2]), std::stoi(match[3])}] = name;
    }
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
        {
            const std::string row = std::to_string(2 - z) + std::to_string(x + 2);
            groups["arctic"][{x, z}] = "arctic_tile_" + row + (row == "12" ? "_oilrig" : "");
            groups["volcano"][{x, z}] = "island_42_volcano_tile_" + row;
        }
    for (const world_layout_fixed_cell& cell : world_layout_mainland_cells())
        groups["mainland"][{cell.x, cell.z}] = cell.name;
    ASSERT_GT(groups["mega_island"].size(), 7u);
    ASSERT_GT(groups["arid_island"].size(), 11u);
    ASSERT_GT(groups["volcanic"].size(), 3u);

    for (const auto& [group, cells] : groups)
    {
        SCOPED_TRACE(group);
        std::map<std::pair<int, int>, tile_seam_cell> read;
        for (const auto& [cell, name] : cells)
        {
            read[cell] = tile_seams_read_cell(files, name);
            EXPECT_GT(read[cell].heights.size(), 150u) << name;
        }
        EXPECT_GT(tile_seams_check(read), 100);
    }
}

// Every start location of a new game has its spawn point by a workbench; the menu's views
// have their camera and its target; a base for sale hides behind barriers its terminal holds.
// A player new at a start yard's spawn looks along +z at eye height (1.15 to 1.45 m over the
// floor, the marker standing 1 m over it): the workbench's terminal must lie on that line
// within the 3 m reach, so the interact key alone opens the editor.
TEST_F(world_content_test, a_start_yards_terminal_is_within_reach_where_a_new_player_looks)
{
    for (const char* name : {"arid_island_5_14", "arid_island_8_15", "arid_island_24_3", "mega_island_12_6",
                             "mega_island_15_2", "mega_island_2_6"})
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, world_content_test_path(name), false, 0));
        const c_scene_object_tile_marker* spawn = nullptr;
        for (const c_scene_object_tile_marker* marker : tile.tile_markers)
            if (marker->marker_type == c_scene_object_tile_marker::marker_type_vista_from)
                spawn = marker;
        ASSERT_NE(spawn, nullptr);
        const mm_vec3_f64 eye = math_mat4_f64_translation(spawn->transform);
        bool in_reach = false;
        for (const c_scene_object_interactable* terminal : tile.interactables)
        {
            if (terminal->interact_type != c_scene_object_interactable::interact_type_workbench)
                continue;
            const mm_vec3_f64 at = math_mat4_f64_translation(terminal->transform);
            const double half = 0.5 * double(terminal->size.x);
            in_reach = in_reach || (std::abs(at.x - eye.x) < half && at.z > eye.z && at.z - half - eye.z < 3.0 &&
                                    at.y - half < eye.y + 0.15 && at.y + half > eye.y + 0.45);
        }
        EXPECT_TRUE(in_reach);
    }
}

TEST_F(world_content_test, start_locations_menu_views_and_bases_for_sale_hold_their_markers)
{
    auto load = [&](const std::string& name, c_scene_tile_definition& tile) {
        return tile.load_file(files, world_content_test_path(name), false, 0);
    };
    for (const char* name :
         {"island12", "island_15", "island_43_multiplayer_base", "test_tile", "mega_island_12_6", "mega_island_15_2",
          "mega_island_2_6", "mega_island_9_8", "island_25", "island_24", "island_34_military", "island_33_tile_32",
          "island_33_tile_33", "island_33_tile_end", "island_29_playerbase_submarine", "island_32_playerbase_heli",
          "island_30_playerbase_boat", "island_31_playerbase_combo", "oil_rig_playerbase", "arctic_island_playerbase",
          "arctic_tile_22", "arctic_tile_12_oilrig", "arid_island_5_14", "arid_island_7_5", "arid_island_8_15",
          "arid_island_19_11", "arid_island_26_14", "arid_island_6_7", "arid_island_11_14", "arid_island_12_10",
          "arid_island_24_3"})
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(load(name, tile));
        bool by_bench = false;
        for (const c_scene_object_tile_marker* marker : tile.tile_markers)
        {
            if (marker->marker_type != c_scene_object_tile_marker::marker_type_vista_from)
                continue;
            const mm_vec3_f64 at = math_mat4_f64_translation(marker->transform);
            for (const c_scene_object_interactable* terminal : tile.interactables)
                if (terminal->interact_type == c_scene_object_interactable::interact_type_workbench)
                {
                    const mm_vec3_f64 bench = math_mat4_f64_translation(terminal->transform);
                    by_bench = by_bench || std::hypot(bench.x - at.x, bench.z - at.z) < 15.0;
                }
        }
        EXPECT_TRUE(by_bench);
    }
    for (const char* name : {"arid_08", "arid_10", "arid_13", "island_14", "island_26_fishing"})
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(load(name, tile));
        int views = 0, targets = 0;
        for (const c_scene_object_tile_marker* marker : tile.tile_markers)
        {
            views += marker->marker_type == c_scene_object_tile_marker::marker_type_vista_from;
            targets += marker->marker_type == c_scene_object_tile_marker::marker_type_vista_to;
        }
        EXPECT_EQ(views, 1);
        EXPECT_EQ(targets, 1);
        mm_queue<mm_vec4> trees;
        ASSERT_TRUE(tile_instances_load_trees(files, world_content_test_path(name, "_instances.xml"), trees));
        EXPECT_GT(trees.size(), 0u);
    }
    for (const char* name : {"island_29_playerbase_submarine", "island_30_playerbase_boat", "island_31_playerbase_combo",
                             "island_32_playerbase_heli", "oil_rig_playerbase", "arctic_island_playerbase"})
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(load(name, tile));
        EXPECT_TRUE(tile.is_purchasable);
        EXPECT_GT(tile.purchase_cost, 0u);
        const c_scene_object_interactable* terminal = nullptr;
        for (const c_scene_object_interactable* interactable : tile.interactables)
            if (interactable->interact_type == c_scene_object_interactable::interact_type_purchase)
                terminal = interactable;
        ASSERT_NE(terminal, nullptr);
        int barriers = 0;
        for (const c_scene_object_static_mesh* mesh : tile.meshes)
            barriers += mesh->parent_id == terminal->id;
        EXPECT_EQ(barriers, 4);
    }
    // The refinery trades oil, diesel and jet fuel; the wind farm and the turbine are typed.
    c_scene_tile_definition refinery;
    ASSERT_TRUE(load("island_36_oil_refinery", refinery));
    std::set<int32_t> fluids;
    for (const c_scene_object_tile_marker* marker : refinery.tile_markers)
        if (marker->marker_type == c_scene_object_tile_marker::marker_type_fluid)
            fluids.insert(marker->fluid_type);
    EXPECT_EQ(fluids, (std::set<int32_t>{1, 2, 5}));
    c_scene_tile_definition farm, turbine;
    ASSERT_TRUE(load("island_28_windfarm", farm));
    ASSERT_TRUE(load("wind_turbine", turbine));
    EXPECT_EQ(farm.tile_type, uint32_t(e_tile_type_wind_farm));
    EXPECT_EQ(turbine.tile_type, uint32_t(e_tile_type_wind_turbine));
    EXPECT_FALSE(turbine.is_island);
}

// Every fuel station on the map has the depot its point fills: a static edit area of the
// depot's vehicle within the point's 100 m link reach, the nearest static area to it.
TEST_F(world_content_test, every_fuel_point_has_its_depot_within_reach)
{
    int stations = 0;
    for (const std::string& name : world_content_test_names())
    {
        c_scene_tile_definition tile;
        if (!tile.load_file(files, world_content_test_path(name), false, 0))
            continue;
        for (const c_scene_object_tile_marker* marker : tile.tile_markers)
        {
            if (marker->marker_type != c_scene_object_tile_marker::marker_type_fluid)
                continue;
            SCOPED_TRACE(name);
            ++stations;
            const mm_vec3_f64 at = math_mat4_f64_translation(marker->transform);
            const c_scene_object_edit_grid* nearest = nullptr;
            double best = 1.0e30;
            for (const c_scene_object_edit_grid* area : tile.edit_areas)
            {
                const mm_vec3_f64 p = math_mat4_f64_translation(area->transform);
                const double d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
                if (area->is_static && d < best)
                {
                    best = d;
                    nearest = area;
                }
            }
            ASSERT_NE(nearest, nullptr);
            EXPECT_LT(best, 1.0);
            EXPECT_STREQ(nearest->default_vehicle.c_str(), "fuel_depot");
        }
    }
    EXPECT_GT(stations, 10);
    mm_byte_buffer depot;
    EXPECT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, mm_string("data/debris/fuel_depot.xml")), depot));
}

// What a player must find by eye has a model where its box is: a console at every workbench
// and purchase terminal, a button plate at every button, each facing the nearest spawn point.
TEST_F(world_content_test, terminals_and_buttons_have_models_facing_the_spawn)
{
    int models = 0;
    for (const char* name : {"island12", "arid_island_5_14", "arid_island_8_15", "mega_island_12_6"})
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, world_content_test_path(name), false, 0));
        std::vector<mm_vec3_f64> spawns;
        for (const c_scene_object_tile_marker* marker : tile.tile_markers)
            if (marker->marker_type == c_scene_object_tile_marker::marker_type_vista_from)
                spawns.push_back(math_mat4_f64_translation(marker->transform));
        ASSERT_FALSE(spawns.empty());
        for (const c_scene_object_interactable* use : tile.interactables)
        {
            const bool button = use->interact_type == c_scene_object_interactable::interact_type_mechanical;
            const std::string file = button ? "meshes/world_props/button_plate.mesh"
                                            : "meshes/world_props/workbench_terminal.mesh";
            const mm_vec3_f64 at = math_mat4_f64_translation(use->transform);
            const c_scene_object_static_mesh* model = nullptr;
            for (const c_scene_object_static_mesh* mesh : tile.meshes)
                if (file == mesh->file_name.c_str() &&
                    math_vec3_f64_distance(math_mat4_f64_translation(mesh->transform), at) < 0.01)
                    model = mesh;
            ASSERT_NE(model, nullptr) << use->label.c_str();
            ++models;
            // The model's face looks along its -z, towards the nearest spawn.
            const mm_vec3_f64* spawn = &spawns[0];
            for (const mm_vec3_f64& s : spawns)
                if (math_vec3_f64_distance(s, at) < math_vec3_f64_distance(*spawn, at))
                    spawn = &s;
            const double fx = -model->transform.m[8], fz = -model->transform.m[10];
            const double tx = spawn->x - at.x, tz = spawn->z - at.z;
            EXPECT_GT((fx * tx + fz * tz) / std::sqrt(tx * tx + tz * tz), 0.99) << use->label.c_str();
            // The box the player's look meets covers the model's working face.
            EXPECT_GE(use->size.x, button ? 0.3f : 0.6f);
        }
    }
    EXPECT_GE(models, 5);
}

// Birds perch on the start islands' roofs, posts and tanks: each perch gets a bird with a
// chance of one in three, so with ten or more a start island is seldom (under 2 %) without.
TEST_F(world_content_test, the_start_islands_have_perches_on_their_buildings)
{
    for (const char* name : {"island12", "arid_island_5_14"})
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, world_content_test_path(name), false, 0));
        EXPECT_GE(tile.perches.size(), 10u);
    }
}
