/*
 * Switches one set of child panels between the views of the pause menu and runs the fades that go
 * with them. init makes all children once; after that show_view decides which of them shows, moves
 * the keyboard capture to and from the chat input and resets what a view must not carry over.
 * update then moves the menu's alpha towards the state current_view asks for and counts down the
 * chat box. The volume methods translate between fractions and the percentages of the main panel's
 * sliders. Children may be null, before init or without the menus service, so each use checks for
 * that.
 */
#include "game/session/ui/c_ui_pause_menu_interface.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/session/ui/session_screen_style.h"

#include <algorithm>

namespace
{

constexpr uint32_t anchor_centre = 4;
constexpr float background_scale = 1000.0f;
constexpr float save_dialog_size = 0.8f;

c_ui_element_confirm_cancel_dialog_basic* make_basic_dialog(mm_ui_context& ctx, c_ui_element_composite_ext& menu,
                                                            uint32_t title, const mm_string& message, uint32_t confirm,
                                                            uint32_t cancel)
{
    // The dialog is made hidden, as show_view is what brings it up. Confirm and cancel are command
    // codes, so a caller decides what each button means by the codes it passes.
    auto* dialog = menu.add_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(
                                           localisation_get_text(title), message, true, true, confirm, cancel));
    dialog->set_shown(false, true);
    return dialog;
}

void show_dialog(c_ui_element_view_container* dialog, bool value)
{
    if (dialog != nullptr)
        dialog->set_shown(value, false);
}

// Leaves the button as if the pointer had never been on it.
void clear_button_input(mm_ui_context& ctx, c_ui_element_point_button& button)
{
    // The context's pointers are cleared only when they name this button, so another element keeps
    // its hover or capture.
    if (ctx.hovered == &button)
        ctx.hovered = nullptr;
    if (ctx.captured == &button)
        ctx.captured = nullptr;
    button.is_hovered = 0;
    button.is_pressed = 0;
    // The state has to be normal before the colours are updated from it, or the button would keep
    // its hovered or pressed look.
    button.state = c_ui_element_button_base::state_normal;
    button.update_state_colors(ctx);
}

} // namespace

c_ui_pause_menu_interface::c_ui_pause_menu_interface(float box_width, float box_height, const pause_menu_codes& table,
                                                     c_game_state_menus* menu_service)
    : c_ui_element_clip_container(0.0f, 0.0f, box_width, box_height, anchor_centre, mm_color8{}), codes(table),
      menus(menu_service)
{
}

void c_ui_pause_menu_interface::init(mm_ui_context& ctx)
{
    // Keeps the address of the context, which therefore has to outlive its use through this
    // pointer.
    ui = &ctx;
    // The backdrop is made 1000 times the menu's size in both directions; set_size has to apply
    // the same factor.
    background =
        add_child(ctx, new c_ui_element_background(0.0f, 0.0f, width * background_scale, height * background_scale,
                                                   anchor_centre, session_colour(session_panel_background), false));
    main_panel = add_child(ctx, new c_ui_pause_menu_main_panel(width, height, codes));
    save_dialog = add_child(ctx, new c_ui_element_save_game_dialog(
                                     0.0f, 0.0f, save_dialog_size, save_dialog_size, anchor_centre,
                                     codes.codes[pause_menu_code_save_confirm], codes.codes[pause_menu_code_back]));
    // Without the service load_view stays null, and so does settings_view below; show_view and the
    // volume methods then pass over them.
    if (menus != nullptr)
        load_view = menus->make_pause_menu_load_view(ctx, *this, codes.codes[pause_menu_code_load_selected],
                                                     codes.codes[pause_menu_code_delete_selected],
                                                     codes.codes[pause_menu_code_back]);
    // The second code is the one the main panel's load button also carries, not the back code the
    // quit dialog uses, so turning the deletion down asks for the load view again.
    delete_dialog = add_child(ctx, new c_ui_element_confirm_cancel_dialog(
                                       localisation_get_text(1203), localisation_get_text(1204),
                                       codes[pause_menu_code_delete_confirm], codes[pause_menu_code_load]));
    delete_dialog->set_preview(ctx, nullptr);
    delete_dialog->set_shown(false, true);
    if (menus != nullptr)
        settings_view = menus->make_pause_menu_settings_view(
            ctx, *this, codes.codes[pause_menu_code_settings_apply], codes.codes[pause_menu_code_back],
            codes.codes[pause_menu_code_settings_action_18], codes.codes[pause_menu_code_settings_action_19],
            codes.codes[pause_menu_code_settings_action_20]);
    quit_dialog = make_basic_dialog(ctx, *this, 1205, localisation_get_text(1206), codes[pause_menu_code_quit_confirm],
                                    codes[pause_menu_code_back]);
    mm_string unsaved = localisation_get_text(1208);
    unsaved.append(mm_string("\n\n"));
    unsaved.append(localisation_get_text(1209));
    // Both answers lead on to quitting: confirm carries the save-and-quit code, while cancel
    // carries the code the quit dialog uses for its confirmation. Neither button carries the back
    // code.
    unsaved_progress_dialog = make_basic_dialog(ctx, *this, 1207, unsaved, codes[pause_menu_code_save_and_quit],
                                                codes[pause_menu_code_quit_confirm]);
    unsaved_progress_dialog->set_confirm_button(ctx, localisation_get_text(1210), mm_string("save"));
    unsaved_progress_dialog->set_cancel_button(ctx, localisation_get_text(1211), mm_string("mainmenu"));
    return_to_editor_dialog =
        make_basic_dialog(ctx, *this, 1212, localisation_get_text(1213),
                          codes[pause_menu_code_return_to_editor_confirm], codes[pause_menu_code_back]);
    // Comes after the dialogs are made, since set_alpha reaches only those that exist by then.
    alpha = 0.0f;
    set_alpha(ctx, 0);
}

