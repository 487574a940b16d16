#include "game/app/game/session_spawn_position.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/tile_library_entry.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A layout of hand-placed cells, each tile of the library holding a spawn marker or not.
struct spawn_layout
{
    std::unique_ptr<c_world_tile_layout> layout = std::make_unique<c_world_tile_layout>();

    void tile(int32_t x, int32_t z, const char* file, bool with_marker)
    {
        c_pseudo_data_tile* cell = layout->create_cell(x, z);
        ASSERT_NE(cell, nullptr);
        cell->tile_file_name = mm_string(file);
        auto* entry = new tile_library_entry;
        entry->file_name = mm_string(file);
        if (with_marker)
            entry->definition.add_tile_marker({30.0, 2.5, -40.0}, c_scene_object_tile_marker::marker_type_vista_from);
        layout->library.push_back_owned(entry);
    }
};

} // namespace

// The base island's marker; without that island, the marker of the tile in the origin's
// cell; 8 m over the origin when that cell holds no tile or a tile without a marker.
TEST(session_spawn_position, the_base_island_else_the_origins_tile_else_over_the_origin)
{
    const mm_string base("data/tiles/island12.xml");
    struct row
    {
        const char* what;
        bool base_island;
        bool origin_tile;
        bool origin_marker;
        mm_vec3_f64 expected;
    };
    const row rows[] = {
        {"the base island", true, true, true, {3030.0, 2.5, -2040.0}},
        {"the origin's tile", false, true, true, {30.0, 2.5, -40.0}},
        {"the origin's tile without a marker", false, true, false, {0.0, 8.0, 0.0}},
        {"nothing at the origin", false, false, false, {0.0, 8.0, 0.0}},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.what);
        spawn_layout world;
        if (r.base_island)
            world.tile(3, -2, "data/tiles/island12.xml", true);
        if (r.origin_tile)
            world.tile(0, 0, "data/tiles/island_origin.xml", r.origin_marker);
        const mm_vec3_f64 at = session_spawn_position(*world.layout, base);
        EXPECT_EQ(at.x, r.expected.x);
        EXPECT_EQ(at.y, r.expected.y);
        EXPECT_EQ(at.z, r.expected.z);
        // The tile it was taken from is asked to go live.
        const c_pseudo_data_tile* used =
            r.base_island ? world.layout->find_tile_at_cell(3, -2) : world.layout->find_tile_at_cell(0, 0);
        if (used != nullptr)
        {
            EXPECT_EQ(used->requested_state, tile_live);
        }
    }
}
