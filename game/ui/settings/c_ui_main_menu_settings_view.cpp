#include "game/ui/settings/c_ui_main_menu_settings_view.h"

#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"

namespace
{

constexpr float tab_width = 2.4f;
constexpr float tab_height = 1.4f;

} // namespace

c_ui_main_menu_settings_view::c_ui_main_menu_settings_view(float x_offset, float y_offset, float box_width,
                                                           float box_height, uint32_t anchor_kind,
                                                           mm_color8 background_color)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, background_color)
{
}

void c_ui_main_menu_settings_view::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    audio = add_child(ctx, new audio_tab(0.0f, 0.0f, tab_width, tab_height, 1));
    languages = add_child(ctx, new language_tab(0.0f, 0.0f, tab_width, tab_height, 1));
}

void c_ui_main_menu_settings_view::open_new_language_dialog()
{
    dialog_open = true;
    new_language_dialog_shown = true;
}

void c_ui_main_menu_settings_view::close_dialogs()
{
    dialog_open = false;
    new_language_dialog_shown = false;
}
