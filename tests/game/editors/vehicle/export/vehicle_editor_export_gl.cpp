#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "game/editors/vehicle/export/ply_vertex_color.h"

#include "support/gl/gl_context.h"
#include "support/run_tool.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Reads the file with nothing but the text of the format and checks that the header's
// counts match the lines and those given, that every vertex line holds nine numbers with
// colours of one byte and every face line "3" and three vertex numbers below the count.
const char* const ply_reader_script = R"(
import sys
lines = open(sys.argv[1], 'rb').read().decode('ascii').split('\n')
assert lines[-1] == '', 'no final line feed'
lines = lines[:-1]
end = lines.index('end_header')
header = lines[:end]
assert header[0] == 'ply' and header[1] == 'format ascii 1.0', header[:2]
vertices = int(header[2].split()[2])
faces = int([h for h in header if h.startswith('element face ')][0].split()[2])
assert header[3:12] == ['property float ' + p for p in ['x', 'y', 'z', 'nx', 'ny', 'nz']] + \
    ['property uchar ' + c for c in ['red', 'green', 'blue']], header
assert header[13] == 'property list uchar uint vertex_indices'
body = lines[end + 1:]
assert len(body) == vertices + faces, (len(body), vertices, faces)
for line in body[:vertices]:
    fields = line.split(' ')
    assert len(fields) == 9, line
    [float(f) for f in fields[:6]]
    assert all(f.count('.') == 1 and len(f.split('.')[1]) == 6 for f in fields[:6]), line
    assert all(0 <= int(c) <= 255 for c in fields[6:]), line
for line in body[vertices:]:
    fields = line.split(' ')
    assert len(fields) == 4 and fields[0] == '3', line
    assert all(0 <= int(i) < vertices for i in fields[1:]), line
assert vertices == int(sys.argv[2]) and faces == int(sys.argv[3]), (vertices, faces)
)";

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The editor with the test's GL context current, exporting into a user folder of its own.
class vehicle_editor_export : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl_test_context_error(), "");
        vehicle_editor_test::SetUp();
    }

    void TearDown() override
    {
        EXPECT_EQ(gl_test_take_error(), 0u);
        vehicle_editor_test::TearDown();
    }

    std::string exported(const char* name) const { return user.file(std::string("export/") + name + ".ply"); }

    // The vertex and index counts of the uploaded voxel meshes, every slot of every chunk.
    void voxel_mesh_sizes(uint32_t& vertices, uint32_t& indices)
    {
        vertices = 0;
        indices = 0;
        for (const c_scene_vehicle_body* body : vehicle().bodies)
            for (const body_mesh_chunk* chunk : body->surface_chunks.chunks)
                for (const body_mesh_part* part : chunk->parts)
                    for (const c_resource_handle& slot : part->geometry)
                        if (const auto* object = dynamic_cast<const c_resource_object_geometry*>(slot.object);
                            object != nullptr && object->geometry != nullptr)
                        {
                            vertices += object->geometry->vertex_count;
                            indices += object->geometry->index_count;
                        }
    }

    // The GPU side brought up to date with what the editor queued.
    void make_resident()
    {
        deferred.execute_all(gpu);
        gpu.create_pending(world().platform.file_system);
        gpu.flush_and_release(world().platform.file_system);
    }

    static void expect_read_back(const std::string& path, uint32_t vertices, uint32_t faces)
    {
        std::string errors;
        EXPECT_TRUE(test_run_tool("/usr/bin/env", {"python3", "-c", ply_reader_script, path, std::to_string(vertices),
                                              std::to_string(faces)},
                                  &errors))
            << errors;
    }

    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
};

TEST(ply_vertex_color, paint_keys_take_the_record_colours_within_three)
{
    const uint32_t colors[3] = {0xFF030201u, 0xFF060504u, 0xFF090807u};
    struct color_case
    {
        mm_color8 vertex;
        mm_color8 written;
    };
    const color_case cases[] = {
        {{255, 125, 0, 255}, {1, 2, 3, 255}},  {{254, 126, 1, 255}, {1, 2, 3, 255}},
        {{253, 127, 2, 0}, {1, 2, 3, 255}},    {{252, 125, 0, 255}, {252, 125, 0, 255}},
        {{255, 122, 0, 255}, {255, 122, 0, 255}}, {{255, 125, 3, 255}, {255, 125, 3, 255}},
        {{155, 125, 0, 255}, {4, 5, 6, 255}},  {{57, 123, 2, 255}, {7, 8, 9, 255}},
        {{200, 200, 200, 7}, {200, 200, 200, 7}},
    };
    for (const color_case& c : cases)
    {
        const mm_color8 got = ply_vertex_color(colors, c.vertex);
        EXPECT_TRUE(got.r == c.written.r && got.g == c.written.g && got.b == c.written.b && got.a == c.written.a)
            << int(c.vertex.r) << " " << int(c.vertex.g) << " " << int(c.vertex.b);
    }
}

