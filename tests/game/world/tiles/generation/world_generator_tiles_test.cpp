/*
 * Runs Google Test checks on the tiles the world generator produced: the definition files, meshes,
 * collision, map geometry and tree instances, and then the generator itself on a second run and on
 * faulty input. Small helpers load terrain vertices, find and count markers and test points
 * against map triangles, and the tests share them through a fixture that owns the file system.
 * Physics checks follow a strict order: load the tile, add its static bodies to a scene, apply the
 * queued events, then cast rays or step. The bodies are removed again while tile and scene still
 * exist.
 */
#include "support/build_paths.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/physics/mm_physics_mesh_data.h"
#include "engine/render/mm_mesh_file.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/meshes/scene_object_mesh_lists.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "support/test_files.h"
#include "support/tile_seams.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The tiles the world generator wrote into the build's "rom/", read back through the game's
// own readers and dropped into a real physics scene.

namespace
{

// Tests looping over this list wrap each name in SCOPED_TRACE, so a failure message tells which
// tile it came from.
const char* const world_gen_test_tile_names[] = {"island12", "arid_island_3_7", "arid_island_2_7", "arid_island_4_7"};

// The tiles cut from one landmass, with their cells in the group.
struct world_gen_test_cell
{
    const char* name;
    int cell_x, cell_z;
};
// The three cells lie in a row along x, so the shared edges are those between -1 and 0 and between
// 0 and 1.
const world_gen_test_cell world_gen_test_arid_group[] = {
    {"arid_island_2_7", -1, 0}, {"arid_island_3_7", 0, 0}, {"arid_island_4_7", 1, 0}};

// Joins folder, name and suffix: "island12" with "_map_geometry.bin" gives
// "data/tiles/island12_map_geometry.bin". The result is relative to the rom root, which callers
// reading raw files add through mm_file_path.
mm_string world_gen_test_path(const std::string& name, const char* suffix)
{
    return mm_string(("data/tiles/" + name + suffix).c_str());
}

// The terrain's vertices: every static mesh of the tile's own terrain chunks.
std::vector<mm_vec3> world_gen_test_terrain(mm_file_system& files, c_scene_tile_definition& tile)
{
    std::vector<mm_vec3> points;
    for (c_scene_object_static_mesh* mesh : tile.meshes)
    {
        // Only a match at position 0 counts, so this is a prefix test. Props and other shared
        // meshes are skipped, and their vertices never pass for ground.
        if (std::string(mesh->file_name.c_str()).find("meshes/tiles/") != 0)
            continue;
        mm_byte_buffer bytes;
        // read_file returns true on failure, the reverse of load_file. EXPECT is used because the
        // ASSERT macros need a function returning void, and this one returns the points.
        EXPECT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, mesh->file_name), bytes)) << mesh->file_name.c_str();
        mm_mesh_file file;
        file.read(bytes);
        // Vertices are taken as stored, with no mesh transform applied, and the callers compare
        // them directly with tile coordinates. A file without a vertex list makes at(0) throw,
        // which fails the test.
        for (const auto& v : file.vertex_lists.at(0).vertices)
            points.push_back({v.x, v.y, v.z});
    }
    return points;
}

// A fixed sequence of indices below `count`.
struct world_gen_test_picker
{
    // The fixed seed makes each run test the same vertices, so a failure can be repeated. Every
    // test creates its own picker and starts the sequence anew.
    uint32_t state = 12345;
    size_t next(size_t count)
    {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform. The first call turns 12345 into 87628868; dropping the low 8 bits leaves
        // 342300, which for a count of 1000 gives index 300. The count must not be zero, because
        // of the modulo.
        state = state * 1664525u + 1013904223u;
        return size_t(state >> 8) % count;
    }
};

// Returns the first marker of the type in list order, or null. Where a test needs the marker to be
// unique, it counts with world_gen_test_count_markers as well.
c_scene_object_tile_marker* world_gen_test_marker(c_scene_tile_definition& tile, int32_t type)
{
    for (c_scene_object_tile_marker* marker : tile.tile_markers)
        if (marker->marker_type == type)
            return marker;
    return nullptr;
}

int world_gen_test_count_markers(c_scene_tile_definition& tile, int32_t type)
{
    int count = 0;
    for (const c_scene_object_tile_marker* marker : tile.tile_markers)
        count += marker->marker_type == type ? 1 : 0;
    return count;
}

