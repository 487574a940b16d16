#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class mm_file_system;
class mm_resource_manager;

// The drawn layers of one tile's map, read and made once per resource manager for every
// location image that shows the tile: an addon's hundreds of locations share a few tiles,
// and each tile's map is a megabyte to read and several to hold.
struct mission_location_map_layers
{
    static constexpr int layer_count = 8;

    mm_drawable_geometry<mm_vf_pos_clr> layers[layer_count];
    // What the layers are found by.
    mm_resource_manager* resources = nullptr;
    mm_string path;
    // The images holding the layers.
    uint32_t holders = 0;
};

// The layers of the map file at `path` (under "rom/"), layer i made from the map's layer
// `map_layers[i]`, with one holder more: those already made for the manager and path, else
// read and made now. A file that cannot be read gives layers with nothing to draw, shared
// as well, so that a hundred cards read it once.
mission_location_map_layers* mission_location_map_layers_hold(mm_file_system& files, mm_resource_manager& resources,
                                                              const mm_string& path,
                                                              const int (&map_layers)[mission_location_map_layers::layer_count]);
// One holder less; the last one releases the buffers and forgets the layers.
void mission_location_map_layers_let_go(mission_location_map_layers* layers);
