#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_gl.h"
#include "game/world/tiles/map/tile_map_trace.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include "engine/foundation/files/mm_data_directory.h"
#include "engine/render/mm_mesh_file.h"

#include "support/data_folder.h"
#include "support/kept_log.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/map_layer_area.h"
#include "support/map_layer_coverage.h"
#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A cube of side 40 m about its origin in one colour, its faces clockwise seen from outside
// as the renderer's front faces are.
std::string block_mesh_bytes()
{
    mm_mesh_file file;
    file.vertex_lists.emplace_back();
    const double h = 20.0;
    const mm_vec3_f64 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0})
        {
            // Tangents with t1 x t2 along the outward normal: the corners below run
            // anticlockwise seen from outside, and the indices take them the other way.
            mm_vec3_f64 t1 = axes[(axis + 1) % 3], t2 = axes[(axis + 2) % 3];
            if (sign < 0)
                std::swap(t1, t2);
            const mm_vec3_f64 n{axes[axis].x * sign, axes[axis].y * sign, axes[axis].z * sign};
            const uint16_t base = uint16_t(file.vertex_lists[0].vertices.size());
            const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners)
                file.vertex_lists[0].vertices.push_back(
                    {float((n.x + c[0] * t1.x + c[1] * t2.x) * h), float((n.y + c[0] * t1.y + c[1] * t2.y) * h),
                     float((n.z + c[0] * t1.z + c[1] * t2.z) * h), 0xff4080c0u, float(n.x), float(n.y), float(n.z)});
            for (uint16_t i : {0, 2, 1, 0, 3, 2})
                file.indices.push_back(uint16_t(base + i));
        }
    mm_mesh_file::sub_mesh part;
    part.index_count = uint32_t(file.indices.size());
    part.bounds = {{-h, -h, -h}, {h, h, h}};
    file.sub_meshes.push_back(part);
    mm_byte_buffer bytes;
    EXPECT_TRUE(file.write(bytes));
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

// The block file in a data folder of the test's own, beside the build's programs.
struct block_data_folder
{
    std::string previous = data_directory().c_str();
    test_data_folder folder;

    block_data_folder()
    {
        folder.put("rom/meshes/test_block_40m.mesh", block_mesh_bytes());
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

// A 40 m block centred at (300, 10, 200): its top stands above the sea.
class tile_map_bake_block : public tile_map_bake
{
protected:
    void SetUp() override
    {
        tile_map_bake::SetUp();
        auto* block = new c_scene_object_static_mesh();
        block->transform = math_mat4_f64_make_identity();
        math_mat4_f64_translation(block->transform) = {300.0, 10.0, 200.0};
        block->file_name = mm_string("meshes/test_block_40m.mesh");
        definition.meshes.push_back_owned(block);
        load_meshes();
        ASSERT_NE(block->mesh.get(), nullptr);
        ASSERT_EQ(block->mesh.get()->parts.count, 1u);
        std::filesystem::remove("tile_color.png");
    }

    void TearDown() override
    {
        std::filesystem::remove("tile_color.png");
        tile_map_bake::TearDown();
    }

    block_data_folder data;
    test_temp_folder user_root;
    const std::string debug_picture = user_root.file("tile_color.png");
    test_scoped_env user{"TIDEHOLLOW_USER_DIR", user_root.path()};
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