// Tests a point against the layer's triangles seen from above, taking x and z and ignoring height.
// An empty layer contains no point, so a tile without lakes needs no special case.
bool world_gen_test_inside(const c_tile_map_geometry_layer& layer, float x, float z)
{
    // Adding 2 to t, rather than subtracting it from the unsigned size, keeps the condition right
    // for layers with fewer than three indices. An incomplete triple at the end is ignored.
    for (uint32_t t = 0; t + 2 < layer.indices.size(); t += 3)
    {
        const mm_vec3& a = *layer.vertices.at(*layer.indices.at(t));
        const mm_vec3& b = *layer.vertices.at(*layer.indices.at(t + 1));
        const mm_vec3& c = *layer.vertices.at(*layer.indices.at(t + 2));
        // Cross product whose sign tells on which side of the edge from p to q the point lies. For
        // the triangle (0,0), (10,0), (0,10), the point (2,2) gives 20, 60 and 20, all of one
        // sign, so it is inside. The point (12,2) gives -40 for the second edge and 20 for the
        // first, so it is outside.
        auto side = [&](const mm_vec3& p, const mm_vec3& q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
        const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
        const float eps = 1e-3f;
        // Both windings are accepted, so the order of a triangle's corners does not matter. The
        // small tolerance counts points on an edge as inside, which keeps a point on the line
        // shared by two triangles from falling between them.
        if ((d0 >= -eps && d1 >= -eps && d2 >= -eps) || (d0 <= eps && d1 <= eps && d2 <= eps))
            return true;
    }
    return false;
}

class world_gen_test_tiles : public testing::Test
{
protected:
    // Google Test builds a new fixture for each test, so no file system state passes from one test
    // to the next.
    mm_file_system files;
};

// The terminal of the edit area, or null.
c_scene_object_interactable* world_gen_test_terminal(const c_scene_tile_definition& tile,
                                                      const c_scene_object_edit_grid& area)
{
    // A terminal belongs to an area through the id it targets, not through its position, so both
    // the type and the target id have to match.
    for (c_scene_object_interactable* interactable : tile.interactables)
        if (interactable->interact_type == c_scene_object_interactable::interact_type_workbench &&
            interactable->target_object_id == area.id)
            return interactable;
    return nullptr;
}

} // namespace

TEST_F(world_gen_test_tiles, every_tile_reads_whole_and_writes_back_byte_for_byte)
{
    for (const std::string name : world_gen_test_tile_names)
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        // ASSERT leaves the whole test at the first tile that fails to load, since the checks
        // below would have nothing to look at. The remaining names are then not tried.
        ASSERT_TRUE(tile.load_file(files, world_gen_test_path(name, ".xml"), false, 0));
        EXPECT_TRUE(tile.is_island);
        EXPECT_GT(tile.meshes.size(), 0u);
        for (c_scene_object_static_mesh* mesh : tile.meshes)
        {
            mm_byte_buffer bytes;
            ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, mesh->file_name), bytes)) << mesh->file_name.c_str();
            mm_mesh_file file;
            file.read(bytes);
            ASSERT_FALSE(file.sub_meshes.empty()) << mesh->file_name.c_str();
            for (const auto& sub : file.sub_meshes)
                EXPECT_TRUE(file.usable(sub)) << mesh->file_name.c_str();
        }
        // The loader returns true on failure, hence EXPECT_FALSE. Loading the collision file
        // separately shows whether the file itself is readable, while the body checks below show
        // that the definition made something of it.
        auto check_collision = [&](const mm_string& file_name) {
            mm_physics_mesh_data data;
            EXPECT_FALSE(data.load(files, file_name)) << file_name.c_str();
        };
        for (c_scene_object_physics_static* body : tile.physics_objects)
        {
            check_collision(body->file_name);
            EXPECT_NE(body->body, nullptr) << body->file_name.c_str();
        }
        for (c_scene_object_physics_mesh_static* body : tile.physics_meshes)
        {
            check_collision(body->file_name);
            EXPECT_NE(body->body, nullptr) << body->file_name.c_str();
        }

        // The file is exactly what the definition's own writer makes of it.
        mm_string text;
        ASSERT_FALSE(files.read_text(mm_file_path(mm_file_root_rom, world_gen_test_path(name, ".xml")), text));
        // The round trip parses the text, reads it into a fresh definition and prints that again.
        // The flag given to the archive sets its direction: false reads, true writes. A value that
        // the definition does not carry, or that is formatted differently when printed, shows up
        // as a difference in the text.
        mm_xml_archive reader(false);
        ASSERT_TRUE(reader.parse(text));
        c_scene_tile_definition read;
        reader.serialise_child(&reader, "definition", read, false);
        mm_xml_archive writer(true);
        writer.serialise_child(&writer, "definition", read, false);
        mm_string again;
        writer.print(again, true);
        EXPECT_EQ(std::string(again.c_str()), std::string(text.c_str()));

        c_tile_map_geometry map;
        EXPECT_TRUE(map.load_file(files, world_gen_test_path(name, "_map_geometry.bin")));
        // Layer 0 is the land outline, so an empty one would mean a map without an island.
        EXPECT_GT(map.layers[0].indices.size(), 0u);
        mm_queue<mm_vec4> trees;
        EXPECT_TRUE(tile_instances_load_trees(files, world_gen_test_path(name, "_instances.xml"), trees));
        // In each entry y must lie above zero, so no tree stands at or under that height, and w
        // must stay between 0.7 and 1.4, both ends included.
        for (const mm_vec4& tree : trees)
        {
            EXPECT_GT(tree.y, 0.0f);
            EXPECT_GE(tree.w, 0.7f);
            EXPECT_LE(tree.w, 1.4f);
        }
    }
}

