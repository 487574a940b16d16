#pragma once

#include "game/render/materials/c_material_screen_pass.h"

// One direction of the ambient occlusion's small blur.
class c_material_ssao_blur : public c_material_screen_pass
{
public:
    void init(mm_resource_manager& manager, bool horizontal)
    {
        create_screen_pass(manager, "ssao_blur");
        program->add_fragment_define(horizontal ? "BLUR_HORIZONTAL" : "BLUR_VERTICAL", "");
    }
};
