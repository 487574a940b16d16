/*
 * Finds the closest marker of one type in a single pass over the list, comparing squared distances
 * so no root is needed. The returned pointer still belongs to the list.
 */
#include "game/world/tiles/definition/tile_marker_lookup.h"

#include <cfloat>

c_scene_object_tile_marker* find_nearest_tile_marker(const mm_queue_owned<c_scene_object_tile_marker>& markers,
                                                     int32_t marker_type, const mm_vec3_f64& point)
{
    float best = FLT_MAX;
    c_scene_object_tile_marker* nearest = nullptr;
    for (c_scene_object_tile_marker* marker : markers)
    {
        if (marker->marker_type != marker_type)
            continue;
        // Subtracting in double keeps small offsets exact far from the origin, where a float near
        // 100000 has steps of about 0.008.
        const mm_vec3_f64 p = marker->get_position();
        const double dx = p.x - point.x;
        const double dy = p.y - point.y;
        const double dz = p.z - point.z;
        const float distance = float(dx * dx + dy * dy + dz * dz);
        // Strictly less, so a later marker at an equal distance does not replace the earlier one.
        if (distance < best)
        {
            best = distance;
            nearest = marker;
        }
    }
    return nearest;
}
