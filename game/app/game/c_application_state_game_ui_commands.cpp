/*
 * Turns the numeric commands of the game's interface into actions such as switching pause menu
 * views, saving, loading, leaving, chatting and opening pages. One switch picks the action, and
 * the lambdas ahead of it hold the steps that several codes share. The save's name, the start of a
 * save and the editor's removals are handled under the logic lock, while pause, photo mode and
 * settings travel to the logic as events through game_to_logic. Some actions take two commands:
 * the first shows a question or a dialog, and a later one carries out the answer.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/platform/mm_steam_voice_capture.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/save_copy_task.h"
#include "game/app/menu/menu_page_links.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_apply_settings.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"

#include <mutex>

namespace
{
// The bytes a save's folder name may hold.
constexpr const char* save_name_characters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_ ";

// Where the pages of codes 23, 24, 27 and 28 are found among the installation's page
// addresses (menu_page_links.h).
constexpr uint32_t page_community_chat = 26;
// These numbers are page indices and not command codes: command 24 opens page 27, while command 27
// opens page 28.
constexpr uint32_t page_workshop = 27;
constexpr uint32_t page_video_tutorials = 28;
constexpr uint32_t page_shop = 71;

// A missing menu, dialog or field gives the same empty text as an unfilled field, so callers need
// only one test for a name.
mm_string save_dialog_text(const c_ui_pause_menu_interface* menu)
{
    if (menu == nullptr || menu->save_dialog == nullptr || menu->save_dialog->name_field == nullptr)
        return mm_string();
    return menu->save_dialog->name_field->get_text();
}

// Empty text counts as only spaces too, because the loop never runs. Any other byte, a tab
// included, makes the text worth sending.
bool only_spaces(const mm_string& text)
{
    for (uint32_t i = 0; i < text.length; ++i)
        if (text.c_str()[i] != ' ')
            return false;
    return true;
}

void open_overlay_page(uint32_t page)
{
    const mm_string address = menu_page_address(page);
    // An installation without the page opens nothing.
    if (!address.empty())
        steam_activate_game_overlay_to_web_page(address.c_str());
}
}

// Runs one command to its end on the calling thread; a code without a case changes nothing. The
// logic state may be null, so the lambdas that use it test it first.
void c_application_state_game::handle_ui_command(mm_platform& platform, c_application_data& data, uint32_t code)
{
    mm_file_system& files = platform.file_system;
    c_game_state_logic* logic = dispatch_logic();
    // Read from the copy that refresh_shown_settings takes of the last published frame, so this
    // needs no logic lock.
    const bool rogue_mode = shown_settings.difficulty_settings.rogue_mode;
    // Returns a copy that is complete before the guard lets go, so callers can keep the name
    // without holding the lock. In rogue mode an empty result means that the game has no save name
    // yet.
    const auto current_save_name = [&]() {
        mm_ticket_lock_guard guard(&thread.logic_lock);
        return scene->career.rogue_mode_save;
    };
    // Under the lock no tick runs while the save takes its snapshot.
    const auto start_save = [&](bool wait, const mm_string& folder) {
        bool succeeded = false;
        if (logic != nullptr)
        {
            mm_ticket_lock_guard guard(&thread.logic_lock);
            logic->start_game_save(platform, wait, folder);
            // The outcome is known only for a save that was waited for. Without wait the result is
            // false even if the save later succeeds, so such callers must not read it as a
            // failure.
            succeeded = wait && logic->save_task != nullptr && logic->save_task->succeeded != 0;
        }
        return succeeded;
    };
    // The save under a name just started, which covers this visit to the pause menu.
    const auto note_named_save = [&]() {
        if (logic == nullptr)
            return;
        mm_ticket_lock_guard guard(&thread.logic_lock);
        // Command 11 passes this clock to progress_saved while a session is open.
        // show_pause_screen clears it when the menu closes, so it has to be noted while the menu
        // stays open.
        pause_menu_save_clock = logic->save_task_clock;
    };
    // A case that changes resume_save_name calls this afterwards, or the new name would stay in
    // memory only.
    const auto save_settings = [&]() { data.persistent.save(files); };
    // The confirm code is 3 or 14, the two cases that read the name from the dialog. It is set
    // before the view shows, so the dialog never appears with the code of an earlier use.
    const auto show_save_screen = [&](int32_t confirm) {
        if (pause_menu != nullptr && pause_menu->save_dialog != nullptr)
            pause_menu->save_dialog->confirm_code = confirm;
        show_pause_screen(data, pause_menu_view_save);
    };
    // Gives null when a part of the menu is missing, so callers test the pointer before they load
    // or delete.
    const auto selected_save = [&]() -> c_ui_element_file_thumbnail* {
        if (pause_menu == nullptr || pause_menu->menus == nullptr || pause_menu->load_view == nullptr)
            return nullptr;
        return pause_menu->menus->get_pause_menu_selected_save(*pause_menu->load_view);
    };
    const auto refresh_load_screen = [&]() {
        if (pause_menu != nullptr && pause_menu->menus != nullptr && pause_menu->load_view != nullptr)
            pause_menu->menus->refresh_pause_menu_load_view(ui.ctx, *pause_menu->load_view);
    };
    // Only records the wish for the mission editor: the frame's update calls switch_game_state
    // after the interface's commands. Pause, the creative menu and photo mode are ended first so
    // that they do not carry over.
    const auto open_mission_editor = [&]() {
        game_to_logic.push_set_is_simulation_paused(false);
        show_pause_screen(data, pause_menu_view_closed);
        if (simulation != nullptr)
            simulation->creative_menu_open = 0;
        game_to_logic.push_set_is_photo_mode(false);
        game_states.shared.requested = game_state_index_mission_editor;
    };

    switch (code)
    {
    case 1: {
        show_pause_screen(data, pause_screen() == 0 ? pause_menu_view_main : pause_menu_view_closed);
        // The view is asked for again after the switch, so the pause follows the new one: opening
        // sends true, closing sends false. With a session open false is sent either way, and
        // without a pause menu the view stays 0 and nothing pauses.
        game_to_logic.push_set_is_simulation_paused(pause_screen() != 0 && !network_session_is_open());
        // Keys held at the moment of the toggle are released, or the last input would stay in
        // force behind the menu.
        reset_local_input();
        break;
    }
    case 2:
    case 13: {
        const mm_string name = current_save_name();
        // Only a rogue-mode game that already has its name skips the dialog. Otherwise the dialog
        // is shown, and code 2 leads on to code 3, code 13 to code 14.
        if (rogue_mode && !name.empty())
        {
            start_save(true, mm_string());
            note_named_save();
            data.persistent.resume_save_name = name;
            save_settings();
        }
        else
            show_save_screen(code == 2 ? 3 : 14);
        break;
    }
    case 3: {
        // "My: Base! " becomes "My Base": the colon and the exclamation mark are dropped, then the
        // space left at the end. A name without a single allowed character comes out empty, and
        // the command then leaves the dialog open.
        const mm_string name = save_dialog_text(pause_menu).keep_chars(save_name_characters).trim_right_char(' ');
        if (name.empty())
            break;
        if (rogue_mode)
        {
            {
                // The name enters the career before the save starts, so the save already finds it
                // there. The inner block releases the lock before start_save takes it again.
                mm_ticket_lock_guard guard(&thread.logic_lock);
                scene->career.rogue_mode_save = name;
            }
            data.persistent.resume_save_name = name;
            start_save(true, mm_string());
            save_settings();
            show_pause_screen(data, pause_menu_view_closed);
        }
        else
        {
            // This save is not waited for, so its outcome is unknown here and the result is
            // ignored. The menu returns to its main view instead of closing, which keeps the clock
            // noted below.
            start_save(false, name);
            note_named_save();
            show_pause_screen(data, pause_menu_view_main);
            data.persistent.resume_save_name = name;
            save_settings();
        }
        break;
    }
    case 4:
        show_pause_screen(data, pause_menu_view_delete_save);
        break;
    case 5:
        if (c_ui_element_file_thumbnail* save = selected_save())
        {
            // The grid marks the deleted save's tile; listed again, the save is gone from it.
            save->delete_save_folder(files);
            show_pause_screen(data, pause_menu_view_load);
            refresh_load_screen();
        }
        break;
    case 6:
        refresh_load_screen();
        show_pause_screen(data, pause_menu_view_load);
        break;
    case 7:
        if (c_ui_element_file_thumbnail* save = selected_save())
        {
            // Nothing is loaded at this point: the name is left in custom_game and the game state
            // is requested anew.
            data.custom_game.save_name = save->name;
            request_application_state(data, application_state_game, 2.0f, 1.0f);
            load_requested = true;
        }
        break;
    case 8:
        game_to_logic.push_set_is_simulation_paused(false);
        show_pause_screen(data, pause_menu_view_closed);
        // The menu closes in any case, but photo mode is requested only when it is off, so the
        // command never sends it twice.
        if (simulation != nullptr && simulation->photo_mode == 0)
        {
            game_to_logic.push_set_is_photo_mode(true);
            reset_local_input();
        }
        break;
    case 9:
        game_to_logic.push_set_is_simulation_paused(false);
        show_pause_screen(data, pause_menu_view_closed);
        // Opened only where the rules give it: an open flag with no menu drawn left the
        // player without the pointer's view or the walk until Escape.
        if (simulation != nullptr && (simulation->creative_menu_open != 0 || creative_menu_available()))
            simulation->creative_menu_open = simulation->creative_menu_open != 0 ? 0 : 1;
        break;
    case 10:
        show_pause_screen(data, pause_menu_view_main);
        break;
    case 11: {
        const bool ended = simulation != nullptr && (simulation->rogue_mode_ended != 0 || simulation->death_screen != 0);
        // The question about unsaved progress makes sense only where a save could still be made. A
        // client, an ended run or a rogue-mode game without a name goes straight to the menu.
        const bool savable = network_is_server() && !ended && (!rogue_mode || !current_save_name().empty());
        // Right after a save nothing is lost: no question. Where the world runs on under the
        // menu for other players, a save made since the menu opened counts as right after.
        const auto progress_saved = [&]() {
            mm_ticket_lock_guard guard(&thread.logic_lock);
            // Outside a session nullopt is passed, so the clock noted by the pause menu plays no
            // part. Without a logic state the answer is false, which counts as unsaved.
            return logic != nullptr &&
                   logic->progress_saved(network_session_is_open() ? pause_menu_save_clock : std::nullopt);
        };
        // Asked from the quit view only. Once the unsaved-progress view shows, a second code 11
        // fails this test and leaves, so the question cannot repeat itself.
        if (savable && pause_screen() == pause_menu_view_quit && !progress_saved())
        {
            show_pause_screen(data, pause_menu_view_unsaved_progress);
            break;
        }
        save_settings();
        request_application_state(data, application_state_menu, 1.0f, 1.0f);
        break;
    }
    case 12:
        show_pause_screen(data, pause_menu_view_quit);
        break;
    case 14: {
        // The copy is made from what this save wrote, so it waits for it; a failed save is
        // reported by the next tick, and then there is nothing worth copying.
        // In rogue mode without a save name nothing is written.
        const bool saved = !(rogue_mode && current_save_name().empty()) && start_save(true, mm_string());
        const mm_string name = save_dialog_text(pause_menu).keep_chars(save_name_characters);
        if (name.empty())
            break;
        if (saved && scene != nullptr)
        {
            // The worker holds a bare pointer while save_copy owns the task. Replacing it frees
            // the previous task, so that one must be idle first.
            if (save_copy != nullptr)
                save_copy->wait_until_idle();
            save_copy = std::make_unique<c_save_copy_task>();
            // The task borrows the file system and the event queue, so both must outlive it.
            save_copy->files = &files;
            save_copy->events = &logic_to_game;
            // The name "Base" gives the destination "saves/Base/".
            save_copy->destination = mm_string("saves/").concat(name).concat_c_string("/");
            scene->loader_worker.enqueue(save_copy.get());
        }
        data.persistent.resume_save_name = name;
        save_settings();
        break;
    }
    case 15:
        show_pause_screen(data, pause_menu_view_settings);
        break;
    case 16:
    case 17: {
        // Code 17 applies the settings view first and code 16 skips that step. Both then send what
        // data.persistent holds, so applying has to come before the event is filled and the
        // volumes are sent.
        if (code == 17 && pause_menu != nullptr && pause_menu->menus != nullptr && pause_menu->settings_view != nullptr)
            pause_menu->menus->apply_pause_menu_settings(platform, ui.ctx, *pause_menu->settings_view, data);
        auto* event = new c_event_game_to_logic_apply_settings;
        event->wildlife_enabled = data.persistent.wildlife ? 1 : 0;
        game_to_logic.push(event);
        apply_stored_volumes(data);
        break;
    }
    case 18:
    case 19:
    case 20:
        // The settings view's reset, its question and the question closed.
        if (pause_menu != nullptr && pause_menu->menus != nullptr && pause_menu->settings_view != nullptr)
        {
            c_game_state_menus& menus = *pause_menu->menus;
            c_ui_element_composite_ext& view = *pause_menu->settings_view;
            if (code == 18)
            {
                menus.reset_pause_menu_settings(platform, ui.ctx, view, data);
                // An audio reset is heard at once, as an applied change is.
                apply_stored_volumes(data);
            }
            else if (code == 19)
                menus.ask_reset_pause_menu_settings(ui.ctx, view);
            else
                menus.close_pause_menu_settings_dialog(ui.ctx, view);
        }
        break;
    case 21: {
        c_ui_element_chat_box* chat_box =
            pause_menu != nullptr && pause_menu->main_panel != nullptr ? pause_menu->main_panel->chat_box : nullptr;
        if (chat_box == nullptr || chat_box->input == nullptr)
            break;
        const mm_string text = chat_box->input->get_text();
        // Blank text is not sent and stays in the field.
        if (only_spaces(text))
            break;
        {
            // The lock covers the push alone. The field is cleared afterwards, so the text is
            // queued before it leaves the box.
            std::lock_guard<mm_ticket_lock> lock(pending_chat_lock);
            pending_chat.push_back(pending_chat_line{text, persona_name});
        }
        if (chat_box->input->content != nullptr)
            chat_box->input->content->set_text(ui.ctx, mm_string());
        break;
    }
    case 22:
        support_link_open(build_feature_request_link(data));
        break;
    case 23:
        menu_page_open(page_community_chat);
        break;
    case 24:
        open_overlay_page(page_workshop);
        break;
    case 25: {
        // The answer is copied out so that the lock is free again before any view changes. Pending
        // removals lead to a question first, and command 26 carries them out.
        bool pending = false;
        {
            mm_ticket_lock_guard guard(&thread.logic_lock);
            pending = scene->editor_removals.any_pending();
        }
        if (pending)
            show_pause_screen(data, pause_menu_view_return_to_editor);
        else
            open_mission_editor();
        break;
    }
    case 26: {
        // Since this only records the request, the removals below still reach the world before the
        // states switch. They change the scene's objects, hence the lock.
        open_mission_editor();
        mm_ticket_lock_guard guard(&thread.logic_lock);
        scene->editor_removals.apply(scene->dynamic_objects);
        break;
    }
    case 27:
        data.persistent.video_tutorials = true;
        open_overlay_page(page_video_tutorials);
        break;
    case 28:
        open_overlay_page(page_shop);
        break;
    default:
        break;
    }
}
