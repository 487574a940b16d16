#include "support/gl/debug_view.h"
#include "support/survivor_rig.h"

#include "engine/foundation/mm_png_file.h"
#include "engine/platform/mm_debug_draw.h"
#include "engine/render/mm_mesh_file.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/creatures/kraken_rig_blob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{

struct sea_sheet_triangle
{
    mm_vec3 p[3];
    mm_color8 colour;
};

// The model fitted into a 1.8 m box, seen from the side or from above.
void sea_sheet_draw(debug_view& view, const std::vector<sea_sheet_triangle>& triangles, bool from_above)
{
    mm_vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const sea_sheet_triangle& t : triangles)
        for (const mm_vec3& p : t.p)
        {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-3f});
    const mm_vec3 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    // From the side (+z) or from above (+y), at the distance that frames a 1.8 m body.
    if (from_above)
        view.aim({0.0, 1.9, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, -1.0});
    else
        view.aim({0.0, 0.0, 1.9}, {0.0, 0.0, -1.0});

    debug_view::clear();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const float k = 1.8f / extent;
    for (const sea_sheet_triangle& t : triangles)
    {
        mm_vec3_f64 q[3];
        for (int i = 0; i < 3; ++i)
            q[i] = {double((t.p[i].x - mid.x) * k), double((t.p[i].y - mid.y) * k), double((t.p[i].z - mid.z) * k)};
        debug_draw_triangle(view.camera, q[0], q[1], q[2], t.colour);
    }
    glFinish();
}

std::vector<sea_sheet_triangle> sea_sheet_rig(const survivor_rig& body, const std::vector<mm_vec3>& posed)
{
    std::vector<sea_sheet_triangle> out;
    for (size_t i = 0; i + 2 < body.indices.size(); i += 3)
    {
        sea_sheet_triangle t;
        int sum[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t v = body.indices[i + size_t(k)];
            for (int c = 0; c < 3; ++c)
                sum[c] += body.vertices[v].colour[c];
            t.p[k] = posed[v];
        }
        t.colour = {uint8_t(sum[0] / 3), uint8_t(sum[1] / 3), uint8_t(sum[2] / 3), 255};
        out.push_back(t);
    }
    return out;
}

// The fish in its body frame turned so that it swims along +x with its back up.
std::vector<sea_sheet_triangle> sea_sheet_mesh(const mm_mesh_file& mesh)
{
    std::vector<sea_sheet_triangle> out;
    if (mesh.vertex_lists.empty())
        return out;
    const auto& v = mesh.vertex_lists[0].vertices;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        sea_sheet_triangle t;
        int sum[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
        {
            const auto& a = v[mesh.indices[i + size_t(k)]];
            t.p[k] = {a.y, a.z, -a.x};
            for (int c = 0; c < 3; ++c)
                sum[c] += int(a.color >> (8 * c) & 0xffu);
        }
        t.colour = {uint8_t(sum[0] / 3), uint8_t(sum[1] / 3), uint8_t(sum[2] / 3), 255};
        out.push_back(t);
    }
    return out;
}

void sea_sheet_copy(mm_image& sheet, std::vector<uint8_t>& pixels, int column, int row, int rows)
{
    constexpr int cell = debug_view_size;
    glReadPixels(0, 0, cell, cell, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const int x0 = column * cell;
    const int y0 = (rows - 1 - row) * cell; // image rows run from the bottom
    for (int y = 0; y < cell; ++y)
        std::copy_n(pixels.data() + size_t(y) * cell * 4, cell * 4,
                    sheet.pixels.data + size_t(y0 + y) * sheet.stride + size_t(x0) * 4);
}

} // namespace

// The four sea rigs mid-swim (side and top), the kraken at rest (side and top) and the 43
// fish, eleven to a row, into one picture for a person to judge.
TEST(sea_animal_contact_sheet, draws_the_sea_rigs_kraken_and_fish)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    constexpr int cell = debug_view_size, columns = 11, rows = 1 + 4;
    mm_image sheet;
    sheet.allocate(mm_image_format_rgba, uint16_t(columns * cell), uint16_t(rows * cell));
    sheet.fill({40, 60, 80, 255});
    std::vector<uint8_t> pixels(size_t(cell) * cell * 4);

    const char* const rigs[] = {"animal_fish_shark", "animal_fish_shark_megalodon", "animal_fish_shark_halloween",
                                "animal_blue_whale"};
    int column = 0;
    for (const char* name : rigs)
    {
        survivor_rig body(name);
        ASSERT_TRUE(body.rig.is_loaded) << name;
        const int32_t clip = body.clip_named("swimming");
        ASSERT_GE(clip, 0) << name;
        const auto triangles = sea_sheet_rig(body, body.pose(clip, 16384));
        for (int above = 0; above < 2; ++above)
        {
            sea_sheet_draw(view, triangles, above != 0);
            sea_sheet_copy(sheet, pixels, column++, 0, rows);
        }
    }
    {
        mm_byte_buffer image;
        ASSERT_TRUE(kraken_rig_inflate(kraken_rig_embedded(), image));
        survivor_rig kraken(image, "kraken");
        // At rest every bone sits at its bind place: the mesh as stored.
        std::vector<mm_vec3> rest;
        for (const survivor_rig::vertex& v : kraken.vertices)
            rest.push_back({v.position[0], v.position[1], v.position[2]});
        const auto triangles = sea_sheet_rig(kraken, rest);
        for (int above = 0; above < 2; ++above)
        {
            sea_sheet_draw(view, triangles, above != 0);
            sea_sheet_copy(sheet, pixels, column++, 0, rows);
        }
    }

    mm_file_system files;
    for (uint32_t i = 0; i < fish_types.size(); ++i)
    {
        mm_byte_buffer bytes;
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, fish_types[i].mesh_path), bytes));
        mm_mesh_file mesh;
        mesh.read(bytes);
        sea_sheet_draw(view, sea_sheet_mesh(mesh), false);
        sea_sheet_copy(sheet, pixels, int(i % columns), 1 + int(i / columns), rows);
    }

    const std::string path = (std::filesystem::current_path() / "sea_animal_contact_sheet.png").string();
    file_write_png(files, sheet, mm_string(path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::printf("contact sheet: %s\n", path.c_str());
}
