/*
 * Handles the GPU side of a library tile: uploads a contour list as quads and gives the geometries
 * back when the entry dies. The upload creates an object only for an empty handle, so repeated
 * calls update the same one.
 */
#include "game/world/tiles/tile_library_entry.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"

tile_library_entry::~tile_library_entry()
{
    // Handles that were never filled are skipped; each filled one goes back through the manager it
    // names.
    for (c_resource_handle& handle : fill_geometry)
        if (!handle.empty() && handle.manager != nullptr)
            handle.manager->destroy_object(handle);
    for (c_resource_handle& handle : contour_geometry)
        if (!handle.empty() && handle.manager != nullptr)
            handle.manager->destroy_object(handle);
}

void tile_contour_upload(const c_tile_map_geometry_contour& contour, c_resource_manager_deferred& resources,
                         c_resource_handle& handle)
{
    // A list holds at most 32768 points: its quads stay within u16 indices.
    const uint32_t quads = contour.vertices.size() / 4;
    // Returns before a handle is made, so a list too short for one quad creates no geometry.
    if (quads == 0)
        return;
    if (handle.empty())
        resources.create_object_geometry(handle);
    // Sized in whole quads: 10 points give 2 quads, hence 8 vertices and 12 indices, and the last
    // 2 points are not read.
    mm_geometry_data<sizeof(tile_contour_vertex)> data(quads * 4, quads * 6);
    auto* vertices = reinterpret_cast<tile_contour_vertex*>(data.vertices.data);
    for (uint32_t i = 0; i < quads * 4; ++i)
    {
        const map_geometry_vertex& point = *contour.vertices.at(i);
        vertices[i] = tile_contour_vertex{point.pos.x, point.pos.y, point.pos.z, 0xFFFFFFFFu, point.uv.x, point.uv.y};
    }
    data.write_quad_indices(quads);
    resources.update_object_geometry(handle, data);
}
