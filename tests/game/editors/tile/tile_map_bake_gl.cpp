#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_gl.h"
#include "game/world/tiles/map/tile_map_trace.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/map/tile_map_pictures.h"

#include "engine/foundation/files/mm_data_directory.h"
#include "engine/render/mm_mesh_file.h"

#include "support/data_folder.h"
#include "support/kept_log.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/map_layer_area.h"
#include "support/map_layer_coverage.h"
#include "support/map_block_mesh.h"
#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

class tile_map_bake : public deferred_render_fixture
{
protected:

    void SetUp() override
    {
        deferred_render_fixture::SetUp();
        platform.framebuffer_width = 640;
        platform.framebuffer_height = 480;
        renderer.create_resources(platform, deferred, manager, graphics);
        target = manager.create_target(1024, 1024, 4, 1, "mm_resource_target");
        // The game window's standing state.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }

    void TearDown() override
    {
        frame();
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        deferred_render_fixture::TearDown();
    }

    // Requests the render mesh of every static mesh and builds them.
    void load_meshes()
    {
        for (c_scene_object_static_mesh* mesh : definition.meshes)
            deferred.load_mesh(platform.file_system, mesh->file_name, mesh->mesh);
        frame();
    }

    void bake(const char* name)
    {
        renderer.bake_map_geometry(platform, manager, definition, mm_string(name), *target, image, map);
    }

    mm_platform_api platform;
    c_persistent_data_graphics graphics;
    c_tile_editor_renderer renderer;
    mm_resource_target* target = nullptr;
    c_scene_tile_definition definition;
    mm_image image;
    c_tile_map_geometry map;
};

// Half the across-width of a contour's quads, the middle one of all: the line's width as the
// map draws it.
double median_line_width(const c_tile_map_geometry_contour& contour)
{
    std::vector<double> widths;
    for (uint32_t q = 0; q + 3 < contour.vertices.size(); q += 4)
    {
        const mm_vec3 a = contour.vertices.at(q)->pos, b = contour.vertices.at(q + 1)->pos;
        widths.push_back(std::hypot(double(a.x) - b.x, double(a.z) - b.z));
    }
    if (widths.empty())
        return 0.0;
    std::nth_element(widths.begin(), widths.begin() + std::ptrdiff_t(widths.size() / 2), widths.end());
    return widths[widths.size() / 2];
}

// Saving an unchanged tile bakes its map again: the generated island's re-bake covers the same
// ground as the build's own map, layer by layer, and draws its contours as thin.
TEST_F(tile_map_bake, a_rebake_of_the_generated_island_covers_the_builds_map)
{
    ASSERT_TRUE(definition.load_file(platform.file_system, mm_string("data/tiles/island12.xml"), false, 0));
    load_meshes();
    c_tile_map_geometry built;
    ASSERT_TRUE(built.load_file(platform.file_system, mm_string("data/tiles/island12_map_geometry.bin")));

    bake("island12");
    // How much of the two layers' ground is shared. The height layers follow the terrain
    // closely; the ground colours lose the patches under 20 pixel sides and the simplified
    // outlines' 2 pixels, and the build's rock comes from a finer slope than the one the
    // terrain was painted by.
    const struct
    {
        int layer;
        double shared;
    } layers[] = {{tile_map_layer_fill, 0.97},        {tile_map_layer_shallows, 0.95},     {tile_map_layer_shallows + 1, 0.95},
                  {tile_map_layer_shallows + 2, 0.95}, {tile_map_layer_shallows + 3, 0.95}, {tile_map_layer_grass, 0.85},
                  {tile_map_layer_sand, 0.55},         {tile_map_layer_rock, 0.5}};
    const map_layer_coverage land(built.layers[tile_map_layer_fill]);
    for (const auto& l : layers)
    {
        SCOPED_TRACE(c_tile_map_geometry::layer_names[l.layer]);
        const map_layer_coverage own(built.layers[l.layer]), rebaked(map.layers[l.layer]);
        ASSERT_GT(own.count(), 0u);
        EXPECT_GE(map_layer_coverage::overlap(own, rebaked), l.shared);
        // The ground lies on the land: nothing drawn across the sea.
        if (l.layer == tile_map_layer_grass || l.layer == tile_map_layer_sand || l.layer == tile_map_layer_rock)
        {
            EXPECT_LE(rebaked.count() - map_layer_coverage::both(rebaked, land), rebaked.count() / 20);
        }
    }
    EXPECT_EQ(map.layers[tile_map_layer_gravel].vertices.size(), 0u);
    EXPECT_EQ(map.layers[tile_map_layer_snow].vertices.size(), 0u);
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        ASSERT_GT(map.contours[k].vertices.size(), 0u);
        EXPECT_NEAR(median_line_width(map.contours[k]), median_line_width(built.contours[k]), 0.2);
    }
    // The image holds the land-colour picture afterwards.
    EXPECT_EQ(image.width, 1024u);
}

