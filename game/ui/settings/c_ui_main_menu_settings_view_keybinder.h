#pragma once

#include "game/ui/settings/c_ui_main_menu_settings_view.h"

class c_ui_element_scroll_container;

// The controls tab's binding list: a scroll container holding the key table, which is
// narrower than the box by the scrollbar's room.
class c_ui_main_menu_settings_view::keybinder : public c_ui_element_composite_ext
{
public:
    c_ui_element_scroll_container* scroll = nullptr;
    key_table* table = nullptr;

    keybinder(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Stacks the table again after it was built or changed height.
    void lay_out(mm_ui_context& ctx);
};