TEST_F(vehicle_editor_export, a_one_block_vehicle_gives_its_voxel_mesh_whatever_the_grid_lines)
{
    *editor->render_grid_lines = false;
    ASSERT_TRUE(editor->export_vehicle_ply(world().platform, mm_string("one")));
    uint32_t vertices = 0;
    uint32_t indices = 0;
    voxel_mesh_sizes(vertices, indices);
    ASSERT_GT(vertices, 0u);
    const std::string plain = read_file(exported("one"));
    const std::vector<std::string> lines = lines_of(plain);
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[2], "element vertex " + std::to_string(vertices));
    EXPECT_EQ(lines[12], "element face " + std::to_string(indices / 3));
    ASSERT_EQ(lines.size(), 15u + vertices + indices / 3);
    for (size_t i = 15 + vertices; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("3 ", 0), 0u) << lines[i];
    expect_read_back(exported("one"), vertices, indices / 3);

    // With the grid lines on the file is the same, and the lines are back afterwards.
    *editor->render_grid_lines = true;
    ASSERT_TRUE(editor->export_vehicle_ply(world().platform, mm_string("grid")));
    EXPECT_EQ(read_file(exported("grid")), plain);
    make_resident();
    uint32_t grid_vertices = 0;
    voxel_mesh_sizes(grid_vertices, indices);
    EXPECT_GT(grid_vertices, vertices);
    *editor->render_grid_lines = false;

    // Names that could reach outside the folder, or name no file, write nothing.
    for (const char* name : {"../x", "a/b", "a\\b", "", "   ", ".", "..", "tab\there"})
    {
        EXPECT_FALSE(editor->export_vehicle_ply(world().platform, mm_string(name))) << name;
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u);
}

TEST_F(vehicle_editor_export, component_meshes_follow_the_voxels_placed_and_painted)
{
    // A button beside the block: its cap is a mesh of its own, in the third paint key.
    c_scene_vehicle_component_base* button =
        test_place_block(scene().components, *vehicle().bodies.get(0), "button_push", {0, 1, 0});
    ASSERT_NE(button, nullptr);
    button->color_base_3 = mm_color8{10, 20, 30, 255};
    ASSERT_TRUE(editor->export_vehicle_ply(world().platform, mm_string("button")));
    uint32_t voxel_vertices = 0;
    uint32_t voxel_indices = 0;
    voxel_mesh_sizes(voxel_vertices, voxel_indices);

    const std::vector<std::string> lines = lines_of(read_file(exported("button")));
    ASSERT_GE(lines.size(), 15u);
    const uint32_t vertices = uint32_t(std::stoul(lines[2].substr(15)));
    const uint32_t faces = uint32_t(std::stoul(lines[12].substr(13)));
    ASSERT_GT(vertices, voxel_vertices);
    ASSERT_EQ(lines.size(), 15u + vertices + faces);
    expect_read_back(exported("button"), vertices, faces);

    // The cap's vertices take the button's third colour; the faces after the voxels' count
    // from the voxels' vertex count on.
    // Their normals are turned and of unit length: the cap's top still faces up.
    bool painted = false;
    bool facing_up = false;
    for (uint32_t i = voxel_vertices; i < vertices; ++i)
    {
        const std::string& line = lines[15 + i];
        painted = painted || line.find(" 10 20 30") != std::string::npos;
        std::stringstream fields(line);
        double position[3];
        double normal[3];
        fields >> position[0] >> position[1] >> position[2] >> normal[0] >> normal[1] >> normal[2];
        EXPECT_NEAR(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2], 1.0, 1e-4) << line;
        facing_up = facing_up || (std::abs(normal[1] - 1.0) < 1e-6 && position[1] > 0.25);
    }
    EXPECT_TRUE(painted);
    EXPECT_TRUE(facing_up);
    for (uint32_t i = 15 + vertices + voxel_indices / 3; i < lines.size(); ++i)
    {
        std::stringstream face(lines[i]);
        uint32_t three = 0;
        uint32_t a = 0;
        uint32_t b = 0;
        uint32_t c = 0;
        face >> three >> a >> b >> c;
        EXPECT_TRUE(a >= voxel_vertices && b >= voxel_vertices && c >= voxel_vertices) << lines[i];
    }
}

} // namespace
