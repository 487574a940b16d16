#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

class c_ui_element_loading_icon;
class c_ui_element_text;

// The menu's wait screen: the spinning loading icon with a line of text under it, shown
// while something runs (an upload, a join). It starts hidden.
class c_ui_main_menu_loading_screen : public c_ui_element_view_container
{
public:
    // Children made by init.
    c_ui_element_loading_icon* icon = nullptr;
    c_ui_element_text* text_element = nullptr;
    mm_string text;

    c_ui_main_menu_loading_screen();

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Replaces the line, laid out again only when it changed.
    void set_text(mm_ui_context& ctx, const mm_string& value);
};
