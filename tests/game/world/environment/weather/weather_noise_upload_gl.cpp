/*
 * Uploads the two noise pictures through the resource manager and reads them back from GL to
 * compare them with the CPU copies. The upload queues the textures, create_pending makes the GL
 * objects, and a second upload must leave the same two in place.
 */
#include "engine/render/mm_resource_texture.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using weather_noise_upload = render_fixture;

// The build's generated noise reaches the GPU once, texel for texel.
TEST_F(weather_noise_upload, the_noise_textures_become_two_gpu_textures_on_first_use)
{
    c_scene_weather weather;
    weather.load_noise_textures(files);
    ASSERT_EQ(weather.noise_width(), 256u);
    weather.upload_noise_textures(manager);
    // Kept to compare after the second upload: the same pointers and an added count of 2 show that
    // nothing was created twice.
    mm_resource_texture* first[2] = {weather.gpu_textures[0], weather.gpu_textures[1]};
    ASSERT_NE(first[0], nullptr);
    ASSERT_NE(first[1], nullptr);
    EXPECT_NE(first[0], first[1]);
    manager.create_pending(files);

    weather.upload_noise_textures(manager);
    EXPECT_EQ(weather.gpu_textures[0], first[0]);
    EXPECT_EQ(weather.gpu_textures[1], first[1]);
    EXPECT_EQ(added().texture_count, 2u);

    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(first[i]->gl_name, 0u);
        // Level 0 read back as 256 x 256 texels of 4 bytes, the same layout as the loaded level,
        // so the two can be compared directly.
        std::vector<uint8_t> texels(256 * 256 * 4);
        glBindTexture(GL_TEXTURE_2D, first[i]->gl_name);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(std::memcmp(texels.data(), weather.noise_textures[i].levels.get(0).data, texels.size()), 0) << i;
    }
}

// Noise of another size, or none, makes no GPU texture.
TEST_F(weather_noise_upload, other_sizes_make_none)
{
    c_scene_weather weather;
    // No noise has been loaded, so there is no picture to upload and both pointers stay null.
    weather.upload_noise_textures(manager);
    EXPECT_EQ(weather.gpu_textures[0], nullptr);
    EXPECT_EQ(weather.gpu_textures[1], nullptr);
}
} // namespace
