/*
 * Runs the texture and physics mesh writers on tiny inputs made in a test folder, loads the
 * results through the engine's own loaders and compares them with values worked out by hand. The
 * fixture's one texture is refilled by each load, so checks on a file come before the next load.
 * Broken input files must make the tool fail and leave no output behind.
 */
#include "support/build_paths.h"
#include "engine/physics/mm_physics_mesh_data.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_texture_data.h"

#include "support/data_folder.h"
#include "support/run_tool.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <lodepng.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// A w x h RGBA image whose texel (x, y), counted from the top row, is (x, y, 10 x + y, 255).
void write_png(const std::string& path, unsigned w, unsigned h)
{
    // Sized first: GCC 12 at -O3 misjudges the bounds of growing inserts.
    std::vector<unsigned char> pixels(size_t(w) * h * 4);
    // Runs on through the whole image, so rows must be the outer loop and channels the inner one.
    // At w = 4, texel (1, 2) starts at byte (2 x 4 + 1) x 4 = 36.
    size_t at = 0;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            for (uint8_t channel : {uint8_t(x), uint8_t(y), uint8_t(10 * x + y), uint8_t(255)})
                pixels[at++] = channel;
    // lodepng returns 0 on success and by default takes 8-bit RGBA. A failed ASSERT here leaves
    // only this helper; the calling test runs on.
    ASSERT_EQ(lodepng::encode(path, pixels, w, h), 0u);
}

// gtest builds a new fixture for each test, so no loaded texture carries over to the next.
class content_tools : public testing::Test
{
protected:
    // Passes on the loader's result, where false means loaded. The root is absolute because the
    // textures are written straight into the test folder, not below its "rom".
    bool load_texture(const std::string& name)
    {
        return texture.load(files, mm_file_path(mm_file_root_absolute, folder.file(name).c_str()));
    }

    test_data_folder folder;
    mm_file_system files;
    mm_texture_data texture;
};

TEST_F(content_tools, txtr_writer_writes_every_level_bottom_row_first)
{
    write_png(folder.file("in.png"), 4, 4);
    ASSERT_TRUE(test_run_tool(build_path::txtr_writer, {folder.file("in.png"), folder.file("out.txtr")}));
    ASSERT_FALSE(load_texture("out.txtr"));
    EXPECT_EQ(texture.kind, mm_texture_kind_rgba8);
    EXPECT_FALSE(texture.srgb);
    EXPECT_EQ(texture.width, 4);
    // Levels halve down to one texel: 4, 2, 1.
    ASSERT_EQ(texture.levels.size(), 3u);
    const uint8_t* level0 = texture.levels.get(0).data;
    // The first stored texel is the image's bottom-left one.
    EXPECT_EQ(level0[0], 0);
    // The bottom-left texel is (0, 3), so green is 3 and blue is 10 x 0 + 3 = 3.
    EXPECT_EQ(level0[1], 3);
    EXPECT_EQ(level0[2], 3);
    // The last level averages everything: x and y average 1.5, rounded to 2.
    const uint8_t* level2 = texture.levels.get(2).data;
    EXPECT_EQ(level2[0], 2);
    EXPECT_EQ(level2[1], 2);
    EXPECT_EQ(level2[3], 255);
}

TEST_F(content_tools, txtr_writer_kinds_and_options)
{
    write_png(folder.file("in.png"), 8, 8);
    ASSERT_TRUE(test_run_tool(build_path::txtr_writer, {"--kind", "grey", "--srgb", "--top-down", folder.file("in.png"), folder.file("grey.txtr")}));
    ASSERT_FALSE(load_texture("grey.txtr"));
    EXPECT_EQ(texture.kind, mm_texture_kind_r8);
    EXPECT_TRUE(texture.srgb);
    ASSERT_EQ(texture.levels.size(), 4u);
    // Grey takes one byte a texel, 8 x 8 = 64, and byte 9 is row 1, column 1.
    EXPECT_EQ(texture.levels.get(0).size, 64u);
    EXPECT_EQ(texture.levels.get(0).data[9], 1); // red of texel (1, 1), rows top first

    ASSERT_TRUE(test_run_tool(build_path::txtr_writer, {"--kind", "dxt5", folder.file("in.png"), folder.file("dxt.txtr")}));
    ASSERT_FALSE(load_texture("dxt.txtr"));
    EXPECT_EQ(texture.kind, mm_texture_kind_dxt5);
    ASSERT_EQ(texture.levels.size(), 4u);
    // DXT5 packs 4 x 4 texels into 16 bytes: four blocks make 64.
    EXPECT_EQ(texture.levels.get(0).size, 64u);
    // The 1 x 1 level still takes a whole block.
    EXPECT_EQ(texture.levels.get(3).size, 16u);

    ASSERT_TRUE(test_run_tool(build_path::txtr_writer, {"--no-mips", folder.file("in.png"), folder.file("one.txtr")}));
    ASSERT_FALSE(load_texture("one.txtr"));
    EXPECT_EQ(texture.levels.size(), 1u);
}

