#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

constexpr int32_t island_distance_reach = 6;
constexpr uint8_t island_distance_shallow_limit = 76;
constexpr uint8_t island_distance_shallow = 32;

} // namespace

void c_world_tile_layout::fill_island_distance_map()
{
    std::memset(island_distance_map, 255, sizeof(island_distance_map));
}

uint8_t c_world_tile_layout::island_distance_at(int32_t x, int32_t z) const
{
    int32_t u = x + island_distance_size / 2;
    int32_t v = z + island_distance_size / 2;
    if (u < 0 || v < 0 || u >= island_distance_size || v >= island_distance_size)
        return 255;
    return island_distance_map[v * island_distance_size + u];
}

void c_world_tile_layout::stamp_island_distance(int32_t x, int32_t z)
{
    const int32_t half = island_distance_size / 2;
    const float cu = float(x + half);
    const float cv = float(z + half);
    for (int32_t u = x + half - island_distance_reach; u <= x + half + island_distance_reach; ++u)
    {
        for (int32_t v = z + half - island_distance_reach; v <= z + half + island_distance_reach; ++v)
        {
            if (u < 0 || v < 0 || u >= island_distance_size || v >= island_distance_size)
                continue;
            float du = float(u) + 0.5f - cu;
            float dv = float(v) + 0.5f - cv;
            float f = std::clamp(std::sqrt(du * du + dv * dv) / float(island_distance_reach), 0.0f, 1.0f);
            auto value = uint8_t(int32_t((f * 0.9f + 0.1f) * 255.0f));
            uint8_t& texel = island_distance_map[v * island_distance_size + u];
            texel = std::min(texel, value);
        }
    }
}

void c_world_tile_layout::rebuild_island_distance_map(c_resource_manager_deferred* resources)
{
    fill_island_distance_map();
    for (int32_t x = -127; x <= 127; ++x)
        for (int32_t z = -127; z <= 127; ++z)
        {
            const c_pseudo_data_tile* record = find_tile_at_cell(x, z);
            if (record != nullptr && record->is_island)
                stamp_island_distance(x, z);
        }
    // Shallow water: texels near an island whose whole neighbourhood is near one too.
    for (int32_t v = 1; v < island_distance_size - 1; ++v)
    {
        for (int32_t u = 1; u < island_distance_size - 1; ++u)
        {
            uint8_t& texel = island_distance_map[v * island_distance_size + u];
            if (texel >= island_distance_shallow_limit)
                continue;
            bool deep_near = false;
            for (int32_t j = -1; j <= 1 && !deep_near; ++j)
                for (int32_t i = -1; i <= 1; ++i)
                    if (island_distance_map[(v + j) * island_distance_size + u + i] > island_distance_shallow_limit)
                    {
                        deep_near = true;
                        break;
                    }
            if (!deep_near)
                texel = island_distance_shallow;
        }
    }
    recreate_island_distance_texture(resources);
}

void c_world_tile_layout::recreate_island_distance_texture(c_resource_manager_deferred* resources)
{
    if (resources == nullptr)
        return;
    mm_byte_buffer pixels;
    pixels.resize(sizeof(island_distance_map));
    std::memcpy(pixels.data, island_distance_map, sizeof(island_distance_map));
    // The sea is drawn with this texture: linear between texels, as the surface queries read
    // the map, and held at its edge beyond it. Filled again with every map, so the drawn waves
    // calm where the floating ones do. A later map replaces the texels of the same texture: a
    // new texture would leave the frames before its upload without a map (the open sea's full
    // waves drawn up to the beaches), and a frame already published would name the old one.
    if (island_distance_texture.empty())
        resources->create_object_texture_from_data(island_distance_size, island_distance_size, pixels,
                                                   island_distance_texture, 1, 1);
    else
        resources->update_object_texture(island_distance_texture, island_distance_size, island_distance_size,
                                         pixels);
}
