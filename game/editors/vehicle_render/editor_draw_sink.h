#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/definitions/render/c_clip_plane.h"

#include <cstdint>

class c_render_draw_lists;
class c_resource_object_geometry;

// Where the vehicle's meshes go: the plain lists, or their clipped twins while the section
// plane cuts the vehicle open. The clipped records carry one colour and no depth offset.
struct editor_draw_sink
{
    c_render_draw_lists& lists;
    // The editor camera, which the transparent lists sort by.
    mm_vec3_f64 camera;
    bool clipped = false;
    c_clip_plane clip;

    struct opaque_look
    {
        uint32_t colors[3] = {0xffffffffu, 0xffffffffu, 0xffffffffu};
        uint8_t preview = 0;
        uint8_t force_color = 0;
        uint8_t polygon_offset = 0;
        uint8_t front_face = 0;
        uint8_t disable_color_replace = 0;
    };

    void opaque(const c_resource_object_geometry* mesh, uint32_t first, uint32_t count, const mm_mat4_f64& world,
                const mm_aabb_f64& box, float light_factor, const opaque_look& look);
    void glass(const c_resource_object_geometry* mesh, uint32_t first, uint32_t count, const mm_mat4_f64& world,
               const mm_aabb_f64& box, float light_factor, uint32_t color, uint8_t front_face);
    void additive(const c_resource_object_geometry* mesh, uint32_t first, uint32_t count, const mm_mat4_f64& world,
                  const mm_aabb_f64& box, float light_factor, uint32_t color, float intensity, uint8_t front_face,
                  uint8_t extra);
};