TEST_F(world_gen_test_tiles, the_start_island_and_the_menu_tile_hold_their_markers)
{
    c_scene_tile_definition island;
    ASSERT_TRUE(island.load_file(files, world_gen_test_path("island12", ".xml"), false, 0));
    EXPECT_EQ(world_gen_test_count_markers(island, c_scene_object_tile_marker::marker_type_vista_from), 1);
    EXPECT_GE(world_gen_test_count_markers(island, c_scene_object_tile_marker::marker_type_loot), 1);
    EXPECT_EQ(world_gen_test_count_markers(island, c_scene_object_tile_marker::marker_type_fast_travel), 1);
    EXPECT_GE(world_gen_test_count_markers(island, c_scene_object_tile_marker::marker_type_map_label), 1);
    c_scene_object_tile_marker* fuel = world_gen_test_marker(island, c_scene_object_tile_marker::marker_type_fluid);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->fluid_type, 1);
    EXPECT_FALSE(fuel->fluid_is_sell);
    EXPECT_GT(island.ladders.size(), 0u);
    EXPECT_GT(island.lights_omni.size(), 0u);
    EXPECT_GT(island.perches.size(), 0u);

    // The workbench in the hangar and the one that launches boats, an edit area and the
    // terminal that names it each; the fuel point's depot stands on a static one.
    ASSERT_EQ(island.edit_areas.size(), 3u);
    // Index 0 has to be the hangar's area, because the terminal and arrival checks below look it
    // up by that position. With one static area among the three, the other two are the
    // workbenches.
    EXPECT_FALSE(island.edit_areas.get(0)->is_static);
    int static_areas = 0;
    for (const c_scene_object_edit_grid* area : island.edit_areas)
        static_areas += area->is_static ? 1 : 0;
    EXPECT_EQ(static_areas, 1);
    bool has_terminal = false;
    for (const c_scene_object_interactable* interactable : island.interactables)
        has_terminal |= interactable->interact_type == c_scene_object_interactable::interact_type_workbench &&
                        interactable->target_object_id == island.edit_areas.get(0)->id;
    EXPECT_TRUE(has_terminal);
    // A vehicle sent back from the world to the workbench brings its player to the zone of the
    // area's name, 1 m beyond its side: where a new player spawns.
    const c_scene_object_tile_zone* arrival = nullptr;
    for (const c_scene_object_tile_zone* zone : island.mission_zones)
        if (zone->zone_type == c_scene_object_tile_zone::zone_type_vehicle_mission &&
            zone->id == island.edit_areas.get(0)->id)
            arrival = zone;
    ASSERT_NE(arrival, nullptr);
    // The offset is in the zone's own frame, so the zone's rotation is taken into account. A zone
    // 4 m wide along x gives a local x of 4 * 0.5 + 1 = 3.
    const mm_vec3_f64 arrives =
        math_mat4_f64_transform_point(arrival->transform, {double(arrival->size.x) * 0.5 + 1.0, 0.0, 0.0});
    const mm_vec3_f64 spawn =
        world_gen_test_marker(island, c_scene_object_tile_marker::marker_type_vista_from)->get_position();
    // A tolerance of 1 cm leaves room for rounding of the stored values but none for a marker and
    // a zone that were placed independently.
    EXPECT_LT(math_vec3_f64_distance(arrives, spawn), 0.01);
    // Registered with the world, they make the island's two workbenches beside its fuel point.
    c_pseudo_data_tile cell(0, 0);
    // The world pointers are null here, as the checks look only at the lists and the island flag
    // that the cell fills from the definition. Three edit areas have to give two workbenches.
    cell.register_with_world(nullptr, nullptr, nullptr, nullptr, island, false);
    EXPECT_EQ(cell.workbenches.size(), 2u);
    EXPECT_GE(cell.fuel_points.size(), 1u);
    EXPECT_TRUE(cell.is_island);
    // The hangar door: a kinematic body moved by a door mover between two poses.
    ASSERT_EQ(island.door_logic_nodes.size(), 1u);
    c_scene_object_logic_two_pos* mover = island.door_logic_nodes.get(0);
    // The mover names its door and its two end poses by string, so renaming an object in the tile
    // without changing the mover breaks the link. The three lookups catch that.
    c_scene_object* door = island.find_object_by_name(mover->target_movable);
    ASSERT_NE(door, nullptr);
    EXPECT_NE(island.find_object_by_name(mover->target_a), nullptr);
    EXPECT_NE(island.find_object_by_name(mover->target_b), nullptr);

    c_scene_tile_definition menu;
    ASSERT_TRUE(menu.load_file(files, world_gen_test_path("arid_island_3_7", ".xml"), false, 0));
    EXPECT_EQ(world_gen_test_count_markers(menu, c_scene_object_tile_marker::marker_type_vista_from), 1);
    EXPECT_EQ(world_gen_test_count_markers(menu, c_scene_object_tile_marker::marker_type_vista_to), 1);
    const mm_vec3_f64 camera = world_gen_test_marker(menu, 6)->get_position();
    // Accepts camera heights from 40 to 60.
    EXPECT_NEAR(camera.y, 50.0, 10.0);
}

