/*
 * Lays out a line of text with a loading icon placed from the line's measured width. `set_text`
 * may be called before `init`, when it just stores the string; afterwards it also refreshes the
 * line and moves the icon.
 */
#include "engine/ui/widgets/popups/c_ui_main_menu_loading_screen.h"

#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

constexpr float icon_size = 0.075f;
constexpr float icon_gap = 0.07f;
constexpr float text_width = 0.8f;
constexpr float text_height = 0.14f;
constexpr mm_color8 light_text{0xe6, 0xe6, 0xe6, 0xff};

} // namespace

c_ui_main_menu_loading_screen::c_ui_main_menu_loading_screen()
{
    width = 2.4f;
    height = 1.8f;
    hidden_offset = {0.0f, -0.1f};
}

void c_ui_main_menu_loading_screen::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    text_element = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, text_width, text_height, 4, text, 4, light_text,
                                                        0.0005f, 0.8f, false));
    // Made after the text, because `icon_x` reads the text element's layout.
    icon = add_child(ctx, new c_ui_element_loading_icon(icon_x(), 0.0f, icon_size, 4));
}

void c_ui_main_menu_loading_screen::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    icon->set_alpha(ctx, value);
    text_element->set_alpha(ctx, value);
}

void c_ui_main_menu_loading_screen::set_text(mm_ui_context& ctx, const mm_string& value)
{
    if (text == value)
        return;
    text = value;
    if (text_element == nullptr)
        return;
    text_element->text = value;
    text_element->refresh_text(ctx);
    // Comes after the refresh, so that the icon is placed by the new line's width.
    icon->x = icon_x();
}

float c_ui_main_menu_loading_screen::icon_x() const
{
    return text_element->layout.measured_width * 0.5f + icon_gap;
}
