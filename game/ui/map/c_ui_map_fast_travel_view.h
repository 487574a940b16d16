#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;

// The map's "travel to this location?" panel.
class c_ui_map_fast_travel_view : public c_ui_element_view_container
{
public:
    static constexpr uint32_t confirm_command = 14;
    static constexpr uint32_t cancel_command = 1;

    // Owned children, made by init.
    c_ui_element_text* title = nullptr;
    c_ui_element_text* question = nullptr;
    c_ui_element_point_button* confirm_button = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    c_ui_element_rectangle* separator_1 = nullptr;
    c_ui_element_rectangle* separator_2 = nullptr;

    c_ui_map_fast_travel_view(float x_offset, float y_offset, float box_width, float box_height,
                              uint32_t anchor_kind);

    // Builds the texts and buttons and hides the view at once.
    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};