TEST_F(world_gen_test_tiles, the_map_agrees_with_the_terrain)
{
    for (const std::string name : world_gen_test_tile_names)
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, world_gen_test_path(name, ".xml"), false, 0));
        const std::vector<mm_vec3> terrain = world_gen_test_terrain(files, tile);
        // Also guards the picker, which divides by the number of vertices.
        ASSERT_GT(terrain.size(), 1000u);

        c_tile_map_geometry map;
        ASSERT_TRUE(map.load_file(files, world_gen_test_path(name, "_map_geometry.bin")));
        // The land covers the lakes, which the holes draw over it.
        const auto on_land = [&](const mm_vec3& p) {
            return world_gen_test_inside(map.layers[0], p.x, p.z) && !world_gen_test_inside(map.layers[3], p.x, p.z);
        };
        world_gen_test_picker pick;
        int high = 0, low = 0;
        // Runs until 100 high and 100 low vertices have been checked, which relies on every tile
        // having vertices both above 2 and below -2. The same vertex may be drawn more than once.
        while (high < 100 || low < 100)
        {
            const mm_vec3& p = terrain[pick.next(terrain.size())];
            // Heights from -2 to 2 match neither branch. That leaves out the strip around the
            // waterline, where a small difference between the map outline and the mesh would
            // change the answer.
            if (p.y > 2.0f && high < 100)
            {
                ++high;
                EXPECT_TRUE(on_land(p)) << p.x << " " << p.z;
            }
            else if (p.y < -2.0f && low < 100)
            {
                ++low;
                EXPECT_FALSE(on_land(p)) << p.x << " " << p.z;
            }
        }
        for (const auto& contour : map.contours)
        {
            // Contour vertices come in whole groups of four, so a remainder means a group was cut
            // short.
            EXPECT_EQ(contour.vertices.size() % 4, 0u);
            EXPECT_LE(contour.vertices.size(), 32768u);
        }
        EXPECT_GT(map.contours[0].vertices.size(), 0u);
        for (const auto& layer : map.layers)
            EXPECT_LE(layer.indices.size(), 32768u);
    }
}

