/*
 * Turns a resolution kind into the side of one square target, creates it and sets all four
 * quadrant sizes to half that side; kind 3 gives 2048 and quadrants of 1024.
 */
#include "game/render/shadows/c_shadow_atlas.h"

uint32_t c_shadow_atlas::size_of_kind(uint32_t shadow_resolution)
{
    switch (shadow_resolution)
    {
    case 0:
    case 1:
        return 512;
    case 3:
        return 2048;
    case 4:
        return 4096;
    default:
        return 1024;
    }
}

void c_shadow_atlas::create(mm_resource_manager& manager, uint32_t shadow_resolution)
{
    const uint32_t size = size_of_kind(shadow_resolution);
    target = manager.create_target(size, size, 4, 2, "mm_resource_target");
    for (uint32_t& quadrant : quadrant_size)
        quadrant = size / 2;
}
