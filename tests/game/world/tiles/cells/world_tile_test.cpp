/*
 * Tests a live tile without the streaming around it: its terrain heights, its noise values, its
 * state file and the effects of activating it. The state tests load a definition together with any
 * saved state, activate the tile, and then save, deactivate or load again. Activation captures the
 * initial object states, registers shelter zones, unlocks islands when asked to and notifies the
 * scene. Saving writes the object states under a path derived from the cell's coordinates, and a
 * later load takes them up again if they belong to that tile.
 */
#include "game/world/scene/c_scene_base.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/cells/tile_cell_noise.h"
#include "game/world/tiles/cells/tile_state_file_path.h"

#include "engine/foundation/serialise/mm_stream.h"

#include "support/host_flag.h"
#include "support/kept_log.h"
#include "support/tile_cell_folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Quarter 3 holds samples 0..8 over a base of 10; quarter 0 is flat at 2 over -30.
void world_tile_fill_terrain(c_world_tile& tile)
{
    // Nine samples make a 3 by 3 grid with x running fastest: index 2 is the end of the first row
    // and index 8 the far corner.
    for (int i = 0; i < 9; ++i)
    {
        tile.terrain[3].heights[i] = float(i);
        tile.terrain[0].heights[i] = 2.0f;
    }
    // m[13] is the quarter's height, which is added to its samples. Quarter 1 keeps the default,
    // so its 7 and 9 come out as they are.
    tile.terrain[3].transform.m[13] = 10.0;
    tile.terrain[0].transform.m[13] = -30.0;
    tile.terrain[1].heights[2] = 7.0f;
    tile.terrain[1].heights[8] = 9.0f;
}

// The noise as an independent short script computes it, as the bits of the f32.
uint32_t world_tile_python_noise(int32_t x, int32_t z, uint32_t seed)
{
    // Each step is rounded to f32 through pack and unpack; in Python's doubles the last bits would
    // differ. Floor division keeps the lattice even below zero: x = -17 with period 32 gives i =
    // -1 and a remainder of 15, so fx = 0.46875.
    const std::string script =
        "import math,struct,sys\n"
        "f=lambda v: struct.unpack('f',struct.pack('f',v))[0]\n"
        "x,z,seed=int(sys.argv[1]),int(sys.argv[2]),int(sys.argv[3])\n"
        "s=f(float(seed))\n"
        "def h(i,j):\n"
        " a=f(f(f(f(j)+s)*f(78.233))+f(f(f(i)+s)*f(12.9898)))\n"
        " return f(math.fmod(abs(f(f(math.sin(a))*f(43758.547))),1.0))\n"
        "r=f(0.0)\n"
        "for p,amp in ((32,.5),(16,.25),(8,.125),(4,.0625),(2,.03125)):\n"
        " i,j=x//p,z//p\n"
        " fx=f(((x%p)+p)%p/p); fz=f(((z%p)+p)%p/p)\n"
        " a=f(h(i,j)+f(f(h(i+1,j)-h(i,j))*fx)); b=f(h(i,j+1)+f(f(h(i+1,j+1)-h(i,j+1))*fx))\n"
        " r=f(r+f(amp*f(a+f(f(b-a)*fz))))\n"
        "print(struct.unpack('I',struct.pack('f',r))[0])\n";
    // The script sits inside shell double quotes, so it must not contain a double quote, a dollar
    // sign or a backtick. Standard error is merged in, so if python3 does not start, its message
    // is read as the result and stoul throws.
    const std::string command = "python3 -c \"" + script + "\" " + std::to_string(x) + " " + std::to_string(z) +
                                " " + std::to_string(seed) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return 0;
    char line[128] = {};
    const bool got = std::fgets(line, sizeof(line), pipe) != nullptr;
    ::pclose(pipe);
    return got ? uint32_t(std::stoul(line)) : 0;
}