// Outer edges run below the sea floor, so the floor meets them; where a tile of the same
// landmass lies beyond an edge, both tiles have the same heights along it.
TEST_F(world_gen_test_tiles, edges_sink_below_the_sea_floor_or_meet_the_neighbour_exactly)
{
    // This island has no neighbour, so all of its edge heights have to lie under its sea floor.
    // The minimum count keeps the loop below from passing on an empty or nearly empty edge.
    const tile_seam_cell island = tile_seams_read_cell(files, "island12");
    EXPECT_GT(island.heights.size(), 900u);
    for (const auto& [at, y] : island.heights)
        EXPECT_LT(y, island.sea_floor) << at.first << " " << at.second;

    std::map<std::pair<int, int>, tile_seam_cell> group;
    for (const world_gen_test_cell& cell : world_gen_test_arid_group)
    {
        // The assignment yields the element stored in the map, so the reference names that element
        // and not a temporary. Map elements stay in place when further cells are added.
        const tile_seam_cell& read = group[{cell.cell_x, cell.cell_z}] = tile_seams_read_cell(files, cell.name);
        EXPECT_GT(read.heights.size(), 900u) << cell.name;
    }
    // The check runs after all three cells are read, because a seam can only be compared when both
    // of its sides are present.
    EXPECT_GT(tile_seams_check(group), 1000);
}

// The build ran the generator once into its "rom/"; a second run gives every file alike.
TEST_F(world_gen_test_tiles, two_runs_of_the_generator_write_the_same_bytes)
{
    test_temp_folder again;
    std::string errors;
    // The second run writes into its own temporary folder, which leaves the build's files
    // untouched for the other tests.
    ASSERT_TRUE(test_run_tool(build_path::world_generator, {build_path::world_tables, again.file("rom")}, &errors))
        << errors;
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    ASSERT_NE(data, nullptr);
    const std::filesystem::path built = std::filesystem::path(data);
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(again.file("rom")))
    {
        if (!entry.is_regular_file())
            continue;
        // Taken relative to the temporary folder and not to its "rom", so the path keeps that
        // prefix: "rom/data/tiles/island12.xml". The data folder from the environment must
        // therefore be the one that contains "rom".
        const std::string relative = std::filesystem::relative(entry.path(), again.path()).string();
        const std::string bytes = test_read_file(entry.path().string());
        // Two empty files would compare as equal, so emptiness is checked on its own.
        EXPECT_FALSE(bytes.empty()) << relative;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full, as
        // EXPECT_EQ would.
        EXPECT_TRUE(bytes == test_read_file((built / relative).string())) << relative;
        ++compared;
    }
    // Without this, a run that wrote nothing would pass, as the loop would have had nothing to
    // compare.
    EXPECT_GT(compared, 10);
}

// A faulty table or feature file stops the tool with the place of the fault.
TEST_F(world_gen_test_tiles, faulty_tables_stop_the_tool_naming_the_line)
{
    // One case: the text of the islands table, the text of the feature file that it usually names,
    // and a part of the expected error.
    struct world_gen_test_fault
    {
        const char* islands;
        const char* features;
        const char* message;
    };
    const world_gen_test_fault faults[] = {
        {"tile a jungle -20 1 0 0 4 a.txt\n", "", "islands.txt:1: unknown biome 'jungle'"},
        {"tile a arid -20 1 0 0 4 a.txt\n", "landform 0 0 zero 10\n", "a.txt:1: 'zero' is not a number"},
        {"tile a arid -20 1 0 0 4 a.txt\n", "landform 0 0 100\n", "a.txt:1: 'landform' needs more values"},
        {"tile a arid -20 1 0 0 4 a.txt\n", "castle 1 2\n", "a.txt:1: unknown command 'castle'"},
        {"tile a arid -20 1 0 0 4 a.txt\n", "prop castle 0 0 0\n", "a.txt:1: unknown prop 'castle'"},
        {"tile ../a arid -20 1 0 0 4 a.txt\n", "", "a tile name is lower-case letters"},
        {"cell b g 0 0 1 0 0\n", "", "islands.txt:1: the group 'g' is not declared above"},
        {"tile a arid -20 1 0 0 4 missing.txt\n", "", "missing.txt: cannot be read"},
        {"tile a arid -20 1 0 0 4 a.txt\n", "landform 0 0 300 20\ndock 10 0 0 -5 0 2\n",
         "a.txt:2: the dock's corner at"},
    };
    for (const world_gen_test_fault& fault : faults)
    {
        SCOPED_TRACE(fault.message);
        // A new folder for each case, so output from one cannot satisfy or spoil the check of the
        // next.
        test_temp_folder folder;
        test_write_file(folder.file("tables/islands.txt"), fault.islands);
        test_write_file(folder.file("tables/a.txt"), fault.features);
        std::string errors;
        EXPECT_FALSE(test_run_tool(build_path::world_generator, {folder.file("tables"), folder.file("rom")}, &errors));
        // The message is searched for within the output, so the tool may put a folder path before
        // it or more detail after it.
        EXPECT_NE(errors.find(fault.message), std::string::npos) << errors;
        // Refusing the input is not enough: the tile's definition must not be left behind either.
        EXPECT_FALSE(std::filesystem::exists(folder.file("rom/data/tiles/a.xml")));
    }
}

