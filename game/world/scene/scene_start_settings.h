#pragma once

#include <cstdint>

// What a world's resources are made with, from the custom game's choices.
struct scene_start_settings
{
    int32_t world_seed = 0;
    bool wildlife = true;
    float master_volume = 1.0f;
};
