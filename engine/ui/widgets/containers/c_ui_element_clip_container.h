#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

// A container whose children are cut at its box when drawn and hit; their overlay is not
// cut. The base of panels whose content must be clipped.
class c_ui_element_clip_container : public c_ui_element_composite_ext
{
public:
    using c_ui_element_composite_ext::c_ui_element_composite_ext;

    // Draws the children clipped to the box.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Null outside the box (its edges count as inside), else the children's answer.
    mm_ui_element* hit_test(float x, float y) override;
};
