#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_texture.h"
#include "game/world/environment/ocean/c_oil_spill_map.h"

#include "support/document_text.h"
#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

// The largest texel of a texture, read back; 0 for a texture there is not.
uint8_t oil_texture_largest(const c_resource_handle& handle)
{
    const auto* object = static_cast<const c_resource_object_texture*>(handle.object);
    if (object == nullptr || object->texture == nullptr || object->texture->gl_name == 0)
        return 0;
    std::vector<uint8_t> texels(256 * 256);
    glBindTexture(GL_TEXTURE_2D, object->texture->gl_name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    uint8_t largest = 0;
    for (uint8_t t : texels)
        largest = std::max(largest, t);
    return largest;
}

// Cell (x, 0) exactly, with nothing for its neighbours.
constexpr double oil_cell_x(int32_t x)
{
    return -128000.0 + 1000.0 * x;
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

// The map tells which textures hold a texel the sea shows as oil from what it uploads, so the
// renderer need not read them back: through the creation, the chunks of a pass, the turn of
// the textures at its end, a whole upload of a loaded grid and a reset, it answers as the
// textures read back do.
TEST_F(oil_spill_textures, the_map_knows_which_textures_show_oil_as_they_read_back)
{
    c_oil_spill_map map;
    uint32_t checked = 0;
    const auto step = [&](const char* when) {
        map.update(&deferred);
        frame();
        for (int32_t t = 0; t < 3; ++t)
        {
            const bool shows = oil_texture_largest(map.textures[t]) >= c_oil_spill_map::texel_shown;
            ASSERT_EQ(map.texture_shows_oil(t), shows) << when << ", texture " << t << ", chunk " << map.chunk_index;
        }
        ++checked;
    };
    step("created");
    // 43 units are texel 10, which shows nothing; 44 are 11. Cells 16 and 24 lie in chunks 2
    // and 3, which the pass has not reached.
    map.set_oil(oil_cell_x(16), 0.0, -128000.0, 43.0f);
    step("chunk 1");
    step("a chunk just under what shows");
    map.add_oil(1, oil_cell_x(24), 0.0, -128000.0, 44.0f);
    step("a chunk that shows");
    while (map.chunk_index < c_oil_spill_map::chunk_count)
        step("the rest of the pass");
    // The textures turn: the one filled chunk by chunk is read as the destination now.
    step("the next pass");
    map.set_oil(oil_cell_x(24), 0.0, -128000.0, 0.0f);
    for (uint32_t i = 0; i < 4; ++i)
        step("the oil taken away");
    ASSERT_TRUE(map.texture_shows_oil(map.texture_dst)) << "the last pass still shows it";
    while (map.chunk_index < c_oil_spill_map::chunk_count)
        step("the pass without the oil");
    step("the pass after");

    // A loaded grid goes up whole.
    std::vector<uint8_t> loaded(2 * c_oil_spill_chunk::buffer_bytes, 0);
    const float amount = 500.0f;
    std::memcpy(loaded.data() + 4 * (256 * 40 + 100), &amount, sizeof amount);
    std::memcpy(loaded.data() + c_oil_spill_chunk::buffer_bytes + 4 * (256 * 40 + 100), &amount, sizeof amount);
    stream_reading reading(loaded);
    map.serialise_cells(reading.stream);
    step("a loaded grid");
    ASSERT_TRUE(map.texture_shows_oil(map.texture_src));

    map.reset(&deferred);
    for (int32_t t = 0; t < 3; ++t)
        EXPECT_FALSE(map.texture_shows_oil(t)) << "released, texture " << t;
    step("made again");
    EXPECT_GT(checked, 2 * c_oil_spill_map::chunk_count);
    map.destroy_textures(deferred);
    frame();
}
