#pragma once

#include <cstdint>

// A monitor's video mode in pixels and hertz; all 0 when there is no monitor to ask.
struct mm_video_mode
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refresh_rate = 0;
};
