#pragma once

#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"

#include <cstdint>

class c_ui_element_tab_button_group;
class mm_ui_context;

// Appends a tab labelled with the text whose click calls `on_press` with `user`.
void file_view_add_tab_button(mm_ui_context& ctx, c_ui_element_tab_button_group& group, uint32_t text_id,
                              c_ui_element_button_base::click_callback_function on_press, void* user);
// Marks the button at `position` as the selected tab and every other one as not.
void file_view_select_tab_button(c_ui_element_tab_button_group& group, uint32_t position);
