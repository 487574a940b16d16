/*
 * Adds a volcano marker named after the list's size before insertion, so the first is "volcano0",
 * while the numeric id is raised before use.
 */
#include "game/world/tiles/c_scene_tile_definition.h"

#include <cstdio>

c_scene_object_volcano_marker* c_scene_tile_definition::add_volcano_marker(const mm_mat4_f64& placement)
{
    ++last_numeric_id;
    char id[32];
    std::snprintf(id, sizeof(id), "volcano%u", volcano_markers.size());
    return scene_object_create_volcano_marker(volcano_markers, placement, last_numeric_id, mm_string(id),
                                              volcano_marker_fields{});
}
