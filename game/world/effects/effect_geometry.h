#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"

#include <cstdint>
#include <cstring>

// Vertex of a bubble or mote billboard: its position only.
using position_geometry_data = mm_geometry_data<12>;

// A dynamic geometry of `quads` quads with the shared quad index pattern; `prepare` may
// preset per-vertex values (uv) that the frames' rewrites keep. Does nothing on a handle
// that holds a geometry already.
template <uint32_t vertex_size, typename prepare_t>
void effect_geometry_create(c_resource_manager_deferred& resources, c_resource_handle& handle, uint32_t quads,
                            prepare_t prepare)
{
    if (!handle.empty())
        return;
    resources.create_object_geometry(handle);
    mm_geometry_data<vertex_size> data(quads * 4, quads * 6);
    prepare(data);
    data.write_quad_indices(quads);
    resources.update_object_geometry(handle, data);
}

// Writes one camera-facing square of half-diagonal `half` (corners ± half along R and U)
// at `centre` as quad `quad`, its vertices `vertex_size` apart with the position first.
template <uint32_t vertex_size>
void effect_write_billboard(mm_geometry_data<vertex_size>& data, uint32_t quad, const mm_vec3_f64& centre,
                            const mm_vec3& camera_up, const mm_vec3& camera_right, float half)
{
    const mm_vec3 corners[4] = {{-camera_right.x, -camera_right.y, -camera_right.z},
                                {camera_up.x, camera_up.y, camera_up.z},
                                {camera_right.x, camera_right.y, camera_right.z},
                                {-camera_up.x, -camera_up.y, -camera_up.z}};
    for (uint32_t j = 0; j < 4; ++j)
    {
        const uint64_t v = uint64_t(quad) * 4 + j;
        if (v >= data.vertex_count)
            return;
        const float position[3] = {float(centre.x + double(corners[j].x * half)),
                                   float(centre.y + double(corners[j].y * half)),
                                   float(centre.z + double(corners[j].z * half))};
        std::memcpy(data.vertices.data + v * vertex_size, position, sizeof(position));
    }
}
