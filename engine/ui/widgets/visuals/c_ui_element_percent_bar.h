#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_capsule;

// A pill-shaped bar whose fill covers `fraction` of its length from the left: the fill is
// a full-length pill drawn clipped, so its left end stays round and its right edge is cut
// straight. The owner writes `fraction` whenever the value changes.
class c_ui_element_percent_bar : public c_ui_element_composite_ext
{
public:
    c_ui_element_capsule* background = nullptr;
    c_ui_element_capsule* fill = nullptr;
    // Drawn over the bar, unclipped; not a child and not owned.
    c_ui_element_composite_ext* overlay = nullptr;
    mm_color8 background_color{};
    mm_color8 fill_color{};
    // 0 to 1.
    float fraction = 1.0f;

    c_ui_element_percent_bar(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                             mm_color8 back_color, mm_color8 front_color);

    void init(mm_ui_context& ctx) override;
    // Draws its parts itself: the background, the clipped fill, then the overlay.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Alpha 0 only hides the bar; the parts keep their alpha.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
};
