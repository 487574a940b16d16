/*
 * Compares the vertex with the three paint keys in order; the first near one selects the record
 * colour at the same index.
 */
#include "game/editors/vehicle/export/ply_vertex_color.h"

#include "game/editors/vehicle/paint/paint_zones.h"

mm_color8 ply_vertex_color(const uint32_t (&record_colors)[3], mm_color8 vertex)
{
    const mm_color8 keys[3] = {paint_key_first, paint_key_second, paint_key_third};
    for (uint32_t k = 0; k < 3; ++k)
        if (paint_color_near_key(vertex, keys[k]))
            return math_color8_from_u32(record_colors[k]);
    return vertex;
}
