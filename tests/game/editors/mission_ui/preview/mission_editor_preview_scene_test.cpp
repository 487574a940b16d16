/*
 * Tests the mission editor's preview scene on a physics world: loading and clearing a tile, the
 * vehicles standing on it, and a ray cast against it. SetUp builds a data folder from the build's
 * files plus a tile with chosen edit areas, then sets up the preview with the fixture's resources
 * and component library. Most checks compare the number of collision objects in the world before
 * and after a call, so something left behind or added twice shows as a wrong count. Physics
 * changes pass through an event queue, which has to be applied before the world is counted or
 * asked.
 */
#include "game/editors/mission_ui/preview/c_mission_editor_preview_scene.h"

#include "engine/foundation/files/mm_data_directory.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"
#include "engine/physics/mm_physics_world.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/name_count_list.h"

#include "support/data_folder.h"
#include "support/journey_boat.h"
#include "support/loaded_definition_library.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{

// Relative to the "rom" folder, as `load_tile` takes them. The second file does not come from the
// build: SetUp makes it from the first.
const char* const island_tile = "data/tiles/island12.xml";
const char* const fixture_tile = "data/tiles/preview_fixture.xml";

// An edit area of a tile file at (x, 3, z).
std::string preview_edit_area(const char* id, double x, double z, bool is_static, const char* vehicle)
{
    // The attributes 30, 31 and 32 are the matrix's translation, found again at m[12], m[13] and
    // m[14] of a vehicle standing there. std::to_string writes six decimals, so 40 becomes
    // "40.000000".
    return std::string("\t\t<edit_area id=\"") + id + "\" grid_size=\"1\" is_static=\"" + (is_static ? "true" : "false") +
           "\" default_vehicle=\"" + vehicle + "\">\n\t\t\t<transform 30=\"" + std::to_string(x) +
           "\" 31=\"3\" 32=\"" + std::to_string(z) + "\"/>\n\t\t\t<size x=\"7.5\" y=\"7.5\" z=\"15\"/>\n\t\t</edit_area>\n";
}

// The generated island with its edit areas replaced by `areas`.
std::string preview_with_edit_areas(const std::string& island, const std::string& areas)
{
    // The cut ends before the closing tag, which is kept from the island's text. An island without
    // the two tags gives an empty string, which SetUp checks for.
    const size_t begin = island.find("<edit_areas>");
    const size_t end = island.find("</edit_areas>");
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    return island.substr(0, begin) + "<edit_areas>\n" + areas + "\t" + island.substr(end);
}

