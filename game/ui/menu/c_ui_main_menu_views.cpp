#include "game/ui/menu/c_ui_main_menu_views.h"

namespace
{

// Every view fills the interface.
constexpr float view_size = -1.0f;
constexpr uint32_t view_anchor = 4;

} // namespace

#define MAIN_MENU_VIEW_CONSTRUCTOR(name)                                                                        \
    name::name() : c_ui_element_composite_ext(0.0f, 0.0f, view_size, view_size, view_anchor, {}) {}

MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_multiplayer_joining_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_multiplayer_password_view)

#undef MAIN_MENU_VIEW_CONSTRUCTOR

void c_ui_main_menu_multiplayer_joining_view::set_status(mm_ui_context&, const mm_string& text, mm_color8 colour)
{
    status_text = text;
    status_colour = colour;
}

void c_ui_main_menu_multiplayer_joining_view::show_back_button(mm_ui_context&, bool shown)
{
    back_shown = shown;
    if (back_button != nullptr)
        back_button->set_visible(shown);
}

void c_ui_main_menu_multiplayer_password_view::set_message(mm_ui_context&, const mm_string& text, mm_color8 colour)
{
    message = text;
    message_colour = colour;
}
