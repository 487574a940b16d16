/*
 * Runs the interface's share of a frame and keeps the pause menu in step with the game. The root
 * is sized and updated, its commands are handled, and the seed label, views, volumes and buttons
 * are then refreshed from the state those commands left. Values that the logic thread writes are
 * read under its lock or from the copied settings. Volumes flow from the menu into the stored
 * settings, the logic and the interface's sound, and apply_stored_volumes carries the stored ones
 * back to the menu.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_network_debug.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/world/scene/c_scene.h"

#include <cstdio>
#include <mutex>

namespace
{
// The main panel's tool buttons enabled here.
constexpr uint32_t save_button = 1;
constexpr uint32_t load_button = 2;
constexpr uint32_t quit_button = 7;
// "SET ROGUE MODE SAVE".
constexpr uint32_t rogue_save_title_text = 8;
// "World Seed".
constexpr uint32_t world_seed_text = 905;

// Calls set_enabled only when the state differs, so it can run every frame at little cost. A
// missing panel or button is skipped, but the index must be a valid slot of tool_buttons.
void set_button_enabled(mm_ui_context& ctx, c_ui_pause_menu_main_panel* panel, uint32_t index, bool enabled)
{
    if (panel == nullptr || panel->tool_buttons[index] == nullptr)
        return;
    if ((panel->tool_buttons[index]->enabled != 0) != enabled)
        panel->tool_buttons[index]->set_enabled(ctx, enabled);
}
}

void c_application_state_game::update_ui(mm_platform& platform, c_application_data& data)
{
    c_ui_pause_menu_main_panel* panel = pause_menu != nullptr ? pause_menu->main_panel : nullptr;
    // A panel is found only through a pause menu, so pause_menu needs no test of its own here.
    // Outside the chat view the box stays visible until the countdown reaches zero.
    if (panel != nullptr && panel->chat_box != nullptr)
        panel->chat_box->set_visible(pause_screen() == pause_menu_view_chat || pause_menu->chat_countdown > 0);
    if (network_debug != nullptr)
        network_debug->set_visible(network_session_is_open() && simulation != nullptr &&
                                   simulation->show_network_ui != 0);

    if (pause_menu != nullptr)
    {
        const float s = platform.ui_scale;
        // For a positive scale neither value falls below 2, and the first divided by the second
        // gives the scale: 1.5 gives 3 and 2, while 0.5 gives 2 and 4.
        pause_menu->scale_values[0] = s > 1.0f ? 2.0f * s : 2.0f;
        pause_menu->scale_values[1] = s > 1.0f ? 2.0f : 2.0f / s;
        // The menu was made on the loading worker, before the root knew the window: it
        // takes the root's size here, at the first frame and after every resize.
        ui.fit_to_screen(platform.aspect);
        // Compared after fit_to_screen, which settles the root's size; set_size runs only when one
        // of the two differs.
        if (pause_menu->width != ui.width || pause_menu->height != ui.height)
            pause_menu->set_size(ui.ctx, ui.width, ui.height);
    }

    ui.update(platform);
    handle_ui_commands(platform, data, ui.commands);

    if (panel != nullptr && panel->world_seed_label != nullptr)
    {
        uint32_t seed = 0;
        {
            // A client learns the host's seed on the logic thread.
            mm_ticket_lock_guard guard(&thread.logic_lock);
            seed = uint32_t(scene->start_settings.world_seed);
        }
        // The largest seed, 4294967295, takes ten digits and a closing zero, so it fits.
        // Formatting happens after the lock is released.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%u", seed);
        const mm_string text =
            localisation_get_text(world_seed_text).concat_c_string(": ").concat_c_string(digits);
        // Laid out again only when it changed.
        if (!(panel->world_seed_label->text == text))
        {
            panel->world_seed_label->text = text;
            panel->world_seed_label->refresh_text(ui.ctx);
        }
    }

    const bool rogue_mode = shown_settings.difficulty_settings.rogue_mode;
    const auto current_save_name = [&]() {
        mm_ticket_lock_guard guard(&thread.logic_lock);
        return scene->career.rogue_mode_save;
    };
    const bool authority = network_is_server();
    // The order of the tests matters: the name, and with it the lock, is reached only on a server
    // in rogue mode. Clients are never asked for a name.
    const bool needs_rogue_save = authority && rogue_mode && current_save_name().empty();
    // While the name is missing, each frame that finds another view puts the save view back. This
    // ends once command 3 has stored a name in the career.
    if (needs_rogue_save && is_simulation_current() && pause_menu != nullptr &&
        pause_screen() != pause_menu_view_save)
    {
        // A rogue-mode game lives in one save: the player names it before playing on.
        c_ui_element_save_game_dialog* dialog = pause_menu->save_dialog;
        if (dialog != nullptr)
            dialog->confirm_code = 3;
        show_pause_screen(data, pause_menu_view_save);
        if (dialog != nullptr)
        {
            // Cancelling would only lead back to this dialog, so the button is disabled.
            if (dialog->cancel_button != nullptr && dialog->cancel_button->enabled != 0)
                dialog->cancel_button->set_enabled(ui.ctx, false);
            const mm_string title = localisation_get_text(rogue_save_title_text);
            if (dialog->title != nullptr && !(dialog->title->text == title))
            {
                dialog->title->text = title;
                dialog->title->refresh_text(ui.ctx);
            }
        }
    }

    // Read after the block above, which may just have switched to the save view.
    const int32_t screen = pause_screen();
    // The rules a client learns late, and photo mode, change what the menu offers.
    if (screen == pause_menu_view_main)
        refresh_pause_menu_buttons();
    // Without a pause menu pause_screen gives 0, which is neither of these views, so pause_menu
    // can be used inside without a test.
    if (screen == pause_menu_view_main || screen == pause_menu_view_settings)
    {
        float volumes[5] = {};
        if (pause_menu->get_audio_volumes(volumes[0], volumes[1], volumes[2], volumes[3], volumes[4]))
        {
            c_persistent_data& persistent = data.persistent;
            persistent.volume_master = volumes[0];
            persistent.volume_sounds = volumes[1];
            persistent.volume_environment = volumes[2];
            persistent.volume_music = volumes[3];
            persistent.volume_voice = volumes[4];
            game_to_logic.push_set_audio_volumes(volumes[0], volumes[1], volumes[2], volumes[3], volumes[4]);
            // The interface plays at the product of master and sounds, so 0.5 and 0.8 give 0.4.
            // The vehicle editor is handed the sounds volume alone.
            ui.set_sound_volume(volumes[0] * volumes[1]);
            if (vehicle_editor != nullptr)
                vehicle_editor->ui_sound_volume = volumes[1];
            pause_menu->set_audio_volumes(ui.ctx, volumes[0], volumes[1], volumes[2], volumes[3], volumes[4]);
        }
        // The settings page's general values and fields of view show at once; its buttons.
        if (screen == pause_menu_view_settings && pause_menu->menus != nullptr && pause_menu->settings_view != nullptr)
            pause_menu->menus->update_pause_menu_settings(ui.ctx, *pause_menu->settings_view, data);
    }

    // The rogue-mode end screen shows once a rogue-mode run has ended; showing it reads the
    // game's totals and the clock, which the logic thread writes.
    if (rogue_end_screen != nullptr && game_states.services.hud != nullptr)
    {
        const bool run_over = rogue_end_screen_shown();
        // Hiding reads nothing: the lock is taken only once the run is over.
        std::unique_lock<mm_ticket_lock> guard(thread.logic_lock, std::defer_lock);
        if (run_over)
            guard.lock();
        // The career and the clock are passed by name from the live scene, so the guard must stay
        // in scope until this call returns.
        game_states.services.hud->set_rogue_end_screen_shown(ui.ctx, *rogue_end_screen, scene->career, scene->clock,
                                                             run_over);
    }

    // In the vehicle editor saving and loading are off, and the early return leaves the quit
    // button as it stands. Frames in other states work out all three anew.
    if (game_states.shared.current == game_state_index_vehicle_editor)
    {
        set_button_enabled(ui.ctx, panel, save_button, false);
        set_button_enabled(ui.ctx, panel, load_button, false);
        return;
    }
    const bool locked = simulation != nullptr && simulation->menu_locked != 0;
    const bool ended = simulation != nullptr && (simulation->rogue_mode_ended != 0 || simulation->death_screen != 0);
    // These are the conditions under which command 11 counts a game as savable, with the menu lock
    // added. The name is tested last, so the logic lock is taken only in rogue mode.
    set_button_enabled(ui.ctx, panel, save_button,
                       !locked && authority && !ended && (!rogue_mode || !current_save_name().empty()));
    set_button_enabled(ui.ctx, panel, quit_button, !locked);
    // An open session rules out loading for the host as well, since the test looks at the session
    // and not at the authority.
    set_button_enabled(ui.ctx, panel, load_button, !locked && !rogue_mode && !network_session_is_open());
}

// Sends the stored volumes to everything that uses them, without changing or saving them. Commands
// 16, 17 and 18 call it after their settings are in place. Without a pause menu the logic and the
// interface's sound are still updated.
void c_application_state_game::apply_stored_volumes(c_application_data& data)
{
    const c_persistent_data& stored = data.persistent;
    if (pause_menu != nullptr)
        pause_menu->set_audio_volumes(ui.ctx, stored.volume_master, stored.volume_sounds, stored.volume_environment,
                                      stored.volume_music, stored.volume_voice);
    game_to_logic.push_set_audio_volumes(stored.volume_master, stored.volume_sounds, stored.volume_environment,
                                         stored.volume_music, stored.volume_voice);
    ui.set_sound_volume(stored.volume_master * stored.volume_sounds);
    if (vehicle_editor != nullptr)
        vehicle_editor->ui_sound_volume = stored.volume_sounds;
}
