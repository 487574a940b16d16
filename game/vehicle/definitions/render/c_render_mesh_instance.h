#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"

#include <cstdint>

class c_resource_object_geometry;

// One mesh of a draw list: what to draw, where at the last two logic ticks (relative to the
// draw lists' origin) and how. A new record draws nothing until the draw lists fill in the
// mesh, transforms and box; it starts visible, unlit by any factor and with no colour
// overrides.
struct c_render_mesh_instance
{
    // The submitted mesh; its geometry is what the passes draw.
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    // 0 draws the whole geometry.
    uint32_t index_count = 0;
    // At the latest and at the previous logic tick; drawn at their blend.
    mm_mat4 transform;
    mm_mat4 previous_transform;
    mm_aabb_f64 bounds{};
    // Written by frustum culling each frame.
    uint8_t visible = 1;
    float light_factor = 1.0f;
    // Packed RGBA; all bits set means no override.
    uint32_t override_colors[3] = {0xffffffffu, 0xffffffffu, 0xffffffffu};
    uint8_t preview = 0;
    uint8_t force_color = 0;
    uint8_t disable_color_replace = 0;
    // The transparent lists sort by it (squared distance to the camera point); other
    // lists use it as a parameter.
    float sort_key = 0.0f;
    // Drawn with front faces culled instead of back faces.
    uint8_t front_face = 0;
    // Drawn with a depth offset of (-1, -1).
    uint8_t polygon_offset = 0;
    float intensity = 1.0f;
    // Drawn a second time as black lines.
    uint8_t wireframe = 0;
};
