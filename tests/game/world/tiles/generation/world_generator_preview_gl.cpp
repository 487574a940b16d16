/*
 * Renders generated tiles to PNG files and checks roughly that something was drawn, by counting
 * the distinct colours in each picture. The fixture opens a window, builds one shader program
 * whose "mode" uniform selects the kind of surface, and keeps the batches uploaded so far.
 * Perspective views need load_tile first, which may be called several times to put a block
 * together, and then picture. The map views load their geometry themselves and look straight down.
 * Both kinds end in save, which reads the frame back, writes it and returns the colour count.
 */
#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_mesh_file.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Pictures of the generated tiles for a person to judge: the tile's meshes lit by a sun, in
// fog, over a flat sea under a sky gradient, and the tile's map layers in map colours. The
// pictures go to the working folder as "world_preview_*.png".

namespace
{

// Window, viewport, aspect ratio and read-back buffer share this size, so they have to change
// together.
constexpr int world_preview_width = 640;
constexpr int world_preview_height = 400;

// Attribute locations 0 to 2 match those set in upload. In mode 2 the position is already in clip
// space, and neither matrix is used. Normals go through the upper 3 x 3 of the world matrix
// without an inverse transpose, which keeps them right for rotations and uniform scales.
const char* const world_preview_vertex_source = R"(#version 330
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec3 normal;
uniform mat4 view_proj;
uniform mat4 world;
uniform int mode;
out vec3 v_world;
out vec4 v_colour;
out vec3 v_normal;
void main()
{
    if (mode == 2) { gl_Position = vec4(position.xy, 0.999, 1.0); v_colour = colour; return; }
    vec4 p = world * vec4(position, 1.0);
    v_world = p.xyz;
    v_colour = colour;
    v_normal = mat3(world) * normal;
    gl_Position = view_proj * p;
}
)";

// Modes: 0 lit mesh, 1 sea, 2 sky (screen-space gradient), 3 flat map colour.
const char* const world_preview_fragment_source = R"(#version 330
in vec3 v_world;
in vec4 v_colour;
in vec3 v_normal;
uniform int mode;
uniform vec3 eye;
uniform vec4 flat_colour;
out vec4 fragment;
void main()
{
    vec3 fog_colour = vec3(0.72, 0.80, 0.88);
    if (mode == 2) { fragment = v_colour; return; }
    if (mode == 3) { fragment = flat_colour; return; }
    vec3 sun = normalize(vec3(0.45, 0.8, 0.35));
    vec3 base = mode == 1 ? vec3(0.10, 0.33, 0.48) : v_colour.rgb;
    vec3 n = mode == 1 ? vec3(0.0, 1.0, 0.0) : normalize(v_normal);
    float light = 0.38 + 0.72 * max(dot(n, sun), 0.0);
    vec3 lit = base * light;
    if (mode == 1)
    {
        vec3 view = normalize(eye - v_world);
        float glint = pow(max(dot(reflect(-sun, n), view), 0.0), 60.0);
        lit += vec3(glint);
    }
    else if (v_world.y < 0.0)
        lit = mix(lit, vec3(0.06, 0.25, 0.36), clamp(-v_world.y / 6.0, 0.25, 0.95));
    float distance = length(eye - v_world);
    float fog = 1.0 - exp(-distance * 0.0011);
    fragment = vec4(mix(lit, fog_colour, fog), mode == 1 ? 0.82 : 1.0);
}
)";

// Must stay 28 bytes without padding: position at 0, colour at 12, normal at 16. The stride and
// offsets in upload are written out as numbers and do not follow a change here.
struct world_preview_vertex
{
    float x, y, z;
    // Read by the GPU as four bytes in the order red, green, blue, alpha. On a little-endian
    // machine red is the lowest byte, so 0xff1a4a22 is red 0x22, green 0x4a, blue 0x1a, opaque.
    uint32_t colour;
    float nx, ny, nz;
};

