/*
 * Reads the fog texture back from OpenGL after cells are revealed, cleared and reset. The map
 * queues its uploads on the fixture's deferred manager, so a frame is run before each readback.
 */
#include "game/world/tiles/map/c_world_map_data.h"

#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_texture.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class world_map_fog_gl : public deferred_render_fixture
{
protected:
    std::vector<uint8_t> fog(const c_world_map_data& map)
    {
        frame();
        auto* object = static_cast<c_resource_object_texture*>(map.fog_texture.object);
        std::vector<uint8_t> out(size_t(c_world_map_data::fog_size) * c_world_map_data::fog_size);
        glBindTexture(GL_TEXTURE_2D, object->texture->gl_name);
        // Alignment 1 packs the rows tightly, as texel() indexes them; 4 is OpenGL's default and
        // is put back afterwards.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, out.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        return out;
    }
    // The 512 must equal fog_size, which sizes the image.
    static uint8_t texel(const std::vector<uint8_t>& image, int x, int z) { return image[size_t(z) * 512 + size_t(x)]; }
};

TEST_F(world_map_fog_gl, revealed_cells_clear_their_texels_and_the_edge_between_two_of_them)
{
    c_world_map_data map(&deferred);
    std::vector<uint8_t> image = fog(map);
    EXPECT_EQ(texel(image, 256, 256), 255);

    map.reveal_cell(0, 0);
    image = fog(map);
    EXPECT_EQ(texel(image, 256, 256), 0);
    EXPECT_EQ(texel(image, 257, 256), 255);
    EXPECT_EQ(texel(image, 255, 255), 255);

    // Cells lie two texels apart: cell 1 lands on x 256 + 2 * 1 = 258. Texel 257 between them
    // clears once both neighbours are revealed.
    map.reveal_cell(1, 0);
    image = fog(map);
    EXPECT_EQ(texel(image, 257, 256), 0);
    EXPECT_EQ(texel(image, 258, 256), 0);
    EXPECT_EQ(texel(image, 259, 256), 255);

    // Too near the texture's edge for a patch: revealed, nothing uploaded.
    const uint32_t queued = deferred.queued_count();
    // Cell 127 would land on texel 256 + 254 = 510, beside the last column, 511.
    map.reveal_cell(127, 0);
    EXPECT_EQ(deferred.queued_count(), queued);
    EXPECT_TRUE(map.is_cell_revealed(127, 0));

    map.clear_fog();
    image = fog(map);
    EXPECT_EQ(std::vector<uint8_t>(image.size(), 0), image);
    map.reset_fog();
    image = fog(map);
    EXPECT_EQ(std::vector<uint8_t>(image.size(), 255), image);
}

} // namespace
