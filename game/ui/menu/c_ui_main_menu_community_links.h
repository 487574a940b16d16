#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_text_icon_button;

// The title screen's links to the support page, the community chat, the Workshop, the
// video tutorials and the shop, stacked in the top-right corner. Each pushes its command;
// the menu state opens the page. It fades with the title screen.
class c_ui_main_menu_community_links : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t link_count = 5;

    // Children made by init, top first.
    c_ui_element_text_icon_button* links[link_count] = {};
    bool shown = true;
    float alpha = 1.0f;

    c_ui_main_menu_community_links(float x_offset, float y_offset, float box_width, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // One fade step toward the shown flag, then the children.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The five buttons.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Nothing while hidden, as the title screen.
    mm_ui_element* hit_test(float x, float y) override;
};