// The block file in a data folder of the test's own, beside the build's programs.
struct block_data_folder
{
    std::string previous = data_directory().c_str();
    test_data_folder folder;

    block_data_folder()
    {
        folder.put(std::string("rom/") + map_block_mesh_name, map_block_mesh_bytes());
        folder.link_previous("system");
        // Links may not lead out of "rom/": the two programs are copied.
        for (const char* program : {"tile_mapping_height_pass", "tile_mapping_land_pass"})
            for (const char* stage : {".glslv", ".glslf"})
            {
                const std::string name = std::string("rom/graphics/shaders/") + program + stage;
                std::ifstream in(std::filesystem::path(previous) / name, std::ios::binary);
                folder.put(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
            }
    }
};

// Tiles of 40 m blocks from the block file of a data folder of the test's own.
class tile_map_bake_blocks : public tile_map_bake
{
protected:
    void SetUp() override
    {
        tile_map_bake::SetUp();
        std::filesystem::remove("tile_color.png");
    }

    void TearDown() override
    {
        std::filesystem::remove("tile_color.png");
        tile_map_bake::TearDown();
    }

    // A block whose top face lies at (x, top, z).
    c_scene_object_static_mesh* add_block(double x, double top, double z)
    {
        auto* block = new c_scene_object_static_mesh();
        block->transform = math_mat4_f64_make_identity();
        math_mat4_f64_translation(block->transform) = {x, top - 20.0, z};
        block->file_name = mm_string(map_block_mesh_name);
        definition.meshes.push_back_owned(block);
        return block;
    }

    block_data_folder data;
    test_temp_folder user_root;
    const std::string debug_picture = user_root.file("tile_color.png");
    test_scoped_env user{"TIDEHOLLOW_USER_DIR", user_root.path()};
};

// A 40 m block centred at (300, 10, 200): its top stands above the sea.
class tile_map_bake_block : public tile_map_bake_blocks
{
protected:
    void SetUp() override
    {
        tile_map_bake_blocks::SetUp();
        c_scene_object_static_mesh* block = add_block(300.0, 30.0, 200.0);
        load_meshes();
        ASSERT_NE(block->mesh.get(), nullptr);
        ASSERT_EQ(block->mesh.get()->parts.count, 1u);
    }
};

TEST_F(tile_map_bake_block, a_block_fills_one_loop_where_it_stands_north_up)
{
    // A layer that no rule of this name writes keeps what it held.
    for (const mm_vec3 v : {mm_vec3{0, 0, 0}, mm_vec3{1, 0, 0}, mm_vec3{0, 0, 1}})
        map.layers[tile_map_layer_gravel].vertices.push_back(v);
    for (uint16_t i : {0, 1, 2})
        map.layers[tile_map_layer_gravel].indices.push_back(i);

    bake("block_tile");
    const c_tile_map_geometry_layer& fill = map.layers[tile_map_layer_fill];
    ASSERT_GE(fill.vertices.size(), 4u);
    double min_x = 1e9, max_x = -1e9, min_z = 1e9, max_z = -1e9;
    for (const mm_vec3& v : fill.vertices)
    {
        min_x = std::min(min_x, double(v.x));
        max_x = std::max(max_x, double(v.x));
        min_z = std::min(min_z, double(v.z));
        max_z = std::max(max_z, double(v.z));
    }
    EXPECT_NEAR((min_x + max_x) / 2, 300.0, 3.0);
    EXPECT_NEAR((min_z + max_z) / 2, 200.0, 3.0);
    EXPECT_NEAR(max_x - min_x, 40.0, 4.0);
    EXPECT_NEAR(map_layer_area(fill), 1600.0, 160.0);
    EXPECT_EQ(map.layers[tile_map_layer_holes].vertices.size(), 0u);
    EXPECT_EQ(map.layers[tile_map_layer_gravel].vertices.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(debug_picture));
    EXPECT_FALSE(std::filesystem::exists("tile_color.png"));
}

TEST_F(tile_map_bake_block, with_map_render_the_last_region_is_drawn_into_tile_color_png_in_the_user_folder)
{
    renderer.map_render = 1;
    test_kept_log log;
    // "arid_island_28_6" traces everything red above 0 last: the block's top.
    bake("arid_island_28_6");
    EXPECT_FALSE(std::filesystem::exists("tile_color.png")) << "written in the working folder";
    ASSERT_TRUE(std::filesystem::exists(debug_picture));
    EXPECT_EQ(log.count(debug_picture.c_str()), 1u);
    mm_byte_buffer pixels;
    ASSERT_TRUE(user_file_read_png_of_size(platform.file_system, mm_string(debug_picture.c_str()), pixels, 1024, 1024,
                                           mm_file_root_absolute));
    // The block's region lies at pixel offsets (300, 200) from the centre, as metres: the
    // picture's (819, 307) region is drawn in palette colours, the rest stays black.
    uint32_t coloured_inside = 0, coloured_outside = 0;
    for (uint32_t y = 0; y < 1024; y += 2)
        for (uint32_t x = 0; x < 1024; x += 2)
        {
            const uint8_t* p = pixels.data + (size_t(1023 - y) * 1024 + x) * 4; // rows from the bottom
            const bool coloured = p[0] != 0 || p[1] != 0 || p[2] != 0;
            const bool near_block = std::abs(int(x) - 819) < 30 && std::abs(int(y) - 307) < 30;
            (near_block ? coloured_inside : coloured_outside) += coloured ? 1 : 0;
        }
    EXPECT_GT(coloured_inside, 100u);
    EXPECT_EQ(coloured_outside, 0u);
}

} // namespace

