#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"

#include <cstdint>

class mm_camera;
class mm_platform_api;

// The component-definition editor's picture of a voxel's physics shape: a small figure of
// block surfaces at voxel (0, 0, 0), one of four (the cube, the wedge, the slope and the
// corner), drawn with debug lines or faces.
class shape_preview
{
public:
    static constexpr uint32_t figure_count = 4;
    static constexpr uint32_t mesh_count = 67;

    struct figure
    {
        uint32_t number = 0;
        mm_queue_owned<component_surface_definition> surfaces;
    };

    figure figures[figure_count];
    // The plain mesh of every surface shape kind at the identity placement.
    c_triangle_buffer meshes[mesh_count];

    // Builds the meshes and the four figures.
    void construct();
    // The figure for the physics shape number: 1, 4, 7 the slope; 2, 5, 8, 10, 11, 12 the
    // wedge; 3, 6, 9, 13, 14, 15 the corner; anything else the cube.
    const figure& figure_for_shape(int32_t physics_shape) const;
    void draw(mm_platform_api& platform, const mm_camera& camera, int32_t physics_shape, const mm_mat4_f64& transform,
              const mm_color8& colour, bool filled) const;
};

// A triangle shaded by how squarely it faces the camera, filled or as its three edges;
// nothing when it faces away (its winding runs clockwise seen from its front).
void shape_preview_draw_triangle(mm_platform_api& platform, const mm_camera& camera, const mm_vec3_f64& p0,
                                 const mm_vec3_f64& p1, const mm_vec3_f64& p2, const mm_color8& colour, bool filled);
