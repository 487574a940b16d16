#pragma once

#include "game/render/materials/c_material_screen_pass.h"

// The bloom's bright pass: keeps what is brighter than white.
class c_material_brightness_filter : public c_material_screen_pass
{
public:
    void init(mm_resource_manager& manager) { create_screen_pass(manager, "bloom_filter"); }
};
