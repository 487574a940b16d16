/*
 * Reads the mesh file of each row in the character mesh tables, plus two parachute canopies, and
 * checks that it can be skinned with the skeleton of the male or female body file. The two bodies
 * load first, because their bone lists and bounds are what the pieces are measured against. The
 * pieces are then gathered with a flag for those that hide the body, and one loop reads each file
 * and checks bones, indices and weights. Flagged pieces must also reach as far as the body they
 * hide.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/data/character_appearance.h"
#include "game/world/characters/animation/anim_rig_records.h"
#include "game/world/characters/character_mesh_tables.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct worn_mesh_files_read
{
    anim_rig_file file;
    bool ok = false;
};

worn_mesh_files_read worn_mesh_files_load(mm_file_system& files, const std::string& path)
{
    worn_mesh_files_read out;
    mm_byte_buffer bytes;
    // A true result from read_file is the failure case here: the function returns with ok still
    // false and an empty file record.
    if (files.read_file(mm_file_path(mm_file_root_rom, path.c_str()), bytes))
        return out;
    mm_stream in(&bytes, false);
    out.file.serialise(in);
    // Leftover bytes count as a failure too, so a file whose layout merely happens to parse does
    // not pass.
    out.ok = !in.failed && in.remaining == 0;
    return out;
}

// Bind-pose bounds of every vertex of the file: min x, y, z then max x, y, z.
std::vector<float> worn_mesh_files_bounds(const anim_rig_file& file)
{
    // The box starts inside out so that the first vertex replaces all six values. A file without
    // vertices returns it in that state.
    std::vector<float> box = {FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (uint32_t p = 0; p < file.meshes.count; ++p)
    {
        const anim_rig_mesh& mesh = *file.meshes.at(p);
        // A vertex takes 52 bytes: the position is three floats at offset 0, two bone numbers sit
        // at 36 and their two weights at 44.
        for (uint32_t v = 0; v < mesh.vertices.size / 52; ++v)
        {
            float position[3];
            std::memcpy(position, mesh.vertices.data + v * 52, 12);
            for (int k = 0; k < 3; ++k)
            {
                box[size_t(k)] = std::min(box[size_t(k)], position[k]);
                box[size_t(k) + 3] = std::max(box[size_t(k) + 3], position[k]);
            }
        }
    }
    return box;
}

} // namespace

TEST(character_worn_mesh_files, every_table_row_and_canopy_is_skinned_to_the_gender_skeleton)
{
    mm_file_system files;
    worn_mesh_files_read bodies[2] = {worn_mesh_files_load(files, "meshes/survivor_male.anim"),
                                  worn_mesh_files_load(files, "meshes/survivor_female.anim")};
    ASSERT_TRUE(bodies[0].ok && bodies[1].ok);
    const std::vector<float> body_bounds[2] = {worn_mesh_files_bounds(bodies[0].file), worn_mesh_files_bounds(bodies[1].file)};

    struct piece_t
    {
        std::string path;
        bool full_body;
    };
    std::vector<piece_t> pieces;
    for (uint32_t t = 0; t < character_mesh_table_count; ++t)
    {
        const character_mesh_table table = character_mesh_table(t);
        // Rows count from 1 up to and including the table size.
        for (uint32_t row = 1; row <= character_mesh_table_size(table); ++row)
        {
            // Each row gets a fresh look with one piece set, so is_body_visible answers for that
            // piece alone.
            character_appearance look;
            if (table == character_mesh_table_clothing)
                look.clothing_mesh = int32_t(row);
            if (table == character_mesh_table_special_outfit)
                look.special_outfit_mesh = int32_t(row);
            const bool covers = (table == character_mesh_table_clothing ||
                                 table == character_mesh_table_special_outfit) && !look.is_body_visible();
            pieces.push_back({text_of(character_mesh_table_file(table, int32_t(row))), covers});
        }
    }
    // Counted before the canopies are added, so the loop below goes through 315 files.
    EXPECT_EQ(pieces.size(), 313u);
    pieces.push_back({"meshes/survivor_male_parachute_canopy.anim", false});
    pieces.push_back({"meshes/survivor_female_parachute_canopy.anim", false});

    uint32_t full_body_count = 0;
    for (const piece_t& piece : pieces)
    {
        SCOPED_TRACE(piece.path);
        const worn_mesh_files_read read = worn_mesh_files_load(files, piece.path);
        ASSERT_TRUE(read.ok);
        // A path without this text is compared with the male body.
        const bool female = piece.path.find("survivor_female_") != std::string::npos;
        const anim_rig_file& body = bodies[female ? 1 : 0].file;
        // Stops on a mismatch, since the name loop uses one bone number for both files.
        ASSERT_EQ(read.file.bones.count, body.bones.count);
        for (uint32_t b = 0; b < body.bones.count; ++b)
            EXPECT_TRUE(read.file.bones.at(b)->name.equals(body.bones.at(b)->name)) << b;
        ASSERT_GE(read.file.meshes.count, 1u);
        for (uint32_t p = 0; p < read.file.meshes.count; ++p)
        {
            const anim_rig_mesh& mesh = *read.file.meshes.at(p);
            const uint32_t vertex_count = mesh.vertices.size / 52;
            ASSERT_GT(vertex_count, 0u);
            EXPECT_LE(vertex_count, 65535u);
            // Three 4-byte indices make a triangle, so a whole number of triangles is a multiple
            // of 12 bytes.
            EXPECT_EQ(mesh.indices.size % 12, 0u);
            for (uint32_t i = 0; i < mesh.indices.size / 4; ++i)
            {
                uint32_t index;
                std::memcpy(&index, mesh.indices.data + 4 * i, 4);
                ASSERT_LT(index, vertex_count);
            }
            for (uint32_t v = 0; v < vertex_count; ++v)
            {
                float bones[2], weights[2];
                std::memcpy(bones, mesh.vertices.data + v * 52 + 36, 8);
                std::memcpy(weights, mesh.vertices.data + v * 52 + 44, 8);
                ASSERT_NEAR(weights[0] + weights[1], 1.0f, 1e-4f) << v;
                // Bone numbers are stored as floats and must lie within the skeleton. Both are
                // checked, even one whose weight is zero.
                for (int k = 0; k < 2; ++k)
                    ASSERT_LT(uint32_t(bones[k]), body.bones.count) << v;
            }
        }
        if (!piece.full_body)
            continue;
        ++full_body_count;
        const std::vector<float> box = worn_mesh_files_bounds(read.file);
        const std::vector<float>& under = body_bounds[female ? 1 : 0];
        for (int k = 0; k < 3; ++k)
        {
            // The piece may fall short of the body by 2 cm on each side: if the body's lowest y is
            // 0, the piece must reach down to 0.02 or lower.
            EXPECT_LE(box[size_t(k)], under[size_t(k)] + 0.02f) << k;
            EXPECT_GE(box[size_t(k) + 3], under[size_t(k) + 3] - 0.02f) << k;
        }
    }
    // Clothing outside the body-drawn list and outfits outside the head-free set.
    EXPECT_EQ(full_body_count, 150u - 14u + 22u - 4u);
}