// The start island in a real physics scene: its terrain and structures' collision.
class world_gen_test_island_physics : public world_gen_test_tiles
{
protected:
    // Members are destroyed in reverse order, so the tile goes before the scene. The destructor
    // therefore takes the bodies out of the scene first, while both still exist.
    world_scene scene;
    c_scene_tile_definition tile;

    void SetUp() override
    {
        ASSERT_TRUE(tile.load_file(files, world_gen_test_path("island12", ".xml"), false, 0));
        scene_object_lists_add_static_physics(tile.physics_objects, tile.physics_meshes, &files, nullptr, &tile,
                                              &scene);
        // Additions to the scene are queued, so they are applied here, before a test casts its
        // first ray.
        scene.apply_queued_events();
    }

    ~world_gen_test_island_physics() override
    {
        // A destructor's body runs before any member is destroyed, so the tile's lists and the
        // scene are both still valid here.
        scene_object_lists_remove_static_physics(tile.physics_objects, tile.physics_meshes, &scene);
        scene.apply_queued_events();
    }

    // The height of the first thing below (x, from, z); NaN when nothing is hit.
    double ground_below(double x, double from, double z, double depth = 200.0)
    {
        mm_vec3_f64 point;
        mm_physics_scene_object* hit = nullptr;
        // The ray covers only the given depth: from 100 with the default 200 it ends at -100.
        // Callers have to test the result with std::isnan, as NaN does not compare equal even to
        // itself.
        if (!scene.ray_cast_closest({{x, from, z}, {x, from - depth, z}}, point, hit, 0xffffffffu, 0xffffffffu))
            return std::nan("");
        return point.y;
    }
};

// The spawn point is where a new character's body is put: over the hangar's floor, from where it
// settles onto its foot, never thrown up out of the floor.
TEST_F(world_gen_test_island_physics, a_character_put_at_the_spawn_settles_onto_the_hangar_floor_and_a_ball_rests_there)
{
    c_scene_object_tile_marker* spawn = world_gen_test_marker(tile, 6);
    ASSERT_NE(spawn, nullptr);
    const mm_vec3_f64 at = spawn->get_position();
    // The short depth of 5 m makes sure that the floor found is the one just under the spawn, and
    // not ground far below it.
    const double floor = ground_below(at.x, at.y, at.z, 5.0);
    ASSERT_FALSE(std::isnan(floor));
    EXPECT_GT(floor, 0.0);

    c_scene_object_character character(nullptr, at.x, at.y, at.z, 0);
    character.create_physics(scene, false);
    scene.apply_queued_events();
    // Starts at the spawn height and follows the highest point over all ticks. The final position
    // alone would not show a body that was thrown up and fell back.
    double highest = at.y;
    for (int tick = 0; tick < 120; ++tick)
    {
        scene.step();
        highest = std::max(highest, math_mat4_f64_translation(character.capsule->get_transform()).y);
    }
    const mm_vec3_f64 stood = math_mat4_f64_translation(character.capsule->get_transform());
    EXPECT_LT(highest - at.y, 0.05) << "thrown up from the spawn";
    // Standing, the body rests 0.64 m over its foot, which sinks a little into the floor.
    EXPECT_NEAR(stood.y - floor, 0.78, 0.05);
    EXPECT_NEAR(stood.x, at.x, 0.05);
    EXPECT_NEAR(stood.z, at.z, 0.05);
    // The character has to be gone before the ball is dropped at the same x and z, or the ball
    // would land on it.
    character.destroy_physics(scene);
    scene.apply_queued_events();

    // The ball has a radius of 0.25 and its centre starts 0.3 above the spawn. At rest its centre
    // must be one radius above the floor, which is what the height check below expects.
    auto* ball = scene.create_sphere({at.x, at.y + 0.3, at.z}, 0.25f, 1.0f, 1u, 0xffffffffu, false);
    scene.apply_queued_events();
    for (int tick = 0; tick < 120; ++tick)
        scene.step();
    const mm_vec3_f64 rest = math_mat4_f64_translation(ball->get_transform());
    EXPECT_NEAR(rest.y, floor + 0.25, 0.05);
    EXPECT_NEAR(rest.x, at.x, 0.3);
    EXPECT_NEAR(rest.z, at.z, 0.3);
    scene.destroy_sphere(ball);
    scene.apply_queued_events();
}