// Column-major 4 x 4.
struct world_preview_matrix
{
    // Starts as the identity. The element at a row and column is m[column * 4 + row], so a
    // translation sits in 12, 13 and 14.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Gives a times b: applied to a point, b acts first and a second.
world_preview_matrix world_preview_multiply(const world_preview_matrix& a, const world_preview_matrix& b)
{
    world_preview_matrix r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

world_preview_matrix world_preview_look(const mm_vec3_f64& eye, const mm_vec3_f64& target, double fov, double near_plane,
                                        double far_plane)
{
    // Builds the camera's axes from the forward direction. The eye and the target must differ, or
    // this length is zero.
    mm_vec3_f64 f = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const double fl = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    f = {f.x / fl, f.y / fl, f.z / fl};
    // Right is forward crossed with the up vector (0, 1, 0), which leaves (-f.z, 0, f.x). Looking
    // straight up or down makes that zero and the division below fails, which is why the maps
    // build their own matrix.
    mm_vec3_f64 s = {f.y * 0.0 - f.z * 1.0, f.z * 0.0 - f.x * 0.0, f.x * 1.0 - f.y * 0.0};
    const double sl = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    s = {s.x / sl, s.y / sl, s.z / sl};
    const mm_vec3_f64 u = {s.y * f.z - s.z * f.y, s.z * f.x - s.x * f.z, s.x * f.y - s.y * f.x};
    world_preview_matrix view;
    // The camera looks along its negative z, hence the negated forward row. Each translation below
    // is minus the dot product of a row with the eye, worked out in doubles and narrowed at the
    // end.
    const double rows[3][3] = {{s.x, s.y, s.z}, {u.x, u.y, u.z}, {-f.x, -f.y, -f.z}};
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            view.m[c * 4 + r] = float(rows[r][c]);
        view.m[12 + r] = float(-(rows[r][0] * eye.x + rows[r][1] * eye.y + rows[r][2] * eye.z));
    }
    // An OpenGL perspective matrix that takes the near plane to depth -1 and the far plane to 1.
    // The field of view is the vertical one, in radians: for 1.0, t is 1 / tan(0.5) = 1.83, and
    // the width factor is 1.83 / 1.6 = 1.14.
    world_preview_matrix proj;
    const double t = 1.0 / std::tan(fov * 0.5);
    const double aspect = double(world_preview_width) / world_preview_height;
    proj.m[0] = float(t / aspect);
    proj.m[5] = float(t);
    proj.m[10] = float((far_plane + near_plane) / (near_plane - far_plane));
    // Puts the distance in front of the camera into w for the perspective division; the identity's
    // 1 in element 15 has to be cleared for that.
    proj.m[11] = -1.0f;
    proj.m[14] = float(2.0 * far_plane * near_plane / (near_plane - far_plane));
    proj.m[15] = 0.0f;
    return world_preview_multiply(proj, view);
}

// A batch of triangles on the GPU with its world matrix.
struct world_preview_batch
{
    // Plain GL names with no destructor. Copies, such as those made when a vector of batches
    // grows, share the same objects, so release has to be called once per upload and not once per
    // copy.
    GLuint vertex_array = 0, vertices = 0, indices = 0;
    GLsizei count = 0;
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Needs a current context. The names are overwritten, so a batch that is uploaded again must
    // be released first.
    void upload(const std::vector<world_preview_vertex>& v, const std::vector<uint32_t>& i)
    {
        glGenVertexArrays(1, &vertex_array);
        glBindVertexArray(vertex_array);
        glGenBuffers(1, &vertices);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(world_preview_vertex)), v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(i.size() * 4), i.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, nullptr);
        glEnableVertexAttribArray(1);
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 28, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<void*>(16));
        // The vertex array is unbound while the index buffer is still bound, because that binding
        // is part of the vertex array's state and draw relies on it.
        glBindVertexArray(0);
        count = GLsizei(i.size());
    }
    void release()
    {
        // GL ignores the name 0, so a batch that was never uploaded can be released too.
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
        glDeleteVertexArrays(1, &vertex_array);
    }
};

class world_preview_gl : public testing::Test
{
protected:
    mm_platform platform;
    mm_file_system files;
    GLuint program = 0;
    std::vector<world_preview_batch> batches;
    world_preview_batch sea, sky, trees;
    std::vector<world_preview_vertex> tree_vertices;
    std::vector<uint32_t> tree_indices;

