#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"

#include <cstdint>

class c_resource_manager_deferred;

// Specks drifting in the water or air around the camera: a unit cube of motes repeated
// every `extent` metres, of which the camera always sees the cell around it.
class c_mote_field
{
public:
    static constexpr uint32_t mote_count = 512;

    struct mote
    {
        // In the unit cube.
        mm_vec3_f64 position;
        // Cube units per tick.
        mm_vec3 velocity;
    };

    mote motes[mote_count];
    c_resource_handle geometry;
    uint32_t quad_count = 0;
    mm_color8 colour;
    // Metres.
    float extent = 10.0f;
    float speed = 0.001f;

    // The geometry and motes scattered through the cube, each drifting at up to `speed`.
    void create(c_resource_manager_deferred& resources);
    void release_geometry(c_resource_manager_deferred& resources);
    // Once per tick: every mote drifts, wrapping round the cube.
    void update();
    // Once per frame: a 0.01 m billboard per mote around the camera at `camera`.
    void build_quads(c_resource_manager_deferred& resources, const mm_vec3_f64& camera, const mm_vec3& camera_up,
                     const mm_vec3& camera_right, mm_color8 tint);
    // The vertices (positions only); returns the quads written.
    uint32_t write_quads(mm_geometry_data<12>& data, const mm_vec3_f64& camera, const mm_vec3& camera_up,
                         const mm_vec3& camera_right) const;
};