TEST_F(world_gen_test_island_physics, land_rays_meet_the_terrain_and_the_workbench_is_level)
{
    const std::vector<mm_vec3> terrain = world_gen_test_terrain(files, tile);
    // Points away from every structure, so a ray meets the ground and not a roof.
    auto open_ground = [&](const mm_vec3& p) {
        // Distance is measured horizontally to each prop's origin, not to its outline, so the 45 m
        // has to cover half the extent of the largest structure too.
        for (c_scene_object_static_mesh* mesh : tile.meshes)
        {
            const mm_vec3_f64 at = mesh->get_position();
            if (std::string(mesh->file_name.c_str()).find("meshes/world_props/") == 0 &&
                std::hypot(at.x - p.x, at.z - p.z) < 45.0)
                return false;
        }
        return true;
    };
    world_gen_test_picker pick;
    int tested = 0;
    // The cap on tries ends the loop even if little open ground exists. The count checked after it
    // then fails, so too few samples cannot pass unnoticed.
    for (int tries = 0; tested < 200 && tries < 100000; ++tries)
    {
        const mm_vec3& p = terrain[pick.next(terrain.size())];
        if (p.y <= 0.5f || !open_ground(p))
            continue;
        ++tested;
        // The ray starts 100 m above the vertex and, with the default depth, ends 100 m below it,
        // so a collision surface that lies too high or too low is still found and measured.
        const double hit = ground_below(p.x, p.y + 100.0, p.z);
        ASSERT_FALSE(std::isnan(hit)) << p.x << " " << p.z;
        EXPECT_NEAR(hit, p.y, 0.25) << p.x << " " << p.z;
    }
    EXPECT_EQ(tested, 200);

    // The workbench's area: its corners and middle lie on one level floor.
    c_scene_object_edit_grid* area = tile.edit_areas.get(0);
    const mm_vec3_f64 centre = area->get_position();
    std::vector<double> heights;
    // Nine points, offset along the world axes. Each ray starts 3 m above the area's origin and
    // reaches 7 m below it.
    for (double dx : {-4.0, 0.0, 4.0})
        for (double dz : {-6.0, 0.0, 6.0})
            heights.push_back(ground_below(centre.x + dx, centre.y + 3.0, centre.z + dz, 10.0));
    // This has to come before std::minmax_element, because NaN breaks the ordering that function
    // relies on.
    for (double h : heights)
        ASSERT_FALSE(std::isnan(h));
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_LT(*highest - *lowest, 0.05);
    EXPECT_NEAR(*lowest, centre.y, 0.1);
}

