/*
 * Makes and releases the geometry of an effect batch, keeping both capacities at zero while there
 * is none, so either call may be repeated.
 */
#include "game/world/effects/effect_geometry_batch.h"

#include "game/world/effects/effect_geometry.h"

#include <cstring>

void effect_geometry_batch::create_resources(c_resource_manager_deferred& resources)
{
    if (!geometry.empty())
        return;
    // Zeroed vertices make every quad a point until real ones are written.
    effect_geometry_create<vertex_size>(resources, geometry, quad_capacity, [](mm_geometry_data<vertex_size>& data) {
        std::memset(data.vertices.data, 0, data.vertices.size);
    });
    vertex_capacity = quad_capacity * 4;
    index_capacity = quad_capacity * 6;
}

void effect_geometry_batch::release_resources(c_resource_manager_deferred& resources)
{
    if (!geometry.empty())
        resources.destroy_object(geometry);
    vertex_capacity = 0;
    index_capacity = 0;
    records.clear();
}