namespace
{

using tile_map_bake_levels = tile_map_bake_blocks;

// Each shallow band and contour lies at the height it names: of two blocks whose tops stand
// 0.1 m either side of it, only the higher one is in it. The pictures the world generator
// draws without a GPU trace the very same map.
TEST_F(tile_map_bake_levels, each_band_and_contour_lies_at_its_height_and_the_generators_pictures_trace_the_same_map)
{
    const double levels[] = {-3.0, -7.0, -12.0, -20.0, 20.0};
    std::vector<double> tops;
    for (size_t k = 0; k < std::size(levels); ++k)
        for (const double side : {0.1, -0.1})
        {
            tops.push_back(levels[k] + side);
            add_block(-400.0 + 170.0 * double(k), tops.back(), side * 1000.0);
        }
    load_meshes();
    bake("levels");

    const double block = 40.0 * 40.0;
    const auto tops_at_or_above = [&](double level) {
        return double(std::count_if(tops.begin(), tops.end(), [&](double top) { return top >= level; }));
    };
    // The thinned outlines cut a little off each block's corners.
    EXPECT_NEAR(map_layer_area(map.layers[tile_map_layer_fill]), 2 * block, 0.14 * block);
    for (int i = 0; i < 4; ++i)
    {
        const double expected = tops_at_or_above(levels[i]) * block;
        EXPECT_NEAR(map_layer_area(map.layers[tile_map_layer_shallows + i]), expected, 0.07 * expected) << "band " << i;
    }
    // The 20 m contour rings only the block above it, at (280, 100).
    const c_tile_map_geometry_contour& twenty = map.contours[1];
    ASSERT_GT(twenty.vertices.size(), 0u);
    for (const map_geometry_vertex& v : twenty.vertices)
    {
        EXPECT_NEAR(v.pos.x, 280.0, 22.0);
        EXPECT_NEAR(v.pos.z, 100.0, 22.0);
    }

    tile_map_pictures pictures;
    ASSERT_TRUE(pictures.add_tile(definition, mm_string(data.folder.file("rom").c_str())));
    mm_image picture;
    pictures.land_picture(picture);
    ASSERT_EQ(picture.pixels.size, image.pixels.size);
    EXPECT_EQ(std::memcmp(picture.pixels.data, image.pixels.data, picture.pixels.size), 0) << "the land pictures";
    pictures.height_picture(picture);
    c_tile_map_geometry drawn;
    tile_map_trace_heights(picture, drawn);
    for (int l = 0; l < c_tile_map_geometry::layer_count; ++l)
    {
        EXPECT_EQ(drawn.layers[l].vertices.size(), map.layers[l].vertices.size()) << l;
        EXPECT_NEAR(map_layer_area(drawn.layers[l]), map_layer_area(map.layers[l]), 1.0) << l;
    }
    for (int k = 0; k < c_tile_map_geometry::contour_count; ++k)
        EXPECT_EQ(drawn.contours[k].vertices.size(), map.contours[k].vertices.size()) << k;
}

} // namespace