// Each start island with a harbour has a workbench that launches boats: its area lies in the
// sea, its floor just under the surface and the sea floor well below every corner of it; its
// terminal stands on the pier, above the deck, with the arrival point of vehicles sent back,
// and a map label names it there. The Career start's shore meets its pier's deck.
TEST_F(world_gen_test_tiles, the_harbours_launch_boats_from_a_workbench_in_the_water_by_the_pier)
{
    for (const char* name : {"island12", "arid_island_5_14"})
    {
        SCOPED_TRACE(name);
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, world_gen_test_path(name, ".xml"), false, 0));
        // This test loads several tiles, so it builds a scene for each and does not use the
        // fixture that holds one island. The scene is declared after the tile and is therefore
        // destroyed first.
        world_scene scene;
        scene_object_lists_add_static_physics(tile.physics_objects, tile.physics_meshes, &files, nullptr, &tile,
                                              &scene);
        scene.apply_queued_events();
        // A miss returns a very low height in place of NaN, so results can go straight into
        // std::max and less-than checks. Over the sea a miss thus counts as deep water, and on the
        // pier it loses to any ray that hits.
        const auto below = [&](const mm_vec3_f64& from, double depth) {
            mm_vec3_f64 point;
            mm_physics_scene_object* hit = nullptr;
            return scene.ray_cast_closest({from, {from.x, from.y - depth, from.z}}, point, hit, 0xffffffffu,
                                          0xffffffffu)
                       ? point.y
                       : -1e9;
        };

        c_scene_object_edit_grid* dock = nullptr;
        // The boat workbench is recognised by its height alone: its area is the one whose origin
        // lies below zero.
        for (c_scene_object_edit_grid* area : tile.edit_areas)
            if (area->get_position().y < 0.0)
                dock = area;
        ASSERT_NE(dock, nullptr) << "no workbench in the water";
        const mm_vec3_f64 floor = dock->get_position();
        EXPECT_GT(floor.y, -1.0) << "a boat spawned on it floats up from its keel";
        // Samples the corners, edge middles and centre in the area's own frame, so a rotated dock
        // is covered as well. A size of 10 along x gives offsets of -5, 0 and 5.
        for (const double sx : {-0.5, 0.0, 0.5})
            for (const double sz : {-0.5, 0.0, 0.5})
            {
                const mm_vec3_f64 p = math_mat4_f64_transform_point(
                    dock->transform, mm_vec3_f64{sx * double(dock->size.x), 0.0, sz * double(dock->size.z)});
                // The ray starts above the water and reports the first thing hit, so a pier or
                // rock reaching into the area fails the check just as a shallow sea floor does.
                EXPECT_LT(below({p.x, 0.5, p.z}, 100.0), -2.0) << "the sea floor under " << p.x << " " << p.z;
            }

        c_scene_object_interactable* terminal = world_gen_test_terminal(tile, *dock);
        ASSERT_NE(terminal, nullptr);
        const mm_vec3_f64 at = terminal->get_position();
        // Measured beside the terminal's post, which stands on the deck.
        double deck = -1e9;
        // Four rays go down around the post, and the highest hit is kept. If the terminal stands
        // near the pier's edge, rays that pass beside the deck do not lower the result.
        for (const double dx : {-0.5, 0.5})
            for (const double dz : {-0.5, 0.5})
                deck = std::max(deck, below({at.x + dx, at.y, at.z + dz}, 3.0));
        EXPECT_GT(deck, 1.0) << "the pier's deck under the terminal";
        EXPECT_NEAR(at.y - deck, 1.2, 0.3) << "at a standing player's hand";
        bool arrives = false;
        for (const c_scene_object_tile_zone* zone : tile.mission_zones)
            arrives |= zone->zone_type == c_scene_object_tile_zone::zone_type_vehicle_mission && zone->id == dock->id;
        EXPECT_TRUE(arrives);
        bool labelled = false;
        // Type, exact text and distance must all hold for the same marker, so a label with the
        // right words elsewhere on the island does not count.
        for (c_scene_object_tile_marker* marker : tile.tile_markers)
            labelled |= marker->marker_type == c_scene_object_tile_marker::marker_type_map_label &&
                        marker->string_data.equals_c_string("Boat Workbench") &&
                        math_vec3_f64_distance(marker->get_position(), at) < 5.0;
        EXPECT_TRUE(labelled);
        // On the Career start the shore meets the deck's root, so the pier is walked onto.
        if (std::string(name) == "arid_island_5_14")
        {
            // Three rays across the pier's width, at x 126.5, 128 and 129.5, all at z 451. Each
            // has to meet ground between 1.3 and 1.9. These are fixed tile coordinates, so moving
            // the pier means changing them here too.
            for (const double x : {-1.5, 0.0, 1.5})
                EXPECT_NEAR(below({128.0 + x, 5.0, 452.0 - 1.0}, 10.0), 1.6, 0.3) << "the shore at the pier's root";
        }
        // Removed inside the loop, before this pass's tile and scene go out of scope.
        scene_object_lists_remove_static_physics(tile.physics_objects, tile.physics_meshes, &scene);
        scene.apply_queued_events();
    }
}
