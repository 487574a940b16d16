#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_array.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info.h"

// The paint of a jointed block's secondary part, kept so the part can be made again in its
// colours.
class c_scene_object_construction_info_reconstruct_secondary_component : public c_scene_object_construction_info
{
public:
    mm_color8 color_base{255, 255, 255, 255};
    mm_color8 color_base_2{255, 255, 255, 255};
    mm_color8 color_base_3{255, 255, 255, 255};
    mm_array<mm_color8> surface_colors;
};
