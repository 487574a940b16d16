/*
 * Loads the data folder's noise and samples it over one full period, to check that the weather it
 * gives is varied but plausible. The limits are shares of the sampled points, so they describe the
 * generated pictures as much as the sampling code.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include <gtest/gtest.h>

namespace
{
// The generated noise files of the build's data folder, sampled as a new world starts them.
TEST(weather_noise_files, the_generated_noise_gives_patchy_rain_rare_fog_banks_and_calm_to_gale)
{
    mm_file_system files;
    c_scene_weather weather;
    weather.load_noise_textures(files);
    ASSERT_EQ(weather.noise_width(), 256u);

    // 64 steps of 2000 m cover 128 km, the distance after which the noise repeats, so no place is
    // counted twice.
    const uint32_t side = 64;
    uint32_t rainy = 0;
    uint32_t foggy = 0;
    uint32_t calm = 0;
    uint32_t gale = 0;
    float warmest = 0.0f;
    float coldest = 1.0f;
    for (uint32_t i = 0; i < side; ++i)
        for (uint32_t k = 0; k < side; ++k)
        {
            c_weather_sample sample;
            weather.sample_noise_field(sample, float(i) * 2000.0f, float(k) * 2000.0f, 0.5f, 0.5f, 0.0f);
            rainy += sample.rain > 0.0f ? 1 : 0;
            foggy += sample.fog >= 0.5f ? 1 : 0;
            calm += sample.wind_factor < 0.2f ? 1 : 0;
            gale += sample.wind_factor > 0.8f ? 1 : 0;
            // Warmth is compared along the row at z = 0 alone; other rows would mix in the
            // north-south change.
            if (k == 0)
            {
                warmest = std::max(warmest, sample.warmth);
                coldest = std::min(coldest, sample.warmth);
            }
        }
    const float points = float(side * side);
    // Of 4096 points, 410 to 1638 must have rain. Fog must stay under 15 %, at most 614 points,
    // yet occur at least once.
    EXPECT_GE(float(rainy) / points, 0.10f);
    EXPECT_LE(float(rainy) / points, 0.40f);
    EXPECT_LT(float(foggy) / points, 0.15f);
    EXPECT_GT(foggy, 0u);
    EXPECT_GT(calm, 0u);
    EXPECT_GT(gale, 0u);
    // Along one parallel the warmth varies, around its north-south level.
    EXPECT_GT(warmest - coldest, 0.1f);
}
} // namespace