    void SetUp() override
    {
        // open_window returns true on failure. A fatal failure in SetUp makes the test framework
        // skip the test body.
        ASSERT_FALSE(platform.open_window(0, world_preview_width, world_preview_height, false));
        program = glCreateProgram();
        for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, world_preview_vertex_source},
                                    std::pair{GL_FRAGMENT_SHADER, world_preview_fragment_source}})
        {
            GLuint shader = glCreateShader(GLenum(kind));
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            GLint ok = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            char log[1024] = {};
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            ASSERT_TRUE(ok) << log;
            glAttachShader(program, shader);
            // An attached shader is just marked for deletion here; it goes when the program is
            // deleted in TearDown.
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked);
        // A square of 30 km at height 0. In mode 1 the shader uses a colour and normal of its own,
        // so the positions are what counts.
        const uint32_t sea_colour = 0xff000000u;
        sea.upload({{-15000, 0, -15000, sea_colour, 0, 1, 0}, {15000, 0, -15000, sea_colour, 0, 1, 0},
                    {15000, 0, 15000, sea_colour, 0, 1, 0}, {-15000, 0, 15000, sea_colour, 0, 1, 0}},
                   {0, 1, 2, 0, 2, 3});
        // The sky's corners are clip-space coordinates covering the whole view. Interpolation
        // between the two lower and two upper corners makes the gradient.
        const uint32_t top = 0xffc8905a, horizon = 0xffe6d6c0;
        sky.upload({{-1, -1, 0, horizon, 0, 0, 0}, {1, -1, 0, horizon, 0, 0, 0}, {1, 1, 0, top, 0, 0, 0},
                    {-1, 1, 0, top, 0, 0, 0}},
                   {0, 1, 2, 0, 2, 3});
    }

    void TearDown() override
    {
        for (world_preview_batch& b : batches)
            b.release();
        sea.release();
        sky.release();
        trees.release();
        glDeleteProgram(program);
    }

    // The tile's static meshes as the mesh reader gives them, and its trees as little cones;
    // a tile of a block stands at its cell's offset from the block's middle.
    void load_tile(const std::string& name, int cell_x = 0, int cell_z = 0)
    {
        // Cells are 1000 m wide, so cell_x = -1 moves the tile by -1000 m along x.
        const float ox = 1000.0f * float(cell_x), oz = 1000.0f * float(cell_z);
        c_scene_tile_definition tile;
        // A fatal assertion leaves just this helper, not the test that called it, which goes on
        // with whatever was loaded before.
        ASSERT_TRUE(tile.load_file(files, mm_string(("data/tiles/" + name + ".xml").c_str()), false, 0));
        for (c_scene_object_static_mesh* mesh : tile.meshes)
        {
            mm_byte_buffer bytes;
            ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, mesh->file_name), bytes));
            mm_mesh_file file;
            file.read(bytes);
            std::vector<world_preview_vertex> v;
            // Draws the first vertex list of the mesh file with the file's whole index list.
            for (const auto& p : file.vertex_lists.at(0).vertices)
                v.push_back({p.x, p.y, p.z, p.color, p.nx, p.ny, p.nz});
            std::vector<uint32_t> i(file.indices.begin(), file.indices.end());
            world_preview_batch& batch = batches.emplace_back();
            batch.upload(v, i);
            // The mesh keeps its own transform inside the tile; the cell's offset is then added to
            // the translation elements 12 and 14.
            for (int k = 0; k < 16; ++k)
                batch.world[k] = float(mesh->transform.m[k]);
            batch.world[12] += ox;
            batch.world[14] += oz;
        }
        mm_queue<mm_vec4> planted;
        tile_instances_load_trees(files, mm_string(("data/tiles/" + name + "_instances.xml").c_str()), planted);
        // The trees of every loaded tile gather in one list and are drawn as a single batch.
        std::vector<world_preview_vertex>& v = tree_vertices;
        std::vector<uint32_t>& i = tree_indices;
        for (mm_vec4 t : planted)
        {
            t.x += ox;
            t.z += oz;
            // The fourth component scales the tree: at 1.5 the cone has a radius of 3.3 m and its
            // tip is 13.5 m above the planting point. The rim stays 1.5 m up at any scale.
            const float r = 2.2f * t.w, h = 9.0f * t.w;
            // Seven vertices go in per tree, the tip and then six on the rim, so the second tree's
            // indices start at 7.
            const uint32_t first = uint32_t(v.size());
            v.push_back({t.x, t.y + h, t.z, 0xff1a4a22, 0, 1, 0});
            for (int k = 0; k < 6; ++k)
            {
                // The factor is a third of pi, which spaces the six rim points 60 degrees apart.
                const float a = float(k) * 1.0471976f;
                v.push_back({t.x + r * std::cos(a), t.y + 1.5f, t.z + r * std::sin(a), 0xff143c1c, std::cos(a), 0.4f,
                             std::sin(a)});
            }
            // Six triangles fan out from the tip. The remainder closes the ring: for k = 5 the
            // last corner is first + 1 again. The cone has no base.
            for (uint32_t k = 0; k < 6; ++k)
                i.insert(i.end(), {first, first + 1 + k, first + 1 + (k + 1) % 6});
        }
        // The list has grown, so the whole batch is uploaded anew. The old buffers go first, since
        // upload would overwrite their names.
        if (trees.count > 0)
            trees.release();
        trees.upload(v, i);
    }

    void draw(const world_preview_batch& b, int mode)
    {
        // Uniforms are set on the program in use, so the caller must have selected it and set
        // view_proj, and for mode 3 the flat colour as well.
        glUniform1i(glGetUniformLocation(program, "mode"), mode);
        glUniformMatrix4fv(glGetUniformLocation(program, "world"), 1, GL_FALSE, b.world);
        glBindVertexArray(b.vertex_array);
        glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }

    // Draws the view and writes it; the number of distinct colours in it.
    size_t picture(const std::string& file, const mm_vec3_f64& eye, const mm_vec3_f64& target, double fov,
                   double near_plane)
    {
        glViewport(0, 0, world_preview_width, world_preview_height);
        glClearColor(0.72f, 0.80f, 0.88f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        // The shader's fog covers the cut at the far plane: it takes 1 - exp(-1.1), about two
        // thirds, of the colour at 1000 m and practically all of it by 10 km.
        const world_preview_matrix view_proj = world_preview_look(eye, target, fov, near_plane, 20000.0);
        glUniformMatrix4fv(glGetUniformLocation(program, "view_proj"), 1, GL_FALSE, view_proj.m);
        glUniform3f(glGetUniformLocation(program, "eye"), float(eye.x), float(eye.y), float(eye.z));
        glDisable(GL_CULL_FACE);
        // Turning the depth test off also stops depth writes, so whatever follows is drawn over
        // the sky.
        glDisable(GL_DEPTH_TEST);
        draw(sky, 2);
        glEnable(GL_DEPTH_TEST);
        for (const world_preview_batch& b : batches)
            draw(b, 0);
        draw(trees, 0);
        // The sea is blended at an alpha of 0.82 so that ground below the water shows through. It
        // has to come after the opaque meshes, whose colours it mixes with and whose depth hides
        // it behind land.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw(sea, 1);
        glDisable(GL_BLEND);
        glUseProgram(0);
        return save(file);
    }

    // One map layer in a flat colour, moved by (x, z); its batch joins `drawn` for release.
    void draw_map_layer(const c_tile_map_geometry_layer& layer, const std::array<float, 3>& colour, float x, float z,
                        std::vector<world_preview_batch>& drawn)
    {
        std::vector<world_preview_vertex> v;
        for (const mm_vec3& p : layer.vertices)
            v.push_back({p.x, p.y, p.z, 0xffffffff, 0, 1, 0});
        std::vector<uint32_t> i;
        // Map indices are 16 bits wide and draw expects 32, so they are widened.
        for (uint16_t index : layer.indices)
            i.push_back(index);
        // An empty layer leaves before a batch is made, so there is nothing to release for it.
        if (i.empty())
            return;
        world_preview_batch& b = drawn.emplace_back();
        b.upload(v, i);
        b.world[12] = x;
        b.world[14] = z;
        glUniform4f(glGetUniformLocation(program, "flat_colour"), colour[0], colour[1], colour[2], 1.0f);
        draw(b, 3);
    }

    // The map's layers from above in map colours, contours over them.
    size_t map_picture(const std::string& name)
    {
        c_tile_map_geometry map;
        // A missing map fails the test without ending it; the picture is still written.
        EXPECT_TRUE(map.load_file(files, mm_string(("data/tiles/" + name + "_map_geometry.bin").c_str())));
        glViewport(0, 0, world_preview_width, world_preview_height);
        glClearColor(0.16f, 0.36f, 0.52f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // With no depth test, later layers cover earlier ones, so the order of the list below
        // decides what is seen.
        glDisable(GL_DEPTH_TEST);
        glUseProgram(program);
        // Looks straight down with heights dropped: clip x is 0.00125 x and clip y is -0.002 z. A
        // tile reaching 500 m from its middle fills the picture's height and 400 of its 640
        // columns, with +z towards the bottom. The identity's elements 5 and 10 have to be
        // cleared.
        world_preview_matrix top;
        top.m[0] = 2.0f / 1000.0f * float(world_preview_height) / float(world_preview_width);
        top.m[5] = 0.0f;
        top.m[9] = -2.0f / 1000.0f;
        top.m[6] = 0.0f;
        top.m[10] = 0.0f;
        glUniformMatrix4fv(glGetUniformLocation(program, "view_proj"), 1, GL_FALSE, top.m);
        // Shallows from deep to near, the land, its lakes, then the ground colours.
        const std::pair<int, std::array<float, 3>> layers[] = {
            {10, {0.20f, 0.42f, 0.58f}}, {9, {0.24f, 0.48f, 0.62f}}, {8, {0.29f, 0.55f, 0.67f}},
            {7, {0.36f, 0.63f, 0.72f}},  {0, {0.85f, 0.82f, 0.66f}}, {3, {0.36f, 0.63f, 0.72f}},
            {1, {0.55f, 0.70f, 0.45f}},  {2, {0.90f, 0.84f, 0.62f}}, {5, {0.74f, 0.52f, 0.38f}},
            {6, {0.45f, 0.38f, 0.35f}},  {4, {0.97f, 0.97f, 0.97f}}};
        std::vector<world_preview_batch> drawn;
        for (const auto& [layer, colour] : layers)
            draw_map_layer(map.layers[layer], colour, 0.0f, 0.0f, drawn);
        for (const auto& contour : map.contours)
        {
            std::vector<world_preview_vertex> v;
            std::vector<uint32_t> i;
            for (const map_geometry_vertex& p : contour.vertices)
                v.push_back({p.pos.x, p.pos.y, p.pos.z, 0xffffffff, 0, 1, 0});
            // Every four contour vertices form a quad of two triangles. Left-over vertices are
            // dropped: with ten, the quads start at 0 and 4, and the last two stay unused.
            for (uint32_t q = 0; q + 3 < v.size(); q += 4)
                i.insert(i.end(), {q + 1, q, q + 3, q + 3, q + 2, q + 1});
            if (i.empty())
                continue;
            world_preview_batch& b = drawn.emplace_back();
            b.upload(v, i);
            glUniform4f(glGetUniformLocation(program, "flat_colour"), 0.35f, 0.30f, 0.22f, 1.0f);
            draw(b, 3);
        }
        glUseProgram(0);
        // The draws have been issued by now, so their buffers may be deleted before the pixels are
        // read.
        for (world_preview_batch& b : drawn)
            b.release();
        return save("world_preview_" + name + "_map.png");
    }

    // Every tile of a generated world, its land and ground colours at its cell, from above:
    // 130 km across.
    size_t world_map_picture(const c_world_tile_layout& layout, const std::string& file)
    {
        glViewport(0, 0, world_preview_width, world_preview_height);
        glClearColor(0.16f, 0.36f, 0.52f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(program);
        world_preview_matrix top;
        // The span covers the picture's height of 400 pixels, which makes a 1000 m cell about 3
        // pixels wide and high.
        const float span = 130000.0f;
        top.m[0] = 2.0f / span * float(world_preview_height) / float(world_preview_width);
        top.m[5] = 0.0f;
        // Positive here, unlike in map_picture, so +z runs towards the top of the world map.
        top.m[9] = 2.0f / span;
        top.m[6] = 0.0f;
        top.m[10] = 0.0f;
        glUniformMatrix4fv(glGetUniformLocation(program, "view_proj"), 1, GL_FALSE, top.m);
        const std::pair<int, std::array<float, 3>> layers[] = {
            {8, {0.29f, 0.55f, 0.67f}}, {0, {0.85f, 0.82f, 0.66f}}, {1, {0.55f, 0.70f, 0.45f}},
            {2, {0.90f, 0.84f, 0.62f}}, {5, {0.74f, 0.52f, 0.38f}}, {6, {0.45f, 0.38f, 0.35f}},
            {4, {0.97f, 0.97f, 0.97f}}};
        std::vector<world_preview_batch> drawn;
        for (const c_pseudo_data_tile* record : layout.all_cells)
        {
            std::string name = record->tile_file_name.c_str();
            // Swaps the four characters of ".xml" for the map's ending: "data/tiles/island12.xml"
            // gives "data/tiles/island12_map_geometry.bin".
            name = name.substr(0, name.size() - 4) + "_map_geometry.bin";
            c_tile_map_geometry map;
            // A tile whose map does not load is passed over and leaves the sea colour in its cell.
            if (!map.load_file(files, mm_string(name.c_str())))
                continue;
            for (const auto& [layer, colour] : layers)
                draw_map_layer(map.layers[layer], colour, 1000.0f * float(record->x), 1000.0f * float(record->z),
                               drawn);
        }
        glUseProgram(0);
        for (world_preview_batch& b : drawn)
            b.release();
        return save(file);
    }

    size_t save(const std::string& file)
    {
        glFinish();
        std::vector<uint8_t> pixels(size_t(world_preview_width) * world_preview_height * 4);
        // A row is 640 * 4 = 2560 bytes, a multiple of four, so GL's default row alignment adds no
        // padding.
        glReadPixels(0, 0, world_preview_width, world_preview_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        mm_image image;
        image.allocate(mm_image_format_rgba, world_preview_width, world_preview_height);
        std::set<uint32_t> colours;
        for (int y = 0; y < world_preview_height; ++y)
            for (int x = 0; x < world_preview_width; ++x)
            {
                // The PNG writer takes rows bottom first, as the read-back gives them.
                const uint8_t* p = pixels.data() + (size_t(y) * world_preview_width + size_t(x)) * 4;
                // The image's rows are addressed by its own stride, which need not equal the width
                // times four.
                uint8_t* out = image.pixels.data + size_t(y) * image.stride + size_t(x) * 4;
                std::copy_n(p, 4, out);
                // Blending the sea leaves alpha below 1 in the frame; the picture is made opaque.
                out[3] = 255;
                colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        const std::string path = (std::filesystem::current_path() / file).string();
        file_write_png(files, image, mm_string(path.c_str()));
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        std::printf("preview: %s\n", path.c_str());
        // A frame that was just cleared gives 1, so the tests' lower bounds tell a drawn picture
        // from a blank one.
        return colours.size();
    }
};

mm_vec3_f64 world_preview_marker(c_scene_tile_definition& tile, int32_t type)
{
    // Returns the position of the first marker of the type. Without one the test is marked as
    // failed but goes on with the origin.
    for (c_scene_object_tile_marker* marker : tile.tile_markers)
        if (marker->marker_type == type)
            return marker->get_position();
    ADD_FAILURE() << "no marker of type " << type;
    return {};
}

} // namespace

TEST_F(world_preview_gl, the_start_island_from_above_and_from_the_spawn)
{
    load_tile("island12");
    c_scene_tile_definition tile;
    // load_tile keeps no definition, so the tile is read again here for its markers.
    ASSERT_TRUE(tile.load_file(files, mm_string("data/tiles/island12.xml"), false, 0));
    EXPECT_GT(picture("world_preview_island12_south.png", {260, 240, 720}, {0, 0, 60}, 1.0, 1.0), 200u);
    EXPECT_GT(picture("world_preview_island12_harbour.png", {-140, 110, 470}, {50, 0, 240}, 1.0, 1.0), 200u);
    const mm_vec3_f64 spawn = world_preview_marker(tile, 6);
    // The eye stands 1.6 m above the marker and looks along +z, dropping 1 m over 20 m. The near
    // plane is drawn in to 0.1 so that ground close by is not cut away.
    const mm_vec3_f64 eye = {spawn.x, spawn.y + 1.6, spawn.z};
    EXPECT_GT(picture("world_preview_island12_spawn.png", eye, {eye.x, eye.y - 1.0, eye.z + 20.0}, 1.0, 0.1), 50u);
    EXPECT_GT(map_picture("island12"), 8u);
}

TEST_F(world_preview_gl, the_menu_tile_from_its_markers)
{
    load_tile("arid_island_3_7");
    c_scene_tile_definition tile;
    ASSERT_TRUE(tile.load_file(files, mm_string("data/tiles/arid_island_3_7.xml"), false, 0));
    // One marker gives the eye and another the target, so the two must not coincide or the view
    // has no direction.
    EXPECT_GT(picture("world_preview_arid_island_3_7_menu.png", world_preview_marker(tile, 6),
                      world_preview_marker(tile, 7), 1.0, 0.025),
              200u);
    EXPECT_GT(map_picture("arid_island_3_7"), 8u);
}

TEST_F(world_preview_gl, the_generated_world_from_above_and_its_blocks_from_aside)
{
    {
        // The inner scope frees the layout, and after it the resource manager, before the block's
        // tiles are loaded.
        c_resource_manager_deferred resources;
        c_world_tile_layout layout;
        layout.load_tile_library(files, resources);
        tile_world_services services;
        layout.generate_world(files, nullptr, 1214, mm_string(""), services, nullptr, true);
        // Flat map colours: the sea and at least the land and two ground classes.
        EXPECT_GE(world_map_picture(layout, "world_preview_world_map.png"), 4u);
    }
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
        {
            // Builds the row and column digits from the cell: (-1, 1) gives "11", (0, 1) gives
            // "12", which takes the longer file name, and (1, -1) gives "33". The middle, "22",
            // stands at the origin.
            const std::string row = std::to_string(2 - z) + std::to_string(x + 2);
            load_tile("arctic_tile_" + row + (row == "12" ? "_oilrig" : ""), x, z);
        }
    EXPECT_GT(picture("world_preview_arctic_block.png", {1400, 700, -2200}, {0, 0, 0}, 1.0, 1.0), 100u);
}

TEST_F(world_preview_gl, the_volcano_block_from_aside)
{
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
            load_tile("island_42_volcano_tile_" + std::to_string(2 - z) + std::to_string(x + 2), x, z);
    // The target lies 120 m above the sea, so the view is aimed up the mountain and not at its
    // foot.
    EXPECT_GT(picture("world_preview_volcano.png", {1800, 900, -2000}, {0, 120, 0}, 1.0, 1.0), 100u);
}

TEST_F(world_preview_gl, a_rail_bridge_beside_plain_track_and_an_oil_rig)
{
    // Three track tiles in a row along z, with the bridge in the middle cell and its neighbours
    // 1000 m to either side.
    load_tile("track_bridge_straight", 0, 0);
    load_tile("track_straight", 0, 1);
    load_tile("track_curve_left_diagonal_rot_2", 0, -1);
    EXPECT_GT(picture("world_preview_rail_bridge.png", {180, 40, -160}, {0, 5, 60}, 1.0, 0.5), 50u);
}

TEST_F(world_preview_gl, an_oil_rig_from_the_sea)
{
    load_tile("oil_rig");
    // Seen from 25 m above the water and about 106 m from the target, where fog takes roughly a
    // tenth of the colour.
    EXPECT_GT(picture("world_preview_oil_rig.png", {70, 25, -80}, {0, 20, 0}, 1.0, 0.5), 50u);
}
