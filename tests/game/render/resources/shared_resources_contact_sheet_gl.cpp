/*
 * Draws the meshes of the shared-resource table into one offscreen picture, a cell to each, and
 * compares it with a stored picture. The placing is done on the CPU: sheet_place turns a mesh,
 * fits it into its cell and returns plain triangles already in clip space. The test uploads these
 * into a single vertex buffer that is refilled for each mesh and draws them with a small lit
 * program. Once all are drawn, the pixels are read back, the GL objects freed and the rows turned
 * over for the comparison.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_mesh_file.h"
#include "tools/shared_resource_meshes.h"

#include "support/gl/gl_context.h"
#include "support/golden_file.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Gives 144 cells of 80 by 80 pixels.
constexpr int sheet_width = 1280, sheet_height = 720, sheet_columns = 16, sheet_rows = 9;

// A file that cannot be opened gives an empty string, not an error.
std::string sheet_read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failed compile is reported with its source but the shader is still returned, because ASSERT
// works only in functions that return void. The link check in the test is what stops the run.
GLuint sheet_shader(GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    EXPECT_EQ(ok, GL_TRUE) << source;
    return shader;
}

// One vertex as the sheet draws it: in the sheet's clip space, with its normal and colour.
struct sheet_vertex
{
    // The attribute pointers in the test repeat this layout: position at byte 0, normal at 12,
    // colour at 24, 28 bytes in all.
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
};

// The mesh fitted into cell `cell` (row by row from the top left), seen from above and in
// front at a slant (the top of the mesh nearer the viewer), orthographically.
std::vector<sheet_vertex> sheet_place(const mm_mesh_file& mesh, int cell)
{
    std::vector<sheet_vertex> out;
    // An empty result is what the caller reports as a failure.
    if (mesh.vertex_lists.empty())
        return out;
    const auto& vertices = mesh.vertex_lists[0].vertices;
    double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
    for (const auto& v : vertices)
    {
        const double p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    // Dividing all axes by the longest side keeps the proportions. The floor of 1e-6 prevents a
    // division by zero when all vertices coincide.
    const double extent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-6});
    const double yaw = 0.6, pitch = -0.35;
    const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    // Turns about the y axis first and then tilts about x. It is a pure rotation, so normals can
    // go through it as well and keep their length.
    auto turn = [&](double x, double y, double z, double& ox, double& oy, double& oz) {
        const double x1 = cy * x + sy * z, z1 = -sy * x + cy * z;
        ox = x1;
        oy = cp * y - sp * z1;
        oz = sp * y + cp * z1;
    };
    // Cell 17, for example, is column 1 of row 1, with its centre at x = -1 + 0.125 * 1.5 =
    // -0.8125 and y = 1 - 2/9 * 1.5, about 0.667.
    const int column = cell % sheet_columns, row = cell / sheet_columns;
    const double cell_w = 2.0 / sheet_columns, cell_h = 2.0 / sheet_rows;
    const double centre_x = -1.0 + cell_w * (column + 0.5), centre_y = 1.0 - cell_h * (row + 0.5);
    // Fitted by the pixel size of the smaller side, with a margin.
    const double scale_x = 0.85 * cell_w * (double(sheet_height) / sheet_rows) / (double(sheet_width) / sheet_columns);
    // With square cells the pixel ratio in scale_x is 1, so both scales come to 0.85 of a cell.
    const double scale_y = 0.85 * cell_h;
    // Writes one vertex for each index, so the draw needs no index buffer.
    for (size_t i = 0; i < mesh.indices.size(); ++i)
    {
        const auto& v = vertices[mesh.indices[i]];
        double x, y, z, nx, ny, nz;
        // Centring on the box leaves each coordinate within half a unit, so after the turn no
        // point is further than about 0.87 from the centre and the depth, scaled by 0.9, stays
        // inside the clip range.
        turn((v.x - (lo[0] + hi[0]) / 2) / extent, (v.y - (lo[1] + hi[1]) / 2) / extent,
             (v.z - (lo[2] + hi[2]) / 2) / extent, x, y, z);
        turn(v.nx, v.ny, v.nz, nx, ny, nz);
        // Nearer (towards the viewer, -z of the turned frame) is smaller depth.
        out.push_back({float(centre_x + x * scale_x), float(centre_y + y * scale_y), float(z * 0.9), float(nx),
                       float(ny), float(nz), v.color});
    }
    return out;
}

} // namespace

// Every mesh the shared-resource table makes, one to a cell with one light, compared with
// the picture a person judged (trees as firs in their three states, rocks, heaps of their
// minerals, effects, held items). TIDEHOLLOW_WRITE_FIXTURES=1 writes the picture anew.
class shared_resources_contact_sheet : public gl_test
{
};

TEST_F(shared_resources_contact_sheet, every_mesh_of_the_table_draws_as_the_judged_picture)
{
    const std::vector<mesh_tool::shared_mesh_row> rows = mesh_tool::shared_mesh_rows();
    // A 145th mesh would fall below the lower edge of the sheet.
    ASSERT_LE(rows.size(), size_t(sheet_columns * sheet_rows));

    // Drawing into renderbuffers of its own fixes the picture's size and format, whatever the
    // context's default framebuffer is.
    GLuint frame = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sheet_width, sheet_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sheet_width, sheet_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    const GLuint program = glCreateProgram();
    const GLuint vertex_shader =
        sheet_shader(GL_VERTEX_SHADER, sheet_read_text(test_data_path("render/contact_sheet_lit.glslv")));
    const GLuint fragment_shader =
        sheet_shader(GL_FRAGMENT_SHADER, sheet_read_text(test_data_path("render/contact_sheet_lit.glslf")));
    glAttachShader(program, vertex_shader);
    glAttachShader(program, fragment_shader);
    // Locations take effect at the next link, so they are bound before it. They must match the
    // attribute numbers used for the vertex pointers.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "normal");
    glBindAttribLocation(program, 2, "colour");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    glUseProgram(program);
    // From the upper left, in the sheet's view.
    glUniform3f(glGetUniformLocation(program, "light_direction"), 0.45f, -0.6f, 0.66f);

    glViewport(0, 0, sheet_width, sheet_height);
    glClearColor(0.16f, 0.24f, 0.31f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // With culling off, a mesh shows whichever way its triangles wind, and the depth test alone
    // decides what is in front.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    GLuint array = 0, buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Each pointer remembers the buffer bound at this moment, so the buffer must be bound first;
    // refilling it later keeps the pointers valid.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(sheet_vertex), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(sheet_vertex), reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(sheet_vertex), reinterpret_cast<void*>(24));
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glEnableVertexAttribArray(attribute);

    mm_file_system files;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        mm_byte_buffer bytes;
        const std::string path = "meshes/" + rows[i].stem + ".mesh";
        // read_file answers true when it fails.
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, path.c_str()), bytes)) << path;
        mm_mesh_file mesh;
        mesh.read(bytes);
        const std::vector<sheet_vertex> placed = sheet_place(mesh, int(i));
        ASSERT_FALSE(placed.empty()) << path;
        // Replaces the previous mesh's data; draws already issued still use what was there when
        // they were called.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(placed.size() * sizeof(sheet_vertex)), placed.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(placed.size()));
    }
    // A row takes 1280 * 4 = 5120 bytes, a multiple of four, so GL's default row alignment adds no
    // padding and this size fits exactly.
    std::vector<uint8_t> pixels(size_t(sheet_width) * sheet_height * 4);
    glReadPixels(0, 0, sheet_width, sheet_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    glBindVertexArray(0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vertex_shader);
    glDeleteShader(fragment_shader);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frame);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);

    // The picture top row first, as PNG keeps it.
    std::vector<uint8_t> picture(pixels.size());
    // GL returns the bottom row first, so row 0 of the picture is copied from row 719 of the
    // pixels.
    for (int y = 0; y < sheet_height; ++y)
        std::copy_n(pixels.data() + size_t(sheet_height - 1 - y) * sheet_width * 4, sheet_width * 4,
                    picture.data() + size_t(y) * sheet_width * 4);
    expect_judged_picture(picture, sheet_width, sheet_height, "render/shared_resources_contact_sheet.png");
}
