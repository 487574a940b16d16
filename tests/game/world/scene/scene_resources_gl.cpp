/*
 * Loads the resources of a whole c_scene on a real OpenGL context, looks at what arrived, then
 * releases them and checks that everything was given back. Textures are reached through their
 * handles and the map mask is read back from the driver. The item definitions sit in a table
 * shared by the process and not in the scene, so they are checked separately after loading and
 * after release.
 */
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_texture.h"
#include "game/services/items/c_item_data.h"
#include "game/world/scene/c_scene.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace
{

// The cast is not checked at run time, so the handle must be empty or hold a texture resource.
const mm_resource_texture* scene_texture_of(const c_resource_handle& handle)
{
    return handle.empty() ? nullptr : static_cast<c_resource_object_texture*>(handle.object)->texture;
}

// The driver's copy of a one-byte texture.
std::vector<uint8_t> scene_texture_bytes(const mm_resource_texture& texture)
{
    std::vector<uint8_t> texels(size_t(texture.width) * texture.height);
    glBindTexture(GL_TEXTURE_2D, texture.gl_name);
    // OpenGL pads each row to a multiple of four bytes by default, so a texture five texels wide
    // would need eight bytes a row and overrun the tightly sized vector. The default of 4 is put
    // back afterwards for other readers.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
}

class scene_resources : public deferred_render_fixture
{
protected:
    mm_platform_base platform;
};

} // namespace

// The generated data, loaded as the game state's loading worker loads it.
TEST_F(scene_resources, a_loaded_world_has_its_map_mask_oil_textures_batches_and_item_definitions_then_gives_them_back)
{
    auto scene = std::make_unique<c_scene>();
    scene_start_settings settings;
    settings.world_seed = 1234;
    scene->load_resources(platform, deferred, settings);
    frame();

    const mm_resource_texture* mask = scene_texture_of(scene->map_overlay.mask_texture);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width, 512u);
    EXPECT_EQ(mask->height, 512u);
    const std::vector<uint8_t> mask_texels = scene_texture_bytes(*mask);
    // All 262144 texels must be 255, so a mask that was only partly filled fails too.
    EXPECT_EQ(std::count(mask_texels.begin(), mask_texels.end(), uint8_t(255)), 512 * 512);
    for (const c_resource_handle& handle : scene->oil_spill.textures)
    {
        const mm_resource_texture* oil = scene_texture_of(handle);
        ASSERT_NE(oil, nullptr);
        EXPECT_EQ(oil->width, 256u);
        EXPECT_EQ(oil->height, 256u);
    }

    // The billboards and the effects on vehicle bodies have their geometry; the ocean calms
    // near the layout's islands.
    for (const effect_geometry_batch* batch : {&scene->billboard_batch, &scene->effect_batch})
    {
        EXPECT_FALSE(batch->geometry.empty());
        // The two capacities belong together: 16384 vertices make 4096 quads of four, and at six
        // indices each these need 24576 indices.
        EXPECT_EQ(batch->vertex_capacity, 16384u);
        EXPECT_EQ(batch->index_capacity, 24576u);
    }
    EXPECT_EQ(scene->ocean.sea_map, scene->tile_layout.island_distance_map);
    EXPECT_EQ(scene->ocean.sea_map_scale, 1.0f / 256000.0f);

    // TIDEHOLLOW_DATA must be set before the test runs, because a std::string cannot be built from
    // the null pointer that getenv returns for a missing variable.
    const std::string definitions = std::string(std::getenv("TIDEHOLLOW_DATA")) + "/rom/data/definitions/";
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
    {
        const c_item_data& row = c_item_data::get(kind);
        SCOPED_TRACE(kind);
        // Kind 0 and the thirty kinds from 42 to 71 must have no definition. Other rows without an
        // id name are skipped below, whatever they hold.
        if (kind == 0 || (kind >= 42 && kind <= 71))
        {
            EXPECT_EQ(row.storage_definition, nullptr);
        }
        if (row.id_name.empty())
            continue;
        ASSERT_NE(row.storage_definition, nullptr) << row.id_name.c_str();
        // Letter case may differ between the row and the definition, but the file lookup uses the
        // definition's own spelling, which matters on a case-sensitive file system.
        EXPECT_EQ(strcasecmp(row.storage_definition->file_name.c_str(), row.id_name.c_str()), 0);
        EXPECT_TRUE(std::filesystem::exists(definitions + row.storage_definition->file_name.c_str() + ".xml"));
    }

    scene->release_resources(deferred);
    frame();
    EXPECT_TRUE(scene->map_overlay.mask_texture.empty());
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
        EXPECT_EQ(c_item_data::get(kind).storage_definition, nullptr) << kind;
    for (const c_resource_handle& handle : scene->oil_spill.textures)
        EXPECT_TRUE(handle.empty());
    EXPECT_TRUE(scene->billboard_batch.geometry.empty());
    EXPECT_TRUE(scene->effect_batch.geometry.empty());
    // The scene is destroyed only after its resources were released, and one more frame runs
    // before the OpenGL error state is read, so errors raised by the clean-up are seen as well.
    scene.reset();
    frame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
