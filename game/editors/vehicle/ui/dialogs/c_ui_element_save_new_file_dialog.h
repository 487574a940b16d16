#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;

// Asks for a file name: a title, a prompt, a one-line edit box and the cross and tick
// buttons. Each time it is shown the edit box takes the keyboard at the next update, so the
// player types at once. It never clears the box: a name typed earlier is there the next time.
// The owner reads the name through the edit box when the confirm command arrives.
class c_ui_element_save_new_file_dialog : public c_ui_element_view_container
{
public:
    // Children made by init.
    c_ui_element_editbox* name_editbox = nullptr;
    // "SAVE" unless the owner replaces it.
    c_ui_element_text* title_text = nullptr;
    c_ui_element_text* prompt_text = nullptr;
    c_ui_element_rectangle* divider_top = nullptr;
    c_ui_element_rectangle* divider_bottom = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    c_ui_element_point_button* confirm_button = nullptr;
    mm_string prompt;
    // Pushed by the tick and by Enter in the edit box.
    uint32_t confirm_command = 0;
    uint32_t cancel_command = 0;
    // The edit box takes the keyboard at the next update.
    bool focus_pending = false;

    c_ui_element_save_new_file_dialog(const mm_string& prompt_value, uint32_t confirm, uint32_t cancel);

    void init(mm_ui_context& ctx) override;
    // The container's update, then the pending focus goes to the edit box.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Showing asks for the focus; hiding drops a request not yet served.
    void set_shown(bool value, bool immediate) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};
