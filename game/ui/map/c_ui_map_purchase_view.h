#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;
class c_ui_element_text_icon;

// The map's "buy this property?" panel: the bank balance, the price and what would be left.
// A purchase that would leave the balance negative is refused: Confirm is hidden, takes no
// press, and Cancel moves to the middle.
class c_ui_map_purchase_view : public c_ui_element_view_container
{
public:
    static constexpr uint32_t confirm_command = 16;
    static constexpr uint32_t cancel_command = 17;

    // Owned children, made by init.
    c_ui_element_point_button* confirm_button = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    c_ui_element_text* title = nullptr;
    c_ui_element_rectangle* separator_1 = nullptr;
    c_ui_element_rectangle* separator_2 = nullptr;
    c_ui_element_rectangle* separator_3 = nullptr;
    c_ui_element_rectangle* separator_4 = nullptr;
    c_ui_element_text* cost_label = nullptr;
    c_ui_element_text* bank_label = nullptr;
    c_ui_element_text* total_label = nullptr;
    c_ui_element_text* question = nullptr;
    c_ui_element_text_icon* cost_value = nullptr;
    c_ui_element_text_icon* bank_value = nullptr;
    c_ui_element_text_icon* total_value = nullptr;
    uint8_t can_purchase = 0;

    c_ui_map_purchase_view(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    // Builds the rows and buttons and hides the view at once.
    void init(mm_ui_context& ctx) override;
    // Every part, but Confirm only while the purchase is possible.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Fills the rows for an offer; texts and colours change only where they differ.
    void set_values(mm_ui_context& ctx, int32_t cost, int32_t bank);
};
