#pragma once

#include "tools/ui_textures_shapes.h"

#include <vector>

// The microcontroller editor's pictograms for ui_textures_writer's atlases, in cell units
// (0 to 1, y up).

// The design view's mode: the block's footprint as a square outline in even dashes.
ui_textures_shapes::shape ui_textures_microcontroller_zone();

// The schematic's axis sign: two arrows at a right angle from the lower-left corner.
ui_textures_shapes::shape ui_textures_microcontroller_axes();

// One pictogram of the logic atlas per node type key (types that share a key share it).
struct ui_textures_microcontroller_node_icon
{
    const char* name;
    ui_textures_shapes::shape (*draw)();
};
const std::vector<ui_textures_microcontroller_node_icon>& ui_textures_microcontroller_node_icons();