void c_ui_pause_menu_interface::set_size(mm_ui_context& ctx, float screen_width, float screen_height)
{
    // Stored even before init, which takes the sizes of the backdrop and the main panel from these
    // two fields.
    width = screen_width;
    height = screen_height;
    if (background != nullptr)
        background->set_size(ctx, screen_width * background_scale, screen_height * background_scale);
    if (main_panel != nullptr)
    {
        main_panel->width = screen_width;
        main_panel->height = screen_height;
    }
}

uint8_t c_ui_pause_menu_interface::chat_alpha(uint32_t countdown)
{
    // The cap at 60 keeps the product within a byte: 60 and more give 255, 30 gives 127 after
    // truncation and 0 gives 0. Without it a countdown of 300 would come to 1275.
    return uint8_t(float(std::min(countdown, chat_fade_steps)) * 4.25f);
}

void c_ui_pause_menu_interface::update(mm_platform& platform, mm_ui_context& ctx)
{
    // The children step first, so the alphas set below are the last ones written in this step.
    c_ui_element_clip_container::update(platform, ctx);
    alpha = session_panel_fade_step(alpha, current_view != pause_menu_view_closed);
    set_alpha(ctx, session_panel_alpha(alpha));
    // Typing holds the countdown full; a running countdown fades the box on its last
    // steps; a finished one leaves it opaque for the next time the application state
    // shows it.
    uint8_t chat = 255;
    if (current_view == pause_menu_view_chat)
        chat_countdown = chat_countdown_steps;
    else if (chat_countdown > 0)
    {
        // Counting down before taking the alpha makes a full countdown of 300 give 240 opaque
        // steps, from 299 to 60, and then 60 fading ones, from 59 with alpha 250 down to 0.
        --chat_countdown;
        chat = chat_alpha(chat_countdown);
    }
    if (main_panel != nullptr && main_panel->chat_box != nullptr)
        main_panel->chat_box->set_alpha(ctx, chat);
}

void c_ui_pause_menu_interface::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Only the four confirmation dialogs take the menu's alpha. The main panel runs a fade of its
    // own, and update sets the chat box's alpha separately.
    c_ui_element_view_container* dialogs[] = {delete_dialog, quit_dialog, unsaved_progress_dialog,
                                              return_to_editor_dialog};
    for (c_ui_element_view_container* dialog : dialogs)
        if (dialog != nullptr)
            dialog->set_alpha(ctx, value);
}

