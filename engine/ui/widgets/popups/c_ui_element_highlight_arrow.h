#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_rotation_image;

// The tutorial arrow that points at a widget from one of its sides: four copies of the
// "highlight_arrow" sprite, three of which keep gliding one arrow length towards the target
// while fading in, a third of a period apart. It draws with clipping off, so containers
// never cut it. Hidden until placed.
class c_ui_element_highlight_arrow : public c_ui_element_composite_ext
{
public:
    static constexpr float size = 0.21f;
    // Update steps of one glide.
    static constexpr uint32_t glide_period = 120;

    // Owned children.
    c_ui_element_rotation_image* arrows[4] = {};
    // Glide positions; the fourth copy never moves and stays opaque.
    uint32_t phases[4] = {0, 40, 80, 120};
    uint32_t period = glide_period;
    // 0: the arrow lies below the point and points up at it; 1 above, pointing down; 2 to
    // its right, pointing left; 3 to its left, pointing right.
    uint32_t side = 0;

    // Top-left anchored.
    c_ui_element_highlight_arrow(float x_offset, float y_offset);

    // Makes the four copies and hides the arrow.
    void init(mm_ui_context& ctx) override;
    // The children's update, then one glide step.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;

    // Puts the arrow against the point (in the parent's coordinates from its top-left
    // corner), turned to point at it, and shows it. A side above 3 keeps the place.
    void place(float point_x, float point_y, uint32_t arrow_side);
};
