#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

// The definition writer turns the table into files and refuses what a definition would
// not read.
class definition_writer : public testing::Test
{
protected:
    bool run(const std::string& families, const std::string& rows, std::string* errors = nullptr)
    {
        test_write_file(folder.file("families.txt"), families);
        test_write_file(folder.file("definitions.txt"), rows);
        return test_run_tool(TIDEHOLLOW_DEFINITION_WRITER,
                             {folder.file("families.txt"), folder.file("definitions.txt"), folder.file("rom")}, errors);
    }
    std::string written(const std::string& name)
    {
        return test_read_file(folder.file("rom/data/definitions/" + name + ".xml"));
    }

    test_temp_folder folder;
};

const char* const cube = "family cube\n"
                         "  voxel flags=1\n"
                         "  surface orientation=2 shape=1\n"
                         "  logic_node label=\"Out\" description=\"The signal\"\n"
                         "  keys mesh_data_name=\"meshes/cube.mesh\"\n";

TEST_F(definition_writer, rows_become_files_with_their_family_and_own_keys)
{
    test_write_file(folder.file("rom/data/definitions/stale.xml"), "<definition/>");
    ASSERT_TRUE(run(cube, "# a comment\n"
                          "lamp | cube | Lamp | Lights up. | A small lamp. | 6 | 10 | 0.5 | 15 | 0 | light,small | "
                          "light_color=1,0.5,0 mesh_data_name=\"meshes/lamp.mesh\"\n"));
    const std::string lamp = written("lamp");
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
    std::string errors;
    EXPECT_FALSE(run("family cube\n  voxel size=2\n", "a | cube | A | s | l | 0 | 0 | 1 | 1 | 0 | x\n", &errors));
    EXPECT_NE(errors.find("in a voxel entry"), std::string::npos) << errors;
}

} // namespace
