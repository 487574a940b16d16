#include "loaded_tile_editor.h"

#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/map/tile_map_trace.h"

#include "support/map_block_mesh.h"
#include "support/map_layer_area.h"
#include "support/map_layer_coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The tiles the build ships (in its "rom/" folder `rom`), by name.
std::vector<std::string> resave_shipped_tiles(const std::filesystem::path& rom)
{
    std::vector<std::string> names;
    const std::string suffix = "_map_geometry.bin";
    for (const auto& entry :
         std::filesystem::directory_iterator(rom / "data/tiles"))
    {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The shipped tiles are resaved in this many groups, so that the test's shards share them.
constexpr int resave_groups = 8;

// A layer's area against the build's: within 1 %, or within 40 m2 (some 40 pixels) for a
// layer so small that a pixel's rounding at its edge is more than that.
bool resave_area_close(double built, double saved)
{
    return std::abs(saved - built) <= std::max(0.01 * built, 40.0);
}

constexpr int resave_ground_layers[] = {tile_map_layer_grass, tile_map_layer_sand, tile_map_layer_snow,
                                        tile_map_layer_gravel, tile_map_layer_rock};
// How far a layer's outline may stray into another's: each is simplified to 2 pixels on its
// own, so two outlines of one border may pass each other by about that much either way.
constexpr int resave_outline_slack = 3;

// No two ground layers lie over each other, no ground and no lake lies off the land, beyond
// the outlines' slack: an edge that crossed another layer's would lay one over the other.
void expect_layers_apart(const c_tile_map_geometry& map)
{
    const map_layer_coverage land(map.layers[tile_map_layer_fill]);
    const map_layer_coverage off_land = land.outside().inner(resave_outline_slack);
    std::vector<map_layer_coverage> ground;
    for (int l : resave_ground_layers)
        ground.push_back(map_layer_coverage(map.layers[l]).inner(resave_outline_slack));
    for (size_t a = 0; a < ground.size(); ++a)
    {
        EXPECT_EQ(map_layer_coverage::both(ground[a], off_land), 0u)
            << c_tile_map_geometry::layer_names[resave_ground_layers[a]] << " off the land";
        for (size_t b = a + 1; b < ground.size(); ++b)
            EXPECT_EQ(map_layer_coverage::both(ground[a], ground[b]), 0u)
                << c_tile_map_geometry::layer_names[resave_ground_layers[a]] << " over "
                << c_tile_map_geometry::layer_names[resave_ground_layers[b]];
    }
    const map_layer_coverage lakes = map_layer_coverage(map.layers[tile_map_layer_holes]).inner(resave_outline_slack);
    EXPECT_EQ(map_layer_coverage::both(lakes, off_land), 0u) << "lakes off the land";
}

class tile_editor_resave_maps : public loaded_tile_editor, public testing::WithParamInterface<int>
{
};

// Resave All loads every shipped tile as the editor loads one and saves it unchanged: each
// keeps the map the build made, layer by layer and contour by contour, the same layers
// holding something, each within 1 % of the build's area, and the layers apart.
TEST_P(tile_editor_resave_maps, an_unchanged_tile_keeps_the_map_the_build_made)
{
    const std::vector<std::string> all = resave_shipped_tiles(files.built / "rom");
    ASSERT_GT(all.size(), 280u);
    std::vector<std::string> tiles;
    std::vector<std::unique_ptr<c_tile_map_geometry>> builds;
    for (size_t i = size_t(GetParam()); i < all.size(); i += resave_groups)
    {
        tiles.push_back(all[i]);
        files.add_tile(all[i]);
        builds.push_back(std::make_unique<c_tile_map_geometry>());
        ASSERT_TRUE(builds.back()->load_file(platform.file_system,
                                             mm_string(("data/tiles/" + all[i] + "_map_geometry.bin").c_str())));
    }
    editor->resave_all(platform);

    for (size_t t = 0; t < tiles.size(); ++t)
    {
        const std::string& name = tiles[t];
        SCOPED_TRACE(name);
        const std::string stem = "data/tiles/" + name + "_map_geometry.bin";
        ASSERT_TRUE(std::filesystem::exists(files.asset_file(stem))) << "not saved";
        const c_tile_map_geometry& built = *builds[t];
        c_tile_map_geometry saved;
        ASSERT_TRUE(saved.load_file(platform.file_system, mm_string(stem.c_str())));
        for (int l = 0; l < c_tile_map_geometry::layer_count; ++l)
        {
            SCOPED_TRACE(c_tile_map_geometry::layer_names[l]);
            EXPECT_EQ(saved.layers[l].indices.empty(), built.layers[l].indices.empty());
            const double own = map_layer_area(built.layers[l]), again = map_layer_area(saved.layers[l]);
            EXPECT_TRUE(resave_area_close(own, again)) << own << " m2 built, " << again << " m2 saved";
        }
        for (int k = 0; k < c_tile_map_geometry::contour_count; ++k)
            EXPECT_EQ(saved.contours[k].vertices.empty(), built.contours[k].vertices.empty()) << "contour " << k;
        expect_layers_apart(saved);
    }
}

INSTANTIATE_TEST_SUITE_P(groups, tile_editor_resave_maps, testing::Range(0, resave_groups));

} // namespace
