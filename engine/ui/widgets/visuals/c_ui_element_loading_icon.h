#pragma once

#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"

// The spinning "loading" sprite shown while something is loaded. It turns only while it is
// updated, so a hidden icon keeps its angle.
class c_ui_element_loading_icon : public c_ui_element_rotation_image
{
public:
    // Radians per update step, clockwise: about 1.5 turns a second at the 16 ms step.
    static constexpr float turn_per_step = 0.15f;

    c_ui_element_loading_icon(float x_offset, float y_offset, float size, uint32_t anchor_kind);

    void update(mm_platform& platform, mm_ui_context& ctx) override;
};
