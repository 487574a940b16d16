#include "game/ui/menu/c_ui_main_menu_views.h"

namespace
{

// Every view fills the interface.
constexpr float view_size = -1.0f;
constexpr uint32_t view_anchor = 4;

} // namespace

#define MAIN_MENU_VIEW_CONSTRUCTOR(name)                                                                        \
    name::name() : c_ui_element_composite_ext(0.0f, 0.0f, view_size, view_size, view_anchor, {}) {}

MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_default_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_new_game_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_load_game_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_multiplayer_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_multiplayer_joining_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_multiplayer_password_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_message_view)
MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_loading_screen)

#undef MAIN_MENU_VIEW_CONSTRUCTOR

void c_ui_main_menu_default_view::set_continue_enabled(mm_ui_context&, bool enabled)
{
    continue_enabled = enabled;
}

void c_ui_main_menu_new_game_view::set_preset(mm_ui_context&, uint32_t preset)
{
    mode = preset;
    mode_2_switch = false;
}

void c_ui_main_menu_load_game_view::rescan(mm_ui_context&)
{
    selected_save = mm_string();
}

void c_ui_main_menu_multiplayer_view::set_tab(mm_ui_context&, uint32_t tab)
{
    if (tab <= tab_internet)
        current_tab = tab;
}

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

void c_ui_main_menu_message_view::set_title(mm_ui_context&, const mm_string& text, mm_color8 colour)
{
    title = text;
    title_colour = colour;
}

void c_ui_main_menu_message_view::set_text(mm_ui_context&, const mm_string& text, mm_color8 colour)
{
    message = text;
    message_colour = colour;
}

void c_ui_main_menu_loading_screen::set_text(mm_ui_context&, const mm_string& value)
{
    text = value;
}
