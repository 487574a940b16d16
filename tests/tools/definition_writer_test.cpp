/*
 * Feeds small family and row tables to the definition writer and reads back the XML definitions
 * and mesh files it puts under a rom folder. The fixture's run writes both tables and starts the
 * tool, and written fetches one finished definition by name; a test calls them in that order. The
 * tests cover how a row merges with its family, which tables are refused, which meshes are made
 * and how a block grows a cell. Checks on the XML search for pieces of text, so they hold wherever
 * in the file a piece stands.
 */
#include "support/build_paths.h"
#include "engine/render/mm_mesh_file.h"

#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// The definition writer turns the table into files and refuses what a definition would
// not read.
class definition_writer : public testing::Test
{
protected:
    // Both tables are overwritten on each call, so a test can run many tables in turn. The rom
    // folder is kept between the calls of one test.
    bool run(const std::string& families, const std::string& rows, std::string* errors = nullptr)
    {
        test_write_file(folder.file("families.txt"), families);
        test_write_file(folder.file("definitions.txt"), rows);
        return test_run_tool(build_path::definition_writer,
                             {folder.file("families.txt"), folder.file("definitions.txt"), folder.file("rom")}, errors);
    }
    std::string written(const std::string& name)
    {
        return test_read_file(folder.file("rom/data/definitions/" + name + ".xml"));
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    test_temp_folder folder;
};

// A family is a header line with indented entries below it. Its keys line holds defaults for the
// rows that name the family, so a cube row without a mesh of its own gets meshes/cube.mesh.
const char* const cube = "family cube\n"
                         "  voxel flags=1\n"
                         "  surface orientation=2 shape=1\n"
                         "  logic_node label=\"Out\" description=\"The signal\"\n"
                         "  keys mesh_data_name=\"meshes/cube.mesh\"\n";

TEST_F(definition_writer, rows_become_files_with_their_family_and_own_keys)
{
    // No row names this definition, so the run has to remove it; a definition dropped from the
    // table would otherwise live on in the output folder.
    test_write_file(folder.file("rom/data/definitions/stale.xml"), "<definition/>");
    ASSERT_TRUE(run(cube, "# a comment\n"
                          "lamp | cube | Lamp | Lights up. | A small lamp. | 6 | 10 | 0.5 | 15 | 0 | light,small | "
                          "light_color=1,0.5,0 mesh_data_name=\"meshes/lamp.mesh\"\n"));
    const std::string lamp = written("lamp");
    // The row's light_color=1,0.5,0 becomes x and y alone: the tag closes after y, so the zero is
    // left out. The logic node and the surface come from the family and show that its entries
    // reach the file beside the row's own fields.
    for (const char* part : {"name=\"Lamp\"", "category=\"6\"", "type=\"10\"", "mass=\"0.5\"", "tags=\"light,small\"",
                             "mesh_data_name=\"meshes/lamp.mesh\"", "<light_color x=\"1\" y=\"0.5\"/>",
                             "description=\"A small lamp.\" short_description=\"Lights up.\"",
                             "<logic_node label=\"Out\" description=\"The signal\"/>", "orientation=\"2\" shape=\"1\""})
        EXPECT_NE(lamp.find(part), std::string::npos) << part << " in " << lamp;
    EXPECT_EQ(lamp.find("meshes/cube.mesh"), std::string::npos) << "the row's key replaces the family's";
    EXPECT_FALSE(std::filesystem::exists(folder.file("rom/data/definitions/stale.xml")));
}

TEST_F(definition_writer, what_a_definition_would_not_read_stops_the_tool)
{
    struct bad_table
    {
        const char* rows;
        const char* message;
    };
    // Except for the row with too few fields, each table is well formed but for the one thing its
    // message names. The weapon_type case uses a key that is refused for the row's type 5, not for
    // its spelling, and the duplicate needs two rows that are each valid alone.
    const bad_table tables[] = {
        {"a | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x | colour=3\n", "\"colour\" is not read"},
        {"a | cube | A | s | l | 0 | 5 | 1 | 1 | 0 | x | weapon_type=2\n", "by a definition of type 5"},
        {"a | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x | mesh_0_name=m.mesh\n", "must be quoted"},
        {"a | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x | seat_front=1,2\n", "3 numbers"},
        {"a | sphere | A | s | l | 0 | 0 | 1 | 1 | 0 | x\n", "no family \"sphere\""},
        {"A b | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x\n", "no definition name"},
        {"a | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x\na | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x\n", "named twice"},
        {"a | cube | A | s\n", "11 or 12 fields"},
    };
    for (const bad_table& t : tables)
    {
        std::string errors;
        EXPECT_FALSE(run(cube, t.rows, &errors)) << t.rows;
        EXPECT_NE(errors.find(t.message), std::string::npos) << errors;
    }
    // Here the row is good and the family is at fault, so the message has to point at the voxel
    // entry.
    std::string errors;
    EXPECT_FALSE(run("family cube\n  voxel size=2\n", "a | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x\n", &errors));
    EXPECT_NE(errors.find("in a voxel entry"), std::string::npos) << errors;
}

TEST_F(definition_writer, the_meshes_the_definitions_use_are_written_beside_them)
{
    // The lamp has no keys and takes the family's mesh, while the wheel names a base without an
    // ending, from which several files are made.
    ASSERT_TRUE(run(cube, "lamp | cube | Lamp | s | l | 6 | 10 | 0.5 | 15 | 0 | x\n"
                          "wheel | cube | Wheel | s | l | 2 | 41 | 2 | 60 | 0 | x | mesh_0_name=\"meshes/w\"\n"));
    // The lamp's main mesh: body, glass and light, each its own class.
    const std::string file = test_read_file(folder.file("rom/meshes/cube.mesh"));
    // The buffer must have its size before the copy, since memcpy writes straight into its
    // storage.
    mm_byte_buffer bytes;
    bytes.resize(uint32_t(file.size()));
    std::memcpy(bytes.data, file.data(), file.size());
    mm_mesh_file mesh;
    mesh.read(bytes);
    // Stops the test on another count, because the loop below indexes three sub-meshes.
    ASSERT_EQ(mesh.sub_meshes.size(), 3u);
    for (uint16_t c = 0; c < 3; ++c)
    {
        EXPECT_EQ(mesh.sub_meshes[c].level_of_detail, c);
        EXPECT_TRUE(mesh.usable(mesh.sub_meshes[c]));
    }
    EXPECT_EQ(mesh.vertex_lists[0].vertex_format, mm_mesh_file::vertex_format_pos_clr_normal);
    // One vertex with this color is enough; the others may have any color.
    bool painted = false;
    for (const mm_vf_pos_clr_normal& v : mesh.vertex_lists[0].vertices)
        painted = painted || v.color == 0xFF007DFFu;
    EXPECT_TRUE(painted) << "the first paint key";

    // The wheel's base name with its wheel and suspension suffixes, and the fixed files.
    for (const char* file : {"w_l", "w_m", "w_h", "w_wishbone", "w_plate", "w_sus_base", "w_sus_spring",
                             "component_tank_track_large", "component_instrument_display_gauge",
                             "component_inventory_equipment_speargun_unloaded", "fx_muzzle_flash",
                             "component_microprocessor_top"})
        EXPECT_TRUE(std::filesystem::exists(folder.file(std::string("rom/meshes/") + file + ".mesh"))) << file;

    std::string errors;
    // The path climbs out of the folder with "..", and the tool has to refuse it rather than write
    // there.
    EXPECT_FALSE(run(cube, "a | cube | A | s | l | 0 | 9 | 1 | 1 | 0 | x | mesh_data_name=\"../a.mesh\"\n", &errors));
    EXPECT_NE(errors.find("outside"), std::string::npos) << errors;
}

// A part that fills its open cell itself (a simple wheel) has faces that join and draw
// nothing, and keeps its axle's end; grown by a cell for its second number node, the new
// cell's faces draw nothing either, where a solid cell would take a plain skin.
TEST_F(definition_writer, a_cell_grown_from_an_open_cell_takes_no_skin)
{
    // Brake and Steering both have type 1 and name no cell, so they cannot share one; Torque has
    // type 2 and can stay with Brake. Three nodes therefore need two cells.
    const char* open_wheel = "family open_wheel\n"
                             "  voxel\n"
                             "  surface\n"
                             "  surface orientation=1 shape=3 trans_type=1\n"
                             "  surface orientation=2\n"
                             "  surface orientation=3\n"
                             "  surface orientation=4\n"
                             "  surface orientation=5\n"
                             "  logic_node orientation=1 label=\"Torque\" type=2 description=\"The axle\"\n"
                             "  logic_node label=\"Brake\" mode=1 type=1 description=\"The brake\"\n"
                             "  logic_node label=\"Steering\" mode=1 type=1 description=\"The steering\"\n";
    ASSERT_TRUE(run(open_wheel, "w | open_wheel | W | s | l | 2 | 4 | 5 | 20 | 1 | wheel\n"));
    const std::string wheel = written("w");
    size_t voxels = 0;
    // The closing bracket in the searched text keeps the enclosing <voxels> tag out of the count.
    for (size_t at = wheel.find("<voxel>"); at != std::string::npos; at = wheel.find("<voxel>", at + 1))
        ++voxels;
    EXPECT_EQ(voxels, 2u) << wheel;
    // Shape 1 is the plain skin that must not appear on the grown cell, and shape 3 is the axle's
    // end on the first cell, which must survive the growth.
    EXPECT_EQ(wheel.find("shape=\"1\""), std::string::npos) << wheel;
    EXPECT_NE(wheel.find("shape=\"3\""), std::string::npos) << wheel;
}

} // namespace
