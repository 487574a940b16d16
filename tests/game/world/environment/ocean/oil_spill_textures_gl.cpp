#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_texture.h"
#include "game/world/environment/ocean/c_oil_spill_map.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using oil_spill_textures = deferred_render_fixture;

uint8_t oil_texture_texel(const c_resource_handle& handle, int32_t x, int32_t z)
{
    mm_resource_texture* texture = static_cast<c_resource_object_texture*>(handle.object)->texture;
    std::vector<uint8_t> texels(256 * 256);
    glBindTexture(GL_TEXTURE_2D, texture->gl_name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels[size_t(z) * 256 + size_t(x)];
}

} // namespace

// The textures hold the grid from the first frame, and each step writes its chunk of the
// pass into the upload texture: 255 is 1000 units or more, and cells above 200 spread.
TEST_F(oil_spill_textures, the_grid_reaches_the_textures_whole_then_chunk_by_chunk)
{
    c_oil_spill_map map;
    map.add_oil(1, -128000.0, 0.0, -128000.0, 150.0f);
    map.add_oil(1, -128000.0 + 8000.0, 0.0, -128000.0, 2000.0f);
    map.update(&deferred);
    frame();
    EXPECT_EQ(oil_texture_texel(map.textures[map.texture_src], 0, 0), 38);
    EXPECT_EQ(oil_texture_texel(map.textures[map.texture_dst], 8, 0), 255);
    // The first chunk, (0, 0) to (7, 7), is in the upload texture already.
    EXPECT_EQ(oil_texture_texel(map.textures[map.texture_upl], 0, 0), 38);
    EXPECT_EQ(oil_texture_texel(map.textures[map.texture_upl], 8, 0), 0);

    // The second chunk starts at cell (8, 0); its cell above 200 spreads.
    map.update(&deferred);
    frame();
    EXPECT_EQ(oil_texture_texel(map.textures[map.texture_upl], 8, 0), 255);
    EXPECT_EQ(oil_texture_texel(map.textures[map.texture_upl], 9, 0), 10);
    map.destroy_textures(deferred);
    frame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
