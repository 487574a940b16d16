/*
 * Loads the tile library through the render fixture's file system and resource manager, runs a
 * frame, and then checks that four island tiles have entries with meshes, markers, physics meshes
 * and map geometry.
 */
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

// The generated tiles in the build's "rom/" as the game's tile library reads them.

namespace
{

class world_gen_library_gl : public deferred_render_fixture
{
protected:
    c_world_tile_layout layout;

    void TearDown() override
    {
        // The layout is a member and would outlive the base TearDown, so its entries are cleared
        // here, and a frame is run, while the fixture is still up.
        layout.library.clear();
        frame();
        deferred_render_fixture::TearDown();
    }
};

} // namespace

TEST_F(world_gen_library_gl, every_generated_tile_becomes_an_entry_with_its_map_on_the_gpu)
{
    layout.load_tile_library(files, deferred);
    frame();
    for (const char* name : {"data/tiles/island12.xml", "data/tiles/arid_island_3_7.xml", "data/tiles/arid_island_2_7.xml",
                             "data/tiles/arid_island_4_7.xml"})
    {
        SCOPED_TRACE(name);
        const tile_library_entry* entry = layout.find_library_entry(mm_string(name));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->definition.is_island);
        EXPECT_GT(entry->definition.meshes.size(), 0u);
        EXPECT_GT(entry->definition.tile_markers.size(), 0u);
        EXPECT_GT(entry->definition.physics_meshes.size(), 0u);
        EXPECT_GT(entry->definition.last_numeric_id, 0u);
        EXPECT_FALSE(entry->fill_geometry[0].empty());
        EXPECT_FALSE(entry->contour_geometry[0].empty());
    }
}
