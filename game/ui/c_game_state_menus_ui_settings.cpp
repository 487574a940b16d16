/*
 * Connects the pause menu to the settings view that the main menu also uses. Each call receives
 * the view as a general composite, finds its real type at run time and forwards to it, doing
 * nothing if it is some other view. Loading, applying and resetting are left to the settings view
 * itself. The exception is update_pause_menu_settings, which copies the general tab and the
 * field-of-view sliders into the application data as they stand, then lets the view update its
 * buttons.
 */
#include "game/ui/c_game_state_menus_ui.h"

#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "game/services/c_application_data.h"
#include "game/ui/menu/c_ui_main_menu_load_game_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_general_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"

#include <cmath>

namespace
{

// A checked cast, because pause menu views of several types are passed through the same interface.
// The null it gives for the others has to be tested before use.
c_ui_main_menu_settings_view* settings_view_of(c_ui_element_composite_ext& view)
{
    return dynamic_cast<c_ui_main_menu_settings_view*>(&view);
}

// Rounds to the nearest whole number, halves upwards: 74.4 becomes 74.9 and floors to 74, while
// 74.5 becomes 75. The plain cast alone would turn 74.9 into 74. The slider's range must not go
// below zero, since a negative result has no defined conversion to unsigned.
uint32_t slider_whole(const c_ui_element_named_slider& slider)
{
    return uint32_t(std::floor(slider.slider->get_value() + 0.5f));
}

} // namespace

c_ui_element_composite_ext* c_game_state_menus_ui::make_pause_menu_settings_view(
    mm_ui_context& ctx, c_ui_element_composite_ext& parent, int32_t apply, int32_t back, int32_t reset_confirm,
    int32_t reset, int32_t reset_cancel)
{
    // No benchmark and no language commands in game: languages change in the main menu.
    return parent.add_child(ctx, new c_ui_main_menu_settings_view(uint32_t(apply), uint32_t(back), 0,
                                                                  uint32_t(reset_confirm), uint32_t(reset),
                                                                  uint32_t(reset_cancel), 0, 0, 0, 0, 0, false));
}

void c_game_state_menus_ui::set_pause_menu_view_shown(mm_ui_context&, c_ui_element_composite_ext& view, bool shown)
{
    // The concrete types are tried first because they are switched through their own shown flag.
    // Calling set_visible on them instead would bypass that flag; it is kept for views that are
    // neither of the two.
    if (c_ui_main_menu_settings_view* settings = settings_view_of(view))
        settings->shown = shown;
    else if (auto* load = dynamic_cast<c_ui_main_menu_load_game_view*>(&view))
        // The load screen fades itself in and out.
        load->shown = shown;
    else
        view.set_visible(shown);
}

void c_game_state_menus_ui::reload_pause_menu_settings(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                                       c_application_data* data)
{
    c_ui_main_menu_settings_view* settings = settings_view_of(view);
    // Data may be null, unlike in the load, apply and reset calls, which take it by reference; the
    // view is then left as it is.
    if (settings != nullptr && data != nullptr)
        settings->set_shown(ctx, *data, true);
}

void c_game_state_menus_ui::set_pause_menu_settings_volumes(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                                            const float (&percent)[5])
{
    c_ui_main_menu_settings_view* settings = settings_view_of(view);
    // The audio tab is reached through a pointer that may be empty, so it is tested along with the
    // view.
    if (settings == nullptr || settings->audio == nullptr)
        return;
    c_ui_main_menu_settings_view::audio_tab& audio = *settings->audio;
    // This order is the meaning of the percent array: 0 master, 1 sounds, 2 environment, 3 music,
    // 4 voice. Both must change together.
    c_ui_element_named_slider* sliders[5] = {audio.master, audio.sounds, audio.environment, audio.music, audio.voice};
    // A missing slider is skipped without shifting the rest, so percent[3] still goes to music
    // when environment is absent.
    for (uint32_t i = 0; i < 5; ++i)
        if (sliders[i] != nullptr)
            settings_slider_show(ctx, *sliders[i], percent[i]);
}

void c_game_state_menus_ui::load_pause_menu_settings(mm_platform& platform, mm_ui_context& ctx,
                                                     c_ui_element_composite_ext& view, c_application_data& data,
                                                     const mm_platform_pad* pads)
{
    if (c_ui_main_menu_settings_view* settings = settings_view_of(view))
        settings->load_settings(platform, data, ctx, pads);
}

void c_game_state_menus_ui::apply_pause_menu_settings(mm_platform& platform, mm_ui_context& ctx,
                                                      c_ui_element_composite_ext& view, c_application_data& data)
{
    if (c_ui_main_menu_settings_view* settings = settings_view_of(view))
        settings->apply(platform, ctx, data);
}

void c_game_state_menus_ui::reset_pause_menu_settings(mm_platform& platform, mm_ui_context& ctx,
                                                      c_ui_element_composite_ext& view, c_application_data& data)
{
    if (c_ui_main_menu_settings_view* settings = settings_view_of(view))
        settings->reset_to_defaults(platform, ctx, data);
}

void c_game_state_menus_ui::ask_reset_pause_menu_settings(mm_ui_context& ctx, c_ui_element_composite_ext& view)
{
    if (c_ui_main_menu_settings_view* settings = settings_view_of(view))
        settings->ask_reset(ctx);
}

void c_game_state_menus_ui::close_pause_menu_settings_dialog(mm_ui_context&, c_ui_element_composite_ext& view)
{
    // Only the reset question is closed, the one ask_reset_pause_menu_settings brings up.
    if (c_ui_main_menu_settings_view* settings = settings_view_of(view))
        settings->close_dialog(settings->reset_dialog);
}

bool c_game_state_menus_ui::pause_menu_settings_dialog_open(c_ui_element_composite_ext& view)
{
    const c_ui_main_menu_settings_view* settings = settings_view_of(view);
    // A view of another type counts as having no dialog open, so callers need not check which view
    // is showing.
    return settings != nullptr && settings->dialog_open;
}

void c_game_state_menus_ui::update_pause_menu_key_rows(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                                       const mm_platform_pad* pads)
{
    // Pads is handed on unchecked, so whether it may be null is decided by update_axis_meters.
    if (c_ui_main_menu_settings_view* settings = settings_view_of(view))
        settings->update_axis_meters(ctx, pads);
}

void c_game_state_menus_ui::update_pause_menu_settings(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                                       c_application_data& data)
{
    c_ui_main_menu_settings_view* settings = settings_view_of(view);
    if (settings == nullptr)
        return;
    // The game shows HUD and field-of-view edits at once; they are saved only by Apply.
    c_ui_main_menu_settings_view::general_tab::store(settings->general->current(), data);
    // Unlike the audio tab, the general and graphics pages and the three sliders are used without
    // a null test, so the view must have them built before this is called.
    const c_ui_main_menu_settings_view::graphics_tab& graphics = *settings->graphics_page;
    c_persistent_data& p = data.persistent;
    // These overwrite the values in memory on each call, whether or not a slider moved. The
    // sliders are therefore the source of the three angles while this runs, and a change made
    // elsewhere in data is replaced by the next call.
    p.fov_first_person = slider_whole(*graphics.fov_first_person);
    p.fov_first_person_vehicle = slider_whole(*graphics.fov_first_person_vehicle);
    p.fov_third_person = slider_whole(*graphics.fov_third_person);
    // Kept last so that the buttons are worked out from data that already holds the values stored
    // above; run earlier, it would see those of the previous call.
    settings->update_buttons(ctx, data);
}