uint32_t world_tile_bits(float value)
{
    // The memory copy reads the bits without breaking the aliasing rules, and comparing bits
    // demands an exact match where a float comparison would treat 0.0 and -0.0 as equal.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

TEST(world_tile_terrain, heights_read_the_quarter_under_the_point_and_clamp_to_the_edges)
{
    // The cell's centre is at 2000, -1000, where its four quarters meet. Each covers 500 m with
    // samples 250 m apart.
    c_world_tile tile(2, -1);
    world_tile_fill_terrain(tile);
    struct case_t
    {
        const char* what;
        double x;
        double z;
        float expected;
    };
    // The second case reads quarter 0: 2 - 30 = -28. In the fourth, 125 m is half a sample step,
    // so the height lies between 0 and 1 over the base of 10. The last stops just short of z =
    // -1000, because on that line quarter 3 takes over and the same x would read 12.
    const case_t cases[] = {
        {"the centre is quarter 3's first sample", 2000.0, -1000.0, 10.0f},
        {"a flat quarter", 1600.0, -1400.0, -28.0f},
        {"100 m beyond the -x edge reads the edge", 1400.0, -1400.0, -28.0f},
        {"half way across the first cell of quarter 3", 2125.0, -1000.0, 10.5f},
        {"the +x edge reads the last column", 2500.0, -1000.0, 12.0f},
        {"far beyond +x and +z reads the last sample", 9000.0, 9000.0, 18.0f},
        {"the +x edge of quarter 1", 2500.0, -1500.0, 7.0f},
        {"the +x, +z corner of quarter 1", 2500.0, -1000.0 - 1e-9, 9.0f},
    };
    for (const case_t& c : cases)
        EXPECT_FLOAT_EQ(tile_get_terrain_height(tile, c.x, c.z), c.expected) << c.what;
    // u = 0.125 with quarter 0 sloped: t = 0.5 between its first two samples.
    tile.terrain[0].heights[1] = 4.0f;
    // x = 1625 is 125 m in from the edge, half way between samples 2 and 4: 3 - 30 = -27.
    EXPECT_FLOAT_EQ(tile_get_terrain_height(tile, 2000.0 - 375.0, -1500.0), -27.0f);
}

TEST(world_tile_noise, the_cell_noise_matches_an_independent_transcription)
{
    // Negative cells and cells beyond 32 check that the lattice index is floored and that the
    // widest octave moves on to its next lattice cell.
    const int32_t cells[][2] = {{0, 0}, {5, -3}, {-17, 40}, {33, 2}, {-1, -1}};
    for (const auto& cell : cells)
        for (uint32_t seed : {c_world_tile::noise_seed_first, c_world_tile::noise_seed_second})
        {
            const float value = tile_cell_noise(cell[0], cell[1], seed);
            EXPECT_EQ(world_tile_bits(value), world_tile_python_noise(cell[0], cell[1], seed))
                << cell[0] << "," << cell[1] << " seed " << seed;
            EXPECT_GE(value, 0.0f);
            // The five octave weights, from 0.5 down to 0.03125, add up to 0.96875, and each hash
            // stays below 1.
            EXPECT_LT(value, 0.96875f);
        }
    c_world_tile tile(5, -3);
    // The constructor has already filled in the noise and the activation record; no load is
    // needed.
    EXPECT_EQ(tile.noise_values[1], tile_cell_noise(5, -3, c_world_tile::noise_seed_second));
    EXPECT_EQ(tile.activation.flag, 1);
    EXPECT_EQ(tile.activation.cell_z, -3);
}

TEST(world_tile_state_file, the_path_names_the_cell_with_n_for_minus)
{
    // Numbers are padded to four digits, and the n stands in front of them.
    EXPECT_EQ(tile_state_file_path(-1, -10), mm_string("working/tiles/tile_n0001_n0010.bin"));
    EXPECT_EQ(tile_state_file_path(5, 0), mm_string("working/tiles/tile_0005_0000.bin"));
}

namespace
{

class world_tile_state_files : public test_tile_cell_folders
{
protected:
    // Holds the host role for the whole test, for the loads as well as the activation.
    host_flag host{true};
    const mm_string state_path = tile_state_file_path(4, -2);
    tile_cell_world world;

    world_tile_state_files() { world.files = &files; }

    // A tile taken live from its file and state file, as the load task and activation do.
    std::unique_ptr<c_world_tile> bring_live(const std::string& tile_path)
    {
        // The order matters: the file name has to be set before the load, which reads the tile by
        // it and is given the state path too, and activation then works on the loaded definition.
        auto tile = std::make_unique<c_world_tile>(4, -2);
        tile->tile_file_name = mm_string(tile_path.c_str());
        tile->definition.load_for_simulation(files, state_path, tile->tile_file_name, 0);
        tile->activate(world);
        return tile;
    }
};

} // namespace

TEST_F(world_tile_state_files, a_parked_door_comes_back_as_it_was_left)
{
    put_tile("door.xml", "<definition><door_logic_nodes><logic id=\"door\"><transform/></logic>"
                         "</door_logic_nodes></definition>");
    put_tile("two.xml", "<definition><door_logic_nodes><logic id=\"a\"><transform/></logic>"
                        "<logic id=\"b\"><transform/></logic></door_logic_nodes></definition>");
    put_tile("other.xml", "<definition><door_logic_nodes><logic id=\"door\"><transform/></logic>"
                          "</door_logic_nodes></definition>");
    {
        auto tile = bring_live("data/tiles/door.xml");
        EXPECT_EQ(tile->definition.door_logic_nodes.get(0)->pos_factor, 0.0f);
        tile->definition.door_logic_nodes.get(0)->pos_factor = 0.75f;
        // The state is saved while the tile is still active, and only then is the tile taken down.
        ASSERT_TRUE(tile->save_state_file(files, state_path));
        tile->deactivate(world);
    }
    EXPECT_TRUE(std::filesystem::exists(user.file("working/tiles/tile_0004_n0002.bin")));
    // The 0.75 was set by hand and appears nowhere in the XML, so it must have come through the
    // state file.
    EXPECT_EQ(bring_live("data/tiles/door.xml")->definition.door_logic_nodes.get(0)->pos_factor, 0.75f);
    // Another tile in the cell, or a tile file grown since, starts as designed.
    EXPECT_EQ(bring_live("data/tiles/other.xml")->definition.door_logic_nodes.get(0)->pos_factor, 0.0f);
    EXPECT_EQ(bring_live("data/tiles/two.xml")->definition.door_logic_nodes.get(0)->pos_factor, 0.0f);
}

TEST_F(world_tile_state_files, a_tile_without_object_states_writes_no_file_and_a_large_state_is_kept_whole)
{
    put_tile("bare.xml", "<definition><perches><perch id=\"p\"><transform/></perch></perches></definition>");
    auto bare = bring_live("data/tiles/bare.xml");
    // A perch has no state to keep, so false here means that there was nothing to save.
    EXPECT_FALSE(bare->save_state_file(files, state_path));
    EXPECT_FALSE(std::filesystem::exists(user.file("working/tiles/tile_0004_n0002.bin")));

    // More than the 1 MiB scratch of mesh transforms: every byte survives the capture and
    // the file.
    c_world_tile many(4, -2);
    many.tile_file_name = mm_string("data/tiles/many.xml");
    // Measures how many bytes one mesh state takes, so the test does not depend on a fixed size.
    c_scene_object_static_mesh probe;
    mm_byte_buffer probe_bytes;
    mm_stream probe_stream(&probe_bytes, true, true);
    probe.serialise_state(nullptr, probe_stream);
    const uint32_t per_mesh = probe_stream.used();
    // Guards the division below.
    ASSERT_GT(per_mesh, 0u);
    // The smallest count whose states exceed 1 MiB. Were a state 128 bytes, this would be 8193
    // meshes and 1048704 bytes.
    const uint32_t mesh_count = (1u << 20) / per_mesh + 1;
    for (uint32_t i = 0; i < mesh_count; ++i)
        many.definition.meshes.push_back_owned(new c_scene_object_static_mesh());
    many.activate(world);
    // Activation captures the states of all meshes in one buffer, with nothing between them.
    EXPECT_EQ(many.definition.initial_state.size, mesh_count * per_mesh);
    ASSERT_TRUE(many.save_state_file(files, state_path));
    // Besides the states, the file holds the tile's file name and two more bytes.
    EXPECT_EQ(std::filesystem::file_size(user.file("working/tiles/tile_0004_n0002.bin")),
              2 + many.tile_file_name.length + mesh_count * per_mesh);
}

namespace
{

// Counts the tiles the world is told of.
struct world_tile_counting_scene : c_scene_base
{
    int activated = 0;
    void on_tile_activated(c_world_tile& tile) override
    {
        (void)tile;
        ++activated;
    }
};

} // namespace

TEST_F(world_tile_state_files, activation_shelters_its_zones_unlocks_islands_and_tells_the_world)
{
    // The gate names the shop as its parent and sits 3 m up; the house has no parent. Of the two
    // zones, only the hall has type 0.
    put_tile("island.xml",
             "<definition><meshes><mesh id=\"gate\" parent_id=\"shop\"><transform 31=\"3\"/></mesh>"
             "<mesh id=\"house\"><transform/></mesh></meshes>"
             "<interactables><interactable id=\"shop\" interact_type=\"3\"><transform/></interactable>"
             "</interactables><mission_zones><zone id=\"hall\" zone_type=\"0\"><transform/>"
             "<size x=\"2\" y=\"2\" z=\"2\"/></zone><zone id=\"job\" zone_type=\"1\"><transform/></zone>"
             "</mission_zones></definition>");
    c_scene_weather weather;
    world_tile_counting_scene scene;
    world.weather = &weather;
    world.scene = &scene;
    // Has to be set before bring_live, since the activation in there reads it.
    world.unlock_all_islands = true;
    auto tile = bring_live("data/tiles/island.xml");
    EXPECT_EQ(scene.activated, 1);
    // The hall became a shelter zone, marked with the cell's coordinates; the job zone, of type 1,
    // did not.
    ASSERT_EQ(weather.shelter_zones.size(), 1u);
    EXPECT_EQ(weather.shelter_zones.get(0).tile_x, 4);
    EXPECT_EQ(weather.shelter_zones.get(0).tile_z, -2);

    // The gate hung on the shop drops out of the way; the house stays.
    c_scene_object_interactable* shop = tile->definition.interactables.get(0);
    EXPECT_TRUE(shop->is_purchased);
    EXPECT_FALSE(shop->is_enabled);
    const mm_vec3_f64 gate = tile->definition.meshes.get(0)->get_position();
    EXPECT_DOUBLE_EQ(gate.x, 4000.0);
    // The gate goes down by 1000 m, from 3 to -997, and keeps its x and z.
    EXPECT_DOUBLE_EQ(gate.y, -997.0);
    EXPECT_DOUBLE_EQ(gate.z, -2000.0);
    EXPECT_DOUBLE_EQ(tile->definition.meshes.get(1)->get_position().y, 0.0);

    tile->deactivate(world);
    // Deactivating takes the zones of the tile out of the weather again, so none is left behind
    // for a tile that has gone.
    EXPECT_EQ(weather.shelter_zones.size(), 0u);
}

TEST_F(world_tile_state_files, a_state_file_that_cannot_be_written_is_reported_and_logged)
{
    put_tile("door.xml", "<definition><door_logic_nodes><logic id=\"door\"><transform/></logic>"
                         "</door_logic_nodes></definition>");
    auto tile = bring_live("data/tiles/door.xml");
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::create_directories(user.file("working/tiles/tile_0004_n0002.bin/kept"));
    // Created after the tile is live, just ahead of the save whose message it counts.
    test_kept_log log;
    // False means a failed write here, while a tile without object states returns false as well;
    // the log entry with the path is what reports the failure.
    EXPECT_FALSE(tile->save_state_file(files, state_path));
    EXPECT_EQ(log.count("working/tiles/tile_0004_n0002.bin"), 1u);
    // The folder inside makes the blocking one non-empty, and it must come through the failed save
    // untouched.
    EXPECT_TRUE(std::filesystem::exists(user.file("working/tiles/tile_0004_n0002.bin/kept")));
}
