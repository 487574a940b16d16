#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;

// The pause menu's question for the name of a save: a name field and Cancel and Confirm
// buttons that push their codes for the application state, which reads and filters the
// name. The Confirm code is written by the application state before it opens the dialog
// (a plain save, or save and quit); the button follows it at the next update step.
class c_ui_element_save_game_dialog : public c_ui_element_composite_ext
{
public:
    int32_t confirm_code = 3;
    int32_t cancel_code = 10;
    uint8_t shown = 0;
    float alpha = 0.0f;
    c_ui_element_text* title = nullptr;
    c_ui_element_rectangle* rule_top = nullptr;
    c_ui_element_text* name_label = nullptr;
    c_ui_element_editbox* name_field = nullptr;
    c_ui_element_rectangle* rule_bottom = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    c_ui_element_point_button* confirm_button = nullptr;

    c_ui_element_save_game_dialog(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, int32_t confirm, int32_t cancel);

    void init(mm_ui_context& ctx) override;
    // The children's step, then the fade towards shown or hidden.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Every part takes the alpha; alpha 0 hides the buttons and the field.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
