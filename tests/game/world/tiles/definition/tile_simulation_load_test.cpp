/*
 * Checks the load that prepares a tile for the simulation: it filters by season, builds collision
 * bodies and, on a host, takes in the state saved for that tile. The state file starts with a tile
 * path, and its payload is kept only if that path is exactly the one being loaded. The fixture
 * provides one tile with good, missing and refused mesh names, and each test sets the host role or
 * a scene as it needs. The last test follows placed objects through their removal and counts the
 * destroy events this queues.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "game/world/objects/markers/c_ladder_registry.h"

#include "support/collision_mesh_files.h"
#include "support/host_flag.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/tile_definition_text.h"
#include "support/world_scene.h"

#include "engine/physics/mm_physics_scene_events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// A data folder with real collision meshes and a user folder for the tiles' state files.
class tile_simulation_load : public test_collision_mesh_files
{
protected:
    // The base set-up comes first. The tile written here names collision files that this class
    // does not write itself.
    void SetUp() override
    {
        test_collision_mesh_files::SetUp();
        std::filesystem::create_directories(m_user.file("tiles"));
        // The third object's path leaves the data folder and comes back to a file that is there,
        // so it can only be refused for its path. The fires carry no flags, 1, 3 and no flags, and
        // both tracks have the same id for the check on renaming.
        put("rom/data/tiles/t.xml",
            "<definition is_island=\"true\"><physics_objects><physics_object id=\"box\" "
            "file_name=\"collision/box.phys\"/><physics_object id=\"gone\" file_name=\"collision/none.phys\"/>"
            "<physics_object id=\"out\" file_name=\"../rom/collision/box.phys\"/>"
            "</physics_objects><physics_meshes><physics_mesh id=\"ramp\" file_name=\"collision/ramp.phys\"/>"
            "</physics_meshes><fires><fire id=\"a\"/><fire id=\"b\" seasonal_flags=\"1\"/><fire id=\"c\" "
            "seasonal_flags=\"3\"/><fire id=\"d\"/></fires><train_tracks><track id=\"t\"/><track id=\"t\"/>"
            "</train_tracks></definition>");
    }

    // A state file: the tile path as a u16-counted string, then the payload.
    void put_state(const std::string& tile_path, const std::string& payload)
    {
        std::ofstream out(m_user.file("tiles/state.bin"), std::ios::binary);
        const uint16_t length = uint16_t(tile_path.size());
        // The length goes out low byte first: the 16 characters of "data/tiles/t.xml" give the
        // bytes 16 and 0. Opening the stream replaces the file, so each call leaves one state
        // only.
        out.put(char(length & 0xFF));
        out.put(char(length >> 8));
        out << tile_path << payload;
    }

    std::string saved(const c_scene_tile_definition& tile) const
    {
        // Data and size are used together so that zero bytes within the state are kept.
        return std::string(reinterpret_cast<const char*>(tile.saved_state.data), tile.saved_state.size);
    }

    test_temp_folder m_user;
    // This must stay below m_user: members are built in the order they are declared, and this one
    // takes its path.
    test_scoped_env m_user_env{"TIDEHOLLOW_USER_DIR", m_user.path()};
    const mm_string m_state_path{"tiles/state.bin"};
    const mm_string m_tile_path{"data/tiles/t.xml"};
};

} // namespace

TEST_F(tile_simulation_load, the_host_keeps_the_state_written_for_exactly_this_tile)
{
    host_flag host(true);
    struct state_case
    {
        const char* what;
        std::string file_tile_path;
        std::string payload;
        std::string expected;
    };
    // The first payload has a zero byte inside, so it is built with a length of 3; a plain literal
    // would end at that byte. The second case shows that the path is compared with regard to case.
    const state_case cases[] = {
        {"this tile", "data/tiles/t.xml", std::string("\x05\x00\x07", 3), std::string("\x05\x00\x07", 3)},
        {"a change of case", "data/tiles/T.xml", "\x05", ""},
        {"another tile", "data/tiles/u.xml", "\x05", ""},
        {"nothing after the name", "data/tiles/t.xml", "", ""},
    };
    for (const state_case& c : cases)
    {
        put_state(c.file_tile_path, c.payload);
        c_scene_tile_definition tile;
        tile.load_for_simulation(m_files, m_state_path, m_tile_path, c_scene_object::season_christmas);
        EXPECT_EQ(saved(tile), c.expected) << c.what;
        // A state that does not match costs the tile nothing but the state: the definition itself
        // is still loaded.
        EXPECT_TRUE(tile.is_island) << c.what;
    }

    // An all-zero file (a state never written) and a missing one give nothing, and a new
    // load drops the state of the last.
    c_scene_tile_definition tile;
    put_state("data/tiles/t.xml", "\x09");
    tile.load_for_simulation(m_files, m_state_path, m_tile_path, 0);
    // There has to be a state here, or the empty result after the next load would not show that
    // the old one was dropped.
    ASSERT_EQ(saved(tile), "\x09");
    {
        // The inner scope closes the stream, so the zeros are in the file before the load reads
        // it. Taken as a state file they give a path of length 0, which does not match the tile's.
        std::ofstream zeros(m_user.file("tiles/state.bin"), std::ios::binary);
        zeros << std::string(40, '\0');
    }
    tile.load_for_simulation(m_files, m_state_path, m_tile_path, 0);
    EXPECT_EQ(tile.saved_state.size, 0u);
    // A matching state file is put back, so the empty results below come from the paths passed to
    // the load and not from what the file holds.
    put_state("data/tiles/t.xml", "\x09");
    tile.load_for_simulation(m_files, mm_string("tiles/missing.bin"), m_tile_path, 0);
    EXPECT_EQ(tile.saved_state.size, 0u);
    // A refused path reads nothing.
    tile.load_for_simulation(m_files, mm_string("../tiles/state.bin"), m_tile_path, 0);
    EXPECT_EQ(tile.saved_state.size, 0u);
}

TEST_F(tile_simulation_load, the_load_always_filters_seasons_builds_shapes_and_repairs_nothing)
{
    host_flag host(false);
    // This state matches the tile and a host would keep it, so its absence below is due to the
    // client role.
    put_state("data/tiles/t.xml", "\x05");
    c_scene_tile_definition tile;
    tile.load_for_simulation(m_files, m_state_path, m_tile_path, c_scene_object::season_christmas);
    // A client takes the objects' state from the host: its state file is not read.
    EXPECT_EQ(tile.saved_state.size, 0u);

    // Only b goes, as its flag 1 has nothing in common with Christmas. The fire c carries 3, which
    // includes that season's bit, and the order of the rest is kept.
    ASSERT_EQ(tile.fires.size(), 3u);
    EXPECT_EQ(tile.fires.get(0)->id, mm_string("a"));
    EXPECT_EQ(tile.fires.get(1)->id, mm_string("c"));
    EXPECT_EQ(tile.fires.get(2)->id, mm_string("d"));
    // An object whose mesh cannot be loaded stays in the list without a body, so code that walks
    // this list must expect a null body.
    ASSERT_EQ(tile.physics_objects.size(), 3u);
    EXPECT_NE(tile.physics_objects.get(0)->body, nullptr);
    EXPECT_EQ(tile.physics_objects.get(1)->body, nullptr) << "a missing mesh file builds no shape";
    EXPECT_EQ(tile.physics_objects.get(2)->body, nullptr) << "a name leading out of the data is refused";
    ASSERT_NE(tile.physics_meshes.get(0)->body, nullptr);
    EXPECT_EQ(tile.physics_meshes.get(0)->body->objects.size(), 2u);
    EXPECT_EQ(tile.train_tracks.get(0)->id, tile.train_tracks.get(1)->id);

    // The library's and the world's load renames a repeated track.
    ASSERT_TRUE(tile.load_file(m_files, m_tile_path, false, 0));
    EXPECT_NE(tile.train_tracks.get(0)->id, tile.train_tracks.get(1)->id);
    EXPECT_EQ(tile.fires.size(), 4u);

    // A tile path that names nothing, or no path at all, leaves the lists empty.
    tile.load_for_simulation(m_files, m_state_path, mm_string("data/tiles/none.xml"), 0);
    // The lists and the settings are both cleared: neither the four fires nor the island flag of
    // the load before is left.
    EXPECT_EQ(tile.fires.size(), 0u);
    EXPECT_FALSE(tile.is_island);
    tile.load_for_simulation(m_files, m_state_path, mm_string(""), 0);
    EXPECT_EQ(tile.physics_objects.size(), 0u);
}

TEST_F(tile_simulation_load, removing_a_placed_collision_object_queues_the_destruction_of_its_bodies)
{
    world_scene scene;
    c_scene_tile_definition tile;
    ASSERT_TRUE(tile.load_file(m_files, m_tile_path, false, 0));
    c_scene_object_physics_static* box = tile.physics_objects.get(0);
    c_scene_object_physics_mesh_static* ramp = tile.physics_meshes.get(0);
    box->add_to_physics_scene(&scene);
    ramp->add_to_physics_scene(&scene);
    c_scene_object_physics_dynamic* loose = tile.add_physics_dynamic(&scene, {0, 5, 0});
    ASSERT_NE(loose->body, nullptr);
    c_ladder_registry ladders;
    c_scene_object_ladder* ladder = tile_definition_put(tile.ladders, "ladder");
    ladder->height = 3.0f;
    ladder->create_physics(scene, ladders);
    ASSERT_NE(ladder->ladder_record, nullptr);
    // The record is fetched before the removal, because the ladder that points to it is destroyed
    // by then while the registry keeps the record.
    c_ladder_record* record = ladder->ladder_record;
    // Placing the bodies can queue events too, so counting starts from the present end of the
    // queue and sees just those added by the removals.
    const uint32_t before = scene.events.size();

    ASSERT_TRUE(tile.remove_object(box, nullptr, &scene));
    ASSERT_TRUE(tile.remove_object(ramp, nullptr, &scene));
    ASSERT_TRUE(tile.remove_object(loose, nullptr, &scene));
    ASSERT_TRUE(tile.remove_object(ladder, nullptr, &scene));
    EXPECT_EQ(record->owner, nullptr) << "the registry's record keeps no pointer to the destroyed box";
    uint32_t convex = 0;
    uint32_t triangles = 0;
    uint32_t boxes = 0;
    for (uint32_t i = before; i < scene.events.size(); ++i)
    {
        auto* event = scene.events.get(i);
        // Each comparison adds 1 when the event is of that kind and 0 otherwise, so events of
        // other kinds are passed over.
        convex += dynamic_cast<mm_physics_scene::event_destroy_convex_mesh*>(event) != nullptr;
        triangles += dynamic_cast<mm_physics_scene::event_destroy_triangle_mesh*>(event) != nullptr;
        boxes += dynamic_cast<mm_physics_scene::event_destroy_box*>(event) != nullptr;
    }
    // The single convex mesh belongs to the object with id "box". Together with the ramp's two
    // parts and the two boxes that makes five bodies from four removed objects.
    EXPECT_EQ(convex, 1u);
    EXPECT_EQ(triangles, 2u) << "one per part of the ramp";
    EXPECT_EQ(boxes, 2u) << "the loose box and the ladder's";
    // The removals above only queue the work. It is carried out here, after the events have been
    // counted and while the scene is still there.
    scene.apply_queued_events();
}
