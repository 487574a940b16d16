/*
 * Resolves a layer number to one of four kinds of quadtree, returned through their common core
 * type.
 */
#include "game/session/map/c_map_render_data.h"

mm_aabb_quadtree_core& c_map_render_data::layer(uint32_t i)
{
    if (i == location_icon_layer)
        return location_icons;
    if (i == marker_icon_layer)
        return marker_icons;
    // Layers 1 to 11 become array indices 0 to 10.
    if (i >= first_geometry_layer && i < first_geometry_layer + geometry_layer_count)
        return geometry_layers[i - first_geometry_layer];
    return location_labels;
}
