#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

class c_ui_element_loading_icon;
class c_ui_element_text;

// The wait screen of the menu and the editors: a centred line of text with the spinning
// loading icon just right of it, shown while something runs (an upload, a join). It starts
// hidden; it first shows `text` as set before init (the editors put their "Loading..." there).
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
    // Replaces the line, laid out again only when it changed; the icon follows its end.
    void set_text(mm_ui_context& ctx, const mm_string& value);

private:
    // The icon's x beside the laid-out line.
    float icon_x() const;
};
