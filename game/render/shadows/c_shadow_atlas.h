#pragma once

#include "engine/render/mm_resource_manager.h"

#include <cstdint>

// One square target that holds the four shadow cascades, one per quadrant.
class c_shadow_atlas
{
public:
    mm_resource_target* target = nullptr;
    uint32_t quadrant_size[4] = {0, 0, 0, 0};

    // The atlas's side for a shadow-resolution kind: 512 for kinds 0 and 1, 2048 for 3, 4096
    // for 4, 1024 for every other kind.
    static uint32_t size_of_kind(uint32_t shadow_resolution);

    // A new target (RGBA8 with a comparing depth texture) and the quadrants at half its side.
    void create(mm_resource_manager& manager, uint32_t shadow_resolution);
};