TEST_F(content_tools, txtr_writer_refuses_what_the_game_cannot_load)
{
    // Each name fails for its own reason: 8 x 4 is not square, 6 x 6 is not a power of two,
    // junk.png is not a PNG and missing.png is never made.
    write_png(folder.file("wide.png"), 8, 4);
    write_png(folder.file("odd.png"), 6, 6);
    test_write_file(folder.file("junk.png"), "not a png");
    for (const char* name : {"wide.png", "odd.png", "junk.png", "missing.png"})
    {
        EXPECT_FALSE(test_run_tool(build_path::txtr_writer, {folder.file(name), folder.file("out.txtr")})) << name;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.txtr"))) << name;
    }
    // A valid image leaves the unknown kind as the only reason to refuse.
    write_png(folder.file("ok.png"), 2, 2);
    EXPECT_FALSE(test_run_tool(build_path::txtr_writer, {"--kind", "bc7", folder.file("ok.png"), folder.file("out.txtr")}));
}

TEST_F(content_tools, physics_mesh_writer_writes_one_part_per_object)
{
    // OBJ indices start at 1 and run on across objects, so the quad's corners are 4 to 7, and -1
    // means the latest vertex, 7. "4//1" gives a position and a normal without a texture
    // coordinate.
    test_write_file(folder.file("in.obj"), "# two parts\n"
                                           "o triangle\n"
                                           "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                           "f 1 2 3\n"
                                           "o quad\n"
                                           "v 0 0 2.5\nv 1 0 2.5\nv 1 1 2.5\nv 0 1 2.5\n"
                                           "vn 0 0 1\n"
                                           "f 4//1 5//1 6//1 -1//1\n");
    // The mesh is loaded below by its bare name, which is looked up under "rom", so the tool must
    // write it there.
    std::filesystem::create_directories(folder.file("rom"));
    ASSERT_TRUE(test_run_tool(build_path::physics_mesh_writer, {folder.file("in.obj"), folder.file("rom/mesh.phys")}));
    mm_physics_mesh_data mesh;
    ASSERT_FALSE(mesh.load(files, mm_string("mesh.phys")));
    ASSERT_EQ(mesh.parts.count, 2u);
    EXPECT_EQ(mesh.parts.at(0)->vertices.count, 3u);
    EXPECT_EQ(mesh.parts.at(0)->indices.count, 3u);
    // The quad's fan as a plain triangle list, as static triangle meshes read it, each
    // triangle turned round.
    const mm_physics_mesh_part& quad = *mesh.parts.at(1);
    // Four corners fan into two triangles, and shared corners are stored again: 2 x 3 = 6.
    ASSERT_EQ(quad.vertices.count, 6u);
    ASSERT_EQ(quad.indices.count, 6u);
    // The fan (4, 5, 6), (4, 6, 7) with the last two corners of each triangle swapped: (4, 6, 5),
    // (4, 7, 6). Vertex 6 is (1, 1), hence the second entry of both arrays.
    const float fan_x[6] = {0, 1, 1, 0, 0, 1};
    const float fan_y[6] = {0, 1, 0, 0, 1, 1};
    for (uint32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(quad.vertices.at(i)->x, fan_x[i]) << i;
        EXPECT_EQ(quad.vertices.at(i)->y, fan_y[i]) << i;
        EXPECT_EQ(quad.vertices.at(i)->z, 2.5f) << i;
        // With no vertex shared, the indices simply count up.
        EXPECT_EQ(*quad.indices.at(i), i) << i;
    }
}

TEST_F(content_tools, physics_mesh_writer_refuses_broken_input)
{
    // One defect a case, named by "what" in the failure message. "inf" has its own case because
    // number parsers commonly accept it.
    struct
    {
        const char* what;
        const char* obj;
    } cases[] = {
        {"face before its vertices", "v 0 0 0\nf 1 2 3\n"},
        {"face of two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n"},
        {"vertex with a word", "v 0 zero 0\n"},
        {"vertex not finite", "v 0 inf 0\n"},
    };
    for (const auto& c : cases)
    {
        test_write_file(folder.file("bad.obj"), c.obj);
        EXPECT_FALSE(test_run_tool(build_path::physics_mesh_writer, {folder.file("bad.obj"), folder.file("out.phys")})) << c.what;
        // The output name is the same for all cases, so a file left by one would fail the later
        // ones too.
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.phys"))) << c.what;
    }
}

} // namespace
