#pragma once

#include "engine/foundation/mm_mat3.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One key of the day's colours: the time of day (0 to 1), the sky's two colours, the light
// colour and the two water colours.
struct sky_colour_key
{
    float time = 0.0f;
    mm_vec3 sky_a{0.0f, 0.0f, 0.0f};
    mm_vec3 sky_b{0.0f, 0.0f, 0.0f};
    mm_vec3 light{0.0f, 0.0f, 0.0f};
    mm_vec3 water_a{0.0f, 0.0f, 0.0f};
    mm_vec3 water_b{0.0f, 0.0f, 0.0f};
};

// The weather at the camera turned into what the world draws and plays with.
class c_scene_weather_blend
{
public:
    c_scene_weather_blend();

    mm_queue<sky_colour_key> sky_keys;
    mm_mat3 sun_rotation;
    float light_strength = 1.0f;
    mm_vec3 light_colour{0.0f, 0.0f, 0.0f};
    float fog_density = 0.0f;
    float volcano_haze = 0.0f;
    float source_haze = 0.0f;
    float wind_strength = 0.0f;
    mm_vec3 wind{0.0f, 0.0f, 0.0f};
    uint32_t sky_progress_limit = 0;
    uint32_t sky_progress = 0;
    float underwater_tint = 0.0f;
    uint8_t underwater = 0;
    // The deep sea's colour in linear light until the day's keys take over.
    mm_vec3 water_colour;
    mm_vec3_f64 listener_position;
    float light_divisor = 3.0f;
    uint32_t lightning_countdown = 0;
    // The blend's own draws (state × 214013 + 2531011, bits 16 to 30).
    uint32_t random_state = 0;
    // The world seed of the custom game, taken when the world's resources load.
    uint32_t world_seed = 0;
};