// Counts matches that do not overlap, since the search goes on behind each one: "aa" is found
// twice in "aaaa". The needle must not be empty, as its length is what moves the search forward.
size_t preview_count_of(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

// The preview on real Bullet over a data folder of its own: the generated island with the
// collision files it names, a fixture tile made from it with three kinds of edit areas, and
// the test boat as a debris vehicle. The component library comes from the build's data.
class mission_editor_preview_scene_test : public testing::Test
{
protected:
    // Members are destroyed in reverse order, so the preview goes before the resources, the
    // platform and the library whose address it keeps. Moving `preview` further up would turn that
    // round.
    test_loaded_definition_library definitions;
    std::string build_rom = std::string(data_directory().c_str()) + "/rom/";
    test_data_folder folder;
    mm_platform_base platform;
    c_resource_manager_deferred resources;
    c_mission_editor_preview_scene preview;
    std::string island_text;
    std::string instances_text;

    void SetUp() override
    {
        island_text = test_read_file(build_rom + island_tile);
        instances_text = test_read_file(build_rom + "data/tiles/island12_instances.xml");
        // A failed ASSERT here ends SetUp and the test's body is not run, but TearDown still is.
        ASSERT_FALSE(island_text.empty());
        ASSERT_FALSE(instances_text.empty());
        folder.put(std::string("rom/") + island_tile, island_text);
        folder.put("rom/data/tiles/island12_instances.xml", instances_text);
        // The instances are looked up under the tile's own name, so the fixture tile needs its own
        // copy of the island's trees.
        folder.put("rom/data/tiles/preview_fixture_instances.xml", instances_text);
        // The pattern takes a quoted path from "meshes/" to ".phys"; excluding the quote inside
        // keeps a match within one attribute. Group 1 is the path without its quotes, used both to
        // read the file from the build and to place it in the folder.
        const std::regex collision_file("\"(meshes/[^\"]*\\.phys)\"");
        for (std::sregex_iterator it(island_text.begin(), island_text.end(), collision_file), end; it != end; ++it)
            folder.put("rom/" + (*it)[1].str(), test_read_file(build_rom + (*it)[1].str()));
        // Three areas that differ in the static flag and the vehicle's name; the tests expect a
        // vehicle on the first alone. The name is a file in data/debris without its extension,
        // which is where the boat is put below.
        const std::string areas = preview_edit_area("static_boat", 40, 233, true, "preview_boat") +
                                  preview_edit_area("static_nothing", 60, 233, true, "") +
                                  preview_edit_area("loose_boat", 80, 233, false, "preview_boat");
        const std::string fixture = preview_with_edit_areas(island_text, areas);
        ASSERT_FALSE(fixture.empty());
        folder.put(std::string("rom/") + fixture_tile, fixture);
        const std::string boat = test_read_file(journey_boat_path());
        ASSERT_FALSE(boat.empty());
        folder.put("rom/data/debris/preview_boat.xml", boat);

        preview.setup(platform, resources, definitions.library);
        // The world is checked after the queue has been applied, not straight after `setup`.
        preview.physics.apply_queued_events();
        ASSERT_NE(preview.physics.world, nullptr);
    }

    // As the editor state does when it lets its resources go.
    void TearDown() override { preview.clear_tile(resources); }

    int world_objects()
    {
        // Queued additions and removals are applied first, or the count would lag behind the calls
        // just made. This also empties the queue, so a test that wants to look at the waiting
        // events must do so before calling this.
        preview.physics.apply_queued_events();
        return preview.physics.world->getNumCollisionObjects();
    }

    // The collision objects the loaded tile's statics bring.
    int tile_static_objects() const
    {
        // Objects and meshes without a body are left out, and one mesh may bring several collision
        // objects, so its list is added up by size. The sum describes the tile loaded at the
        // moment of the call.
        int n = 0;
        for (const c_scene_object_physics_static* object : preview.tile_definition.physics_objects)
            n += object->body != nullptr ? 1 : 0;
        for (const c_scene_object_physics_mesh_static* mesh : preview.tile_definition.physics_meshes)
            n += mesh->body != nullptr ? int(mesh->body->objects.size()) : 0;
        return n;
    }

    std::unique_ptr<c_scene_vehicle_group> loaded_boat()
    {
        // The boat is loaded against the preview's physics, and the caller owns it until it is
        // moved into `add_vehicle`. Warnings from loading are collected but not looked at.
        auto boat = std::make_unique<c_scene_vehicle_group>();
        mm_queue<name_count> warnings;
        EXPECT_TRUE(boat->load_file(platform.file_system, resources, mm_string("data/debris/preview_boat.xml"),
                                    &preview.physics, definitions.library, warnings, 1));
        // As a vehicle standing in the world: each body with its compound in the scene.
        for (c_scene_vehicle_body* body : boat->bodies)
        {
            // Giving each body a compound with one box makes the boat count in the world, so the
            // tests can see whether it was taken out again.
            auto* compound = preview.physics.create_compound_shape(0.0f, 0, 0, false, false, {0.0, 0.0, 0.0});
            compound->add_box(mm_mat4_f64{}, {0.5f, 0.5f, 0.5f});
            body->physics_object = compound;
        }
        return boat;
    }
};

TEST_F(mission_editor_preview_scene_test, setup_gives_a_calm_ocean_of_fixed_colours_under_the_sky)
{
    // sRGB (100, 200, 255) and (20, 40, 50), stored linear.
    const float expected[2][3] = {{0.12753f, 0.58597f, 1.0f}, {0.00370f, 0.01699f, 0.02776f}};
    for (uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(preview.ocean.water_colors[i].x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(preview.ocean.water_colors[i].y, expected[i][1], 1e-4f) << i;
        EXPECT_NEAR(preview.ocean.water_colors[i].z, expected[i][2], 1e-4f) << i;
    }
    // Per tick, stored per second.
    EXPECT_FLOAT_EQ(preview.ocean.target_wind_x, 72.0f);
    EXPECT_FLOAT_EQ(preview.ocean.target_wind_z, 180.0f);
    EXPECT_FLOAT_EQ(preview.ocean.target_amplitude, 0.00005f);
    ASSERT_NE(preview.sky_mesh.get(), nullptr);
    EXPECT_STREQ(preview.sky_mesh.get()->path.c_str(), "meshes/sky_sphere.mesh");
    // The preview keeps the library's address, so the library has to outlive it.
    EXPECT_EQ(preview.definitions, &definitions.library);
    EXPECT_FALSE(preview.tile_loaded);
}

TEST_F(mission_editor_preview_scene_test, a_tile_brings_its_statics_trees_sea_floor_and_static_vehicle_and_a_clear_takes_them)
{
    // Taken before the load, so that the clear at the end can be held against the same number.
    const int empty_world = world_objects();
    preview.load_tile(platform, resources, mm_string(fixture_tile));
    ASSERT_TRUE(preview.tile_loaded);
    ASSERT_FALSE(preview.tile_definition.physics_meshes.empty());
    ASSERT_FALSE(preview.tile_definition.meshes.empty());
    // The 4 are the cells of the sea floor, which are there even for a tile whose file is not
    // found. The standing vehicle has no term of its own in this sum.
    EXPECT_EQ(world_objects(), empty_world + tile_static_objects() + 4);

    ASSERT_EQ(preview.tree_transforms.size(), preview_count_of(instances_text, "<T>"));
    const mm_mat4_f64& tree = preview.tree_transforms.get(0);
    // The instances file's first tree: p x="-120.508057" y="4.690455" z="-309.136993" w="1.306083".
    EXPECT_NEAR(tree.m[0], 1.306083, 1e-5);
    EXPECT_NEAR(tree.m[5], 1.306083, 1e-5);
    EXPECT_NEAR(tree.m[10], 1.306083, 1e-5);
    // A tree is scaled alike on the three axes and not turned, so w stands on the diagonal with 0
    // beside it, and the place is in m[12] to m[14].
    EXPECT_EQ(tree.m[1], 0.0);
    EXPECT_NEAR(tree.m[12], -120.508057, 1e-4);
    EXPECT_NEAR(tree.m[13], 4.690455, 1e-4);
    EXPECT_NEAR(tree.m[14], -309.136993, 1e-4);

    // Only the static area with a name stands a vehicle, at the area's place.
    ASSERT_EQ(preview.static_vehicles.size(), 1u);
    const mission_editor_preview_vehicle& standing = preview.static_vehicles.get(0);
    ASSERT_NE(standing.vehicle, nullptr);
    // Vehicles that come with the tile carry key 0; the tests give placed ones keys from 1 up.
    EXPECT_EQ(standing.key, 0u);
    EXPECT_FALSE(standing.vehicle->bodies.empty());
    EXPECT_NEAR(standing.vehicle->transform.m[12], 40.0, 1e-9);
    EXPECT_NEAR(standing.vehicle->transform.m[14], 233.0, 1e-9);

    // The island pins the floor at its own depth: each cell as the world would build it.
    const terrain_control_point island{0, 0, 0.0f, 0.0f, preview.tile_definition.sea_floor_height};
    // The order matches `sea_floor`: index 0 is the cell at (-2, -2) and index 3 the one at (0,
    // 0). The origins are compared exactly, because both sides come from the same generation with
    // the same control point.
    const int32_t cells[4][2] = {{-2, -2}, {-2, 0}, {0, -2}, {0, 0}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        c_terrain_physics_mesh expected;
        expected.generate(cells[i][0], cells[i][1], std::span<const terrain_control_point>(&island, 1));
        EXPECT_EQ(preview.sea_floor[i].origin.x, expected.origin.x) << i;
        EXPECT_EQ(preview.sea_floor[i].origin.y, expected.origin.y) << i;
        EXPECT_EQ(preview.sea_floor[i].origin.z, expected.origin.z) << i;
    }

    preview.clear_tile(resources);
    EXPECT_FALSE(preview.tile_loaded);
    EXPECT_EQ(world_objects(), empty_world);
    EXPECT_TRUE(preview.static_vehicles.empty());
    EXPECT_TRUE(preview.tile_definition.meshes.empty());
    EXPECT_TRUE(preview.tile_definition.physics_objects.empty());
    EXPECT_TRUE(preview.tile_definition.physics_meshes.empty());
    // The path outlives the clear. It is `tile_loaded` that tells a cleared tile from a loaded
    // one, so the path alone must not be taken as proof that the tile is there.
    EXPECT_STREQ(preview.tile_path.c_str(), fixture_tile);
}

TEST_F(mission_editor_preview_scene_test, the_same_path_loads_once_until_a_clear_and_another_tile_replaces_it)
{
    const int empty_world = world_objects();
    preview.load_tile(platform, resources, mm_string(fixture_tile));
    const int loaded_world = world_objects();
    preview.add_vehicle(resources, 7, loaded_boat());
    const c_scene_vehicle_group* placed = preview.placed_vehicles.get(0).vehicle.get();
    const uint32_t queued_with_vehicle = resources.queued_count();
    // Counting applies the events of the added boat, so the queue is empty before the second load.
    // Any event found after that load would be its own doing.
    const int world_with_vehicle = world_objects();

    preview.load_tile(platform, resources, mm_string(fixture_tile));
    EXPECT_EQ(resources.queued_count(), queued_with_vehicle);
    EXPECT_EQ(preview.physics.events.size(), 0u);
    EXPECT_EQ(world_objects(), world_with_vehicle);
    ASSERT_EQ(preview.placed_vehicles.size(), 1u);
    // The same pointer shows that the vehicle was left alone, not removed and placed again.
    EXPECT_EQ(preview.placed_vehicles.get(0).vehicle.get(), placed);

    preview.clear_tile(resources);
    EXPECT_TRUE(preview.placed_vehicles.empty());
    EXPECT_EQ(world_objects(), empty_world);
    const uint32_t after_clear = resources.queued_count();
    preview.load_tile(platform, resources, mm_string(fixture_tile));
    EXPECT_TRUE(preview.tile_loaded);
    // After a clear the same path is a full load again: resources are queued once more and the
    // world returns to its loaded count, without the boat.
    EXPECT_GT(resources.queued_count(), after_clear);
    EXPECT_EQ(world_objects(), loaded_world);
    EXPECT_EQ(preview.static_vehicles.size(), 1u);

    // The island's one standing vehicle is its fuel station's depot, a static area of its
    // own beside the workbench's, and nothing of the fixture is left in the world.
    preview.load_tile(platform, resources, mm_string(island_tile));
    EXPECT_EQ(preview.static_vehicles.size(), preview_count_of(island_text, "\"fuel_depot\""));
    EXPECT_NE(preview_count_of(island_text, "\"fuel_depot\""), 0u);
    EXPECT_EQ(world_objects(), empty_world + tile_static_objects() + 4);
    EXPECT_EQ(preview.tree_transforms.size(), preview_count_of(instances_text, "<T>"));
}

// Paths come from addon files: one that leaves the data folder reads as a missing file.
TEST_F(mission_editor_preview_scene_test, tile_paths_find_their_instances_file_and_stay_in_the_data_folder)
{
    const size_t trees = preview_count_of(instances_text, "<T>");
    struct path_case
    {
        std::string path;
        size_t trees;
    };
    // The first path finds no tile file but does find the trees, since "island12" plus
    // "_instances.xml" exists. "island12.v2.xml" loses only ".xml" and looks for
    // "island12.v2_instances.xml". The next to last path would end up inside the folder once
    // resolved, yet it too reads as missing because of its "..".
    const std::vector<path_case> cases = {
        {"data/tiles/island12", trees},  // no extension: path + "_instances.xml"
        {"data/tiles/island12.v2.xml", 0},  // only the last extension goes
        {"data/tiles/missing.xml", 0},
        {"../rom/data/tiles/island12.xml", 0},
        {"data/../data/tiles/island12.xml", 0},
        {folder.file("rom/data/tiles/island12.xml"), 0},
    };
    const int empty_world = world_objects();
    for (const path_case& c : cases)
    {
        preview.load_tile(platform, resources, mm_string(c.path.c_str()));
        // A tile that cannot be read still counts as loaded, as an empty one over open sea.
        EXPECT_TRUE(preview.tile_loaded) << c.path;
        EXPECT_TRUE(preview.tile_definition.meshes.empty()) << c.path;
        EXPECT_TRUE(preview.tile_definition.edit_areas.empty()) << c.path;
        EXPECT_EQ(preview.tree_transforms.size(), c.trees) << c.path;
        EXPECT_EQ(world_objects(), empty_world + 4) << c.path;
        // Not an island: the floor follows the noise alone.
        c_terrain_physics_mesh open_sea;
        // No control points are given here, and index 3 of the preview's floor is this same cell
        // (0, 0).
        open_sea.generate(0, 0, {});
        EXPECT_EQ(preview.sea_floor[3].origin.y, open_sea.origin.y) << c.path;
    }
}

TEST_F(mission_editor_preview_scene_test, a_debris_name_that_leaves_its_folder_stands_an_empty_vehicle)
{
    // Both names point at the boat's real file: "../debris/preview_boat" seen from data/debris
    // leads back to it. An empty vehicle therefore means that the name was refused, not that the
    // file was absent. The entry itself stays in the list, which is why two are expected.
    folder.put("rom/data/tiles/escape.xml",
               preview_with_edit_areas(island_text, preview_edit_area("up", 40, 233, true, "../debris/preview_boat") +
                                                preview_edit_area("absolute", 60, 233, true, "/data/debris/preview_boat")));
    preview.load_tile(platform, resources, mm_string("data/tiles/escape.xml"));
    ASSERT_EQ(preview.static_vehicles.size(), 2u);
    for (const mission_editor_preview_vehicle& entry : preview.static_vehicles)
        EXPECT_TRUE(entry.vehicle->bodies.empty());
}

TEST_F(mission_editor_preview_scene_test, placed_vehicles_keep_one_per_key_and_their_order)
{
    preview.load_tile(platform, resources, mm_string(fixture_tile));
    const int loaded_world = world_objects();
    std::vector<const c_scene_vehicle_group*> added;
    for (uint32_t key : {1u, 2u, 3u})
    {
        preview.add_vehicle(resources, key, loaded_boat());
        // New vehicles go to the end of the list, so key 1 is at index 0, key 2 at 1 and key 3 at
        // 2.
        added.push_back(preview.placed_vehicles.get(key - 1).vehicle.get());
    }
    const int with_three = world_objects();
    ASSERT_GT(with_three, loaded_world);

    // The second vehicle under a taken key leaves the world and is deleted.
    preview.add_vehicle(resources, 2, loaded_boat());
    ASSERT_EQ(preview.placed_vehicles.size(), 3u);
    // The first holder of a key wins: its pointer and its place in the list are unchanged, and the
    // world's count shows that the newcomer's bodies are gone.
    EXPECT_EQ(preview.placed_vehicles.get(1).vehicle.get(), added[1]);
    EXPECT_EQ(world_objects(), with_three);

    preview.remove_vehicle(resources, 2);
    ASSERT_EQ(preview.placed_vehicles.size(), 2u);
    EXPECT_EQ(preview.placed_vehicles.get(0).key, 1u);
    EXPECT_EQ(preview.placed_vehicles.get(0).vehicle.get(), added[0]);
    EXPECT_EQ(preview.placed_vehicles.get(1).key, 3u);
    EXPECT_EQ(preview.placed_vehicles.get(1).vehicle.get(), added[2]);

    // Removing a key that is no longer there changes nothing.
    preview.remove_vehicle(resources, 2);
    EXPECT_EQ(preview.placed_vehicles.size(), 2u);
    preview.remove_vehicle(resources, 1);
    preview.remove_vehicle(resources, 3);
    EXPECT_TRUE(preview.placed_vehicles.empty());
    // With the last vehicle gone the list gives its storage back too, so the capacity is checked
    // as well as the size.
    EXPECT_EQ(preview.placed_vehicles.get_capacity(), 0u);
    EXPECT_EQ(world_objects(), loaded_world);
}

} // namespace

// The harbour's slipway in the preview: the pointer's ray (the editor's group and mask) meets
// the ramp down from the hangar's door at (40, 244), 2.7 m up, falling 6.7 m over 40 m, to
// where it goes under the sea; past that the sea plane is nearer, as the placement takes it.
TEST_F(mission_editor_preview_scene_test, the_pointers_ray_meets_the_slipway_down_to_the_water)
{
    preview.load_tile(platform, resources, mm_string(island_tile));
    ASSERT_TRUE(preview.tile_loaded);
    // The tile's statics must be in the world before the ray is cast, or it would pass through
    // where the ramp is going to be.
    preview.physics.apply_queued_events();
    // At 2 m the ramp should be 2.365 up, at 8 m 1.36 and at 14 m 0.355. It reaches height 0 after
    // about 16.1 m (2.7 * 40 / 6.7), so all three points lie above the water.
    for (const double along : {2.0, 8.0, 14.0})
    {
        SCOPED_TRACE(along);
        const double z = 244.0 + along;
        mm_vec3_f64 point;
        mm_physics_scene_object* object = nullptr;
        // The ray falls straight down from 60 to -60 at x = 40, so only the height of the hit is
        // left to compare.
        ASSERT_TRUE(preview.physics.ray_cast_closest({{40.0, 60.0, z}, {40.0, -60.0, z}}, point, object, 127, 255));
        EXPECT_NEAR(point.y, 2.7 - 6.7 * along / 40.0, 0.35);
    }
}
