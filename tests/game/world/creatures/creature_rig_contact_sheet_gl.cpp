/*
 * Builds one picture out of many small renders and leaves the verdict on the poses to a person;
 * the test itself checks only that the rigs load, that each skeleton can walk and that the picture
 * exists. Rig names are gathered first, because their number sets the sheet's height. Each cell is
 * then drawn into the one shared view and copied out before the next draw replaces it.
 */
#include "support/gl/rig_contact_sheet.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_png_file.h"
#include "game/world/creatures/creature_types.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

std::string creature_sheet_rig_name(const mm_string& path)
{
    // Keeps the bare name that survivor_rig is given: "meshes/survivor_male.anim" becomes
    // "survivor_male".
    return std::filesystem::path(path.c_str()).stem().string();
}

// From the creature's left side (it faces -z), a little above.
void creature_sheet_side(debug_view& view, const std::vector<rig_sheet_triangle>& triangles)
{
    // The direction is (3, -1, 0) at unit length, so from (-1.8, 0.6, 0) the view passes exactly
    // through the origin.
    rig_sheet_draw(view, triangles, {-1.8, 0.6, 0.0}, {0.948683, -0.316228, 0.0});
}

} // namespace

// One creature per skeleton walking (four frames), running, sitting and lying, then a row of
// seasonal variants, into one picture for a person to judge.
TEST(creature_rig_contact_sheet, poses_one_creature_per_skeleton_and_seasonal_variants)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    std::vector<std::string> rows_of_rigs;
    std::set<int32_t> seen;
    // insert reports true only for a source type not met before, so kinds that share a skeleton
    // give one row. The mesh shown is that of the source type, not of the kind that led to it.
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
        if (seen.insert(creature_types_get(kind)->anim_source_type).second)
            rows_of_rigs.push_back(creature_sheet_rig_name(creature_types_get(creature_types_get(kind)->anim_source_type)->mesh));
    const std::vector<std::string> seasonal = {
        creature_sheet_rig_name(creature_types_get(28)->mesh_halloween), creature_sheet_rig_name(creature_types_get(28)->mesh_christmas),
        creature_sheet_rig_name(creature_types_get(4)->mesh_halloween),  creature_sheet_rig_name(creature_types_get(4)->mesh_christmas),
        creature_sheet_rig_name(creature_types_get(15)->mesh_christmas), creature_sheet_rig_name(creature_types_get(45)->mesh_halloween),
        creature_sheet_rig_name(creature_types_get(57)->mesh_christmas),
    };
    // Four walk frames and four single clips fill the eight columns, and the seven seasonal
    // variants fit in the extra last row. A longer list needs more columns.
    constexpr int cell = debug_view_size, columns = 8;
    const int rows = int(rows_of_rigs.size()) + 1;
    mm_image sheet;
    sheet.allocate(mm_image_format_rgba, uint16_t(columns * cell), uint16_t(rows * cell));
    sheet.fill({40, 50, 40, 255});
    std::vector<uint8_t> pixels;

    for (size_t row = 0; row < rows_of_rigs.size(); ++row)
    {
        survivor_rig body(rows_of_rigs[row]);
        ASSERT_TRUE(body.rig.is_loaded) << rows_of_rigs[row];
        const int32_t walk = body.clip_named("walk");
        ASSERT_GE(walk, 0) << rows_of_rigs[row];
        int column = 0;
        // Quarter steps through the 16-bit range, 65536 / 4 = 16384 apart; a fifth step would wrap
        // back to 0.
        for (uint16_t frame : {uint16_t(0), uint16_t(16384), uint16_t(32768), uint16_t(49152)})
        {
            creature_sheet_side(view, rig_sheet_triangles(body, body.pose(walk, frame)));
            rig_sheet_copy(sheet, pixels, column++, int(row), rows);
        }
        for (const char* clip : {"run", "sit_idle", "laydown_sit", "idle_happy"})
        {
            creature_sheet_side(view, rig_sheet_triangles(body, body.pose(body.clip_named(clip), 16384)));
            rig_sheet_copy(sheet, pixels, column++, int(row), rows);
        }
    }
    for (size_t i = 0; i < seasonal.size(); ++i)
    {
        survivor_rig body(seasonal[i]);
        ASSERT_TRUE(body.rig.is_loaded) << seasonal[i];
        creature_sheet_side(view, rig_sheet_triangles(body, body.pose(body.clip_named("idle"), 0)));
        rig_sheet_copy(sheet, pixels, int(i), rows - 1, rows);
    }

    mm_file_system files;
    const std::string path = (std::filesystem::current_path() / "creature_rig_contact_sheet.png").string();
    file_write_png(files, sheet, mm_string(path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::printf("contact sheet: %s\n", path.c_str());
}
