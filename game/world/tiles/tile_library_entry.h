#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

// One tile of the library: its file name (the key every lookup uses), its definition as
// read from the file (a template, never placed itself) and the map's GPU geometry of its
// filled layers and contour lines (empty handles for nothing to draw).
struct tile_library_entry
{
    mm_string file_name;
    c_scene_tile_definition definition;
    c_resource_handle fill_geometry[c_tile_map_geometry::layer_count];
    c_resource_handle contour_geometry[c_tile_map_geometry::contour_count];

    tile_library_entry() = default;
    // Gives the geometries back to the deferred manager that made them (which must outlive
    // the library).
    ~tile_library_entry();
    tile_library_entry(const tile_library_entry&) = delete;
    tile_library_entry& operator=(const tile_library_entry&) = delete;
};

// The contour lines' vertex: position, white, texture coordinate (24 bytes).
using tile_contour_vertex = mm_vf_pos_uv_clr;

// Queues one contour list as quads of four points each (indices a+1, a, a+3, a+3, a+2,
// a+1), made first when the handle is empty; points after the last whole quad are left
// out. Fewer than four points change nothing.
void tile_contour_upload(const c_tile_map_geometry_contour& contour, c_resource_manager_deferred& resources,
                         c_resource_handle& handle);
