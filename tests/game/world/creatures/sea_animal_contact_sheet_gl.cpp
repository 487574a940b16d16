/*
 * Draws sea creatures into a grid of square cells and writes the grid as a PNG into the working
 * directory. Each subject is reduced to a list of coloured triangles, drawn into the one shared
 * debug view and copied from there into its cell, so each draw must be followed by its copy before
 * the next one. The first row holds the rigs in side and top pairs, and the rows below hold the
 * fish. The checks cover loading and the file's existence, not what the picture shows.
 */
#include "support/gl/rig_contact_sheet.h"

#include "engine/foundation/image/mm_png_file.h"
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

// From the side (+z) or from above (+y).
void sea_sheet_draw(debug_view& view, const std::vector<rig_sheet_triangle>& triangles, bool from_above)
{
    // Looking along -y, an up vector of +y would be parallel to the view direction, so -z is
    // passed as well.
    if (from_above)
        rig_sheet_draw(view, triangles, {0.0, 1.9, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, -1.0});
    else
        rig_sheet_draw(view, triangles, {0.0, 0.0, 1.9}, {0.0, 0.0, -1.0});
}

// The fish in its body frame turned so that it swims along +x with its back up.
std::vector<rig_sheet_triangle> sea_sheet_mesh(const mm_mesh_file& mesh)
{
    std::vector<rig_sheet_triangle> out;
    if (mesh.vertex_lists.empty())
        return out;
    const auto& v = mesh.vertex_lists[0].vertices;
    // The i + 2 bound drops one or two left-over indices instead of reading past the end.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        rig_sheet_triangle t;
        int sum[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
        {
            const auto& a = v[mesh.indices[i + size_t(k)]];
            // Body +y becomes +x, body +z becomes up and body +x goes to -z: a vertex at (1, 2, 3)
            // lands at (2, 3, -1).
            t.p[k] = {a.y, a.z, -a.x};
            for (int c = 0; c < 3; ++c)
                sum[c] += int(a.color >> (8 * c) & 0xffu);
        }
        t.colour = {uint8_t(sum[0] / 3), uint8_t(sum[1] / 3), uint8_t(sum[2] / 3), 255};
        out.push_back(t);
    }
    return out;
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
    // Four rigs and the kraken at two views each take ten of the eleven cells; the last keeps the
    // background colour.
    int column = 0;
    for (const char* name : rigs)
    {
        survivor_rig body(name);
        // A failed ASSERT leaves the test here, so no sheet is written.
        ASSERT_TRUE(body.rig.is_loaded) << name;
        const int32_t clip = body.clip_named("swimming");
        ASSERT_GE(clip, 0) << name;
        const auto triangles = rig_sheet_triangles(body, body.pose(clip, 16384));
        for (int above = 0; above < 2; ++above)
        {
            sea_sheet_draw(view, triangles, above != 0);
            rig_sheet_copy(sheet, pixels, column++, 0, rows);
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
        const auto triangles = rig_sheet_triangles(kraken, rest);
        for (int above = 0; above < 2; ++above)
        {
            sea_sheet_draw(view, triangles, above != 0);
            rig_sheet_copy(sheet, pixels, column++, 0, rows);
        }
    }

    mm_file_system files;
    for (uint32_t i = 0; i < fish_types.size(); ++i)
    {
        mm_byte_buffer bytes;
        // read_file reports failure as true, hence ASSERT_FALSE.
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, fish_types[i].mesh_path), bytes));
        mm_mesh_file mesh;
        mesh.read(bytes);
        sea_sheet_draw(view, sea_sheet_mesh(mesh), false);
        // Fish 12 goes to column 12 % 11 = 1 and row 1 + 12 / 11 = 2.
        rig_sheet_copy(sheet, pixels, int(i % columns), 1 + int(i / columns), rows);
    }

    const std::string path = (std::filesystem::current_path() / "sea_animal_contact_sheet.png").string();
    file_write_png(files, sheet, mm_string(path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::printf("contact sheet: %s\n", path.c_str());
}