void c_ui_pause_menu_interface::show_view(mm_ui_context& ctx, c_application_data* data, int32_t view)
{
    // Kept before current_view is overwritten, because some steps below belong to entering or
    // leaving a view. Calling this again with the same view therefore neither reloads the settings
    // nor renews the delete preview.
    const int32_t previous = current_view;
    // The view, and the panels that are plain flags.
    current_view = view;
    // The main panel reads this flag in its own update, as the direction of its fade and the
    // resting place of its link column.
    if (main_panel != nullptr)
        main_panel->shown = view == pause_menu_view_main ? 1 : 0;
    if (save_dialog != nullptr)
        save_dialog->shown = view == pause_menu_view_save ? 1 : 0;
    if (menus != nullptr && load_view != nullptr)
        menus->set_pause_menu_view_shown(ctx, *load_view, view == pause_menu_view_load);

    // The settings are read again whenever the settings view opens.
    if (view == pause_menu_view_settings && previous != pause_menu_view_settings && menus != nullptr &&
        settings_view != nullptr)
        menus->reload_pause_menu_settings(ctx, *settings_view, data);
    settings_open = view == pause_menu_view_settings ? 1 : 0;

    // The chat input takes the keyboard in view 9 and gives it back emptied after.
    c_ui_element_editbox* input =
        main_panel != nullptr && main_panel->chat_box != nullptr ? main_panel->chat_box->input : nullptr;
    if (input != nullptr && input->content != nullptr)
    {
        auto* content = input->content;
        if (view == pause_menu_view_chat)
        {
            input->set_visible(true);
            // When the input holds the capture already, a repeated call leaves it alone and
            // on_capture is not run a second time.
            if (ctx.captured != content)
            {
                if (ctx.captured != nullptr)
                {
                    // The old holder is detached before it is told, so during on_capture_lost the
                    // context no longer names it. Commands it queues there go into a local queue
                    // that is dropped unread, so taking the keyboard away cannot trigger an
                    // action.
                    mm_ui_element* old = ctx.captured;
                    ctx.captured = nullptr;
                    old->is_pressed = 0;
                    mm_ui_command_queue discarded;
                    old->on_capture_lost(ctx, discarded);
                }
                ctx.captured = content;
                content->on_capture(ctx);
            }
        }
        else if (previous == pause_menu_view_chat)
        {
            // Focus is given up before the content is emptied. The caret and selection go to 0
            // along with the text, as positions from the old message would lie past the end of an
            // empty one.
            input->release_focus(ctx);
            content->editing = 0;
            content->set_text(ctx, mm_string());
            content->caret = 0;
            content->selection_length = 0;
        }
    }

    // The delete dialog shows the selected save of the load view.
    show_dialog(delete_dialog, view == pause_menu_view_delete_save);
    // The preview is fetched only on entering the view, so it stays the save that was selected
    // when the dialog opened. Without the load view the preview is null.
    if (view == pause_menu_view_delete_save && previous != pause_menu_view_delete_save && delete_dialog != nullptr)
        delete_dialog->set_preview(
            ctx, menus != nullptr && load_view != nullptr ? menus->get_pause_menu_selected_save(*load_view) : nullptr);

    // The confirmations and the settings view.
    show_dialog(quit_dialog, view == pause_menu_view_quit);
    show_dialog(unsaved_progress_dialog, view == pause_menu_view_unsaved_progress);
    show_dialog(return_to_editor_dialog, view == pause_menu_view_return_to_editor);
    if (menus != nullptr && settings_view != nullptr)
        menus->set_pause_menu_view_shown(ctx, *settings_view, view == pause_menu_view_settings);

    // A client leaves a server rather than quitting its own game.
    if (view == pause_menu_view_quit && quit_dialog != nullptr)
        quit_dialog->set_text(ctx, localisation_get_text(network_is_server() ? 1215 : 1214),
                              session_colour(session_panel_text));

    // The backdrop for the views of the menu proper; the tool buttons forget the pointer
    // when the menu goes.
    const bool backdrop = view >= pause_menu_view_main && view <= pause_menu_view_return_to_editor;
    // The range test above depends on the numeric order of the view values: a view that needs the
    // backdrop has to lie between the main view and the return-to-editor view.
    if (background != nullptr)
    {
        background->shown = backdrop ? 1 : 0;
        // A faded-out backdrop hides itself and gets no steps until it is visible again.
        if (backdrop)
            background->set_visible(true);
    }
    if (!backdrop && main_panel != nullptr)
        for (c_ui_element_point_button* button : main_panel->tool_buttons)
            if (button != nullptr)
                clear_button_input(ctx, *button);
}

void c_ui_pause_menu_interface::set_audio_volumes(mm_ui_context& ctx, float master, float sounds, float environment,
                                                  float music, float voice)
{
    // The order has to match the main panel's sliders and labels, and the output array in
    // get_audio_volumes, because only the index ties a volume to its slider.
    const float in[c_ui_pause_menu_main_panel::volume_count] = {master, sounds, environment, music, voice};
    float percent[c_ui_pause_menu_main_panel::volume_count] = {};
    for (uint32_t i = 0; i < c_ui_pause_menu_main_panel::volume_count; ++i)
    {
        c_ui_element_slider* slider = main_panel != nullptr ? main_panel->volume_sliders[i] : nullptr;
        // The settings view receives the same snapped percentage as the slider, so the two agree.
        // With the main panel's step of 1, a volume of 0.734 becomes 73.4 and then 73. Without a
        // slider the percentage is passed on unsnapped.
        percent[i] = slider != nullptr ? slider->snap_to_step(in[i] * 100.0f) : in[i] * 100.0f;
        if (slider != nullptr)
            slider->set_value(ctx, percent[i]);
    }
    if (menus != nullptr && settings_view != nullptr)
        menus->set_pause_menu_settings_volumes(ctx, *settings_view, percent);
}

bool c_ui_pause_menu_interface::get_audio_volumes(float& master, float& sounds, float& environment, float& music,
                                                  float& voice) const
{
    float* out[c_ui_pause_menu_main_panel::volume_count] = {&master, &sounds, &environment, &music, &voice};
    bool held = false;
    for (uint32_t i = 0; i < c_ui_pause_menu_main_panel::volume_count; ++i)
    {
        const c_ui_element_slider* slider = main_panel != nullptr ? main_panel->volume_sliders[i] : nullptr;
        // A volume without a slider is left as the caller set it, so the arguments should hold
        // usable values beforehand.
        if (slider == nullptr)
            continue;
        *out[i] = slider->get_value() / 100.0f;
        // The loop goes on after finding a held slider, because the remaining volumes still have
        // to be written.
        if (slider->handle != nullptr && slider->handle->is_pressed)
            held = true;
    }
    return held;
}
