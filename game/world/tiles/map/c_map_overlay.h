#pragma once

#include "engine/render/c_resource_handle.h"

#include <cstdint>

// The map's mask texture (one byte a texel; 255 where nothing is masked).
class c_map_overlay
{
public:
    static constexpr uint32_t mask_size = 512;

    c_resource_handle mask_texture;
    uint32_t mask_width = 0;
    uint32_t mask_height = 0;
};
