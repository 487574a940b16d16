#include "game/world/environment/ocean/c_scene_ocean.h"

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <cstring>

// The programs that draw the sea read the same map the surface queries read: linear between
// texels, as sample_sea_map is, and held at its edge beyond it.
void c_scene_ocean::create_sea_map_texture(c_resource_manager_deferred& resources)
{
    if (sea_map == nullptr)
        return;
    constexpr uint16_t side = 256;
    mm_byte_buffer pixels;
    pixels.resize(uint32_t(side) * side);
    std::memcpy(pixels.data, sea_map, pixels.size);
    resources.create_object_texture_from_data(side, side, pixels, sea_map_texture, 1, 1);
}
