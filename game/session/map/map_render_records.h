#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// One of a tile's map-geometry layers placed on the map: the tile's transform, the layer's
// geometry (owned by the tile definition) and its extent on the ground.
struct map_geometry_layer_record
{
    mm_mat4 transform;
    // The layer's map geometry, of the definition's own vertex layout.
    const void* geometry = nullptr;
    mm_vec2 min{0.0f, 0.0f};
    mm_vec2 max{0.0f, 0.0f};
};

// An icon on the map: where it stands, what placed it, and its sprite with the sprite's
// values, which the applier fills.
struct map_icon_record
{
    mm_mat4 transform;
    const void* source = nullptr;
    uint32_t sprite = 0;
    uint32_t values[3] = {0, 0, 0};
};
