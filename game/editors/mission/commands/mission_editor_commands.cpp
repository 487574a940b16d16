/*
 * Turns the numeric command codes of the mission editor's interface into calls on the editor
 * state. A nonzero code goes through one switch, then a click sound plays. The helpers above the
 * switch find what the user pressed or chose by reading the views under ui_root, and they check
 * those pointers for null before using them. Confirmed file actions take two codes: the first
 * stores the target in the editor and opens a confirmation view, the second acts on the stored
 * target. Location removal stores nothing and reads the pressed card again once confirmed.
 */
#include "game/editors/mission/commands/mission_editor_commands.h"

#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/mission/commands/mission_command_rows.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/addons/addon_component_type.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"

namespace
{

constexpr uint32_t click_sound = 1;

// Which of the overview's two sections a location command comes from.
enum e_section : uint32_t
{
    section_unique,
    section_env_mod,
};

// The result is null without a root or playlist view, and can also be null when the view holds no
// such section, so callers must test it.
c_ui_mission_editor_playlist_view::location_section* section_of(c_ui_mission_editor_interface* root,
                                                                  e_section section)
{
    if (root == nullptr || root->playlist_view == nullptr)
        return nullptr;
    if (section == section_env_mod)
        return root->playlist_view->env_mod_locations;
    return root->playlist_view->locations;
}

// The location of the section's card pressed last; 0 while none was.
uint32_t pressed_location(c_ui_mission_editor_interface* root, e_section section)
{
    const auto* cards = section_of(root, section);
    // A missing section gives the same 0 as a section with no press. Callers pass that 0 on to the
    // editor or the tile chooser without filtering it.
    return cards != nullptr ? cards->clicked_location_id() : 0;
}

// The two sections have separate choosers, each remembering its own location_id. As with
// section_of, a root that exists does not guarantee a non-null result.
c_ui_mission_editor_location_selector* selector_of(c_ui_mission_editor_interface* root, e_section section)
{
    if (root == nullptr)
        return nullptr;
    return section == section_env_mod ? root->env_mod_location_selector : root->location_selector;
}

// A new location in the section, handed to its tile chooser.
void add_location_for(c_game_state_mission_editor& editor, mm_platform& platform, e_section section)
{
    const bool env_mod = section == section_env_mod;
    // The location is created before its tile is picked, so the chooser always works on an
    // existing id. An id of 0 means none was added: the chooser then keeps its earlier location
    // and the view does not change.
    const uint32_t id = editor.add_location(platform, env_mod);
    if (id == 0)
        return;
    // tile_chosen reads the id back from the chooser, not from a card. Without this line the
    // picked tile would go to whichever location the chooser was last given.
    if (c_ui_mission_editor_location_selector* selector = selector_of(editor.ui_root, section))
        selector->location_id = id;
    editor.set_view(platform,
                    env_mod ? mission_editor_view_choose_env_mod_location_tile : mission_editor_view_choose_location_tile,
                    false);
}

// The tile chooser takes the location of the section's pressed card.
void choose_tile_for(c_game_state_mission_editor& editor, mm_platform& platform, e_section section)
{
    // The id is taken at this moment, so a later press on another card does not change which
    // location gets the tile. With no card pressed the chooser receives 0.
    if (c_ui_mission_editor_location_selector* selector = selector_of(editor.ui_root, section))
        selector->location_id = pressed_location(editor.ui_root, section);
    editor.set_view(platform,
                    section == section_env_mod ? mission_editor_view_choose_env_mod_location_tile
                                               : mission_editor_view_choose_location_tile,
                    false);
}

// The chooser's card becomes the tile of the location it edits.
void tile_chosen(c_game_state_mission_editor& editor, mm_platform& platform, e_section section)
{
    // This is the second half of add_location_for and choose_tile_for, which left the id in the
    // same section's chooser. Without a chooser no tile is set, but the view still goes back.
    const c_ui_mission_editor_location_selector* selector = selector_of(editor.ui_root, section);
    if (selector != nullptr)
        editor.set_location_tile(platform, selector->location_id, selector->selected_location(),
                                 section == section_env_mod);
    editor.go_back(platform);
}

void remove_pressed_location(c_game_state_mission_editor& editor, mm_platform& platform, e_section section)
{
    // The pressed card is looked up after go_back has returned, so removal relies on the view
    // change leaving clicked_location_id as it was.
    editor.go_back(platform);
    editor.remove_location(platform, pressed_location(editor.ui_root, section), section == section_env_mod);
}

// The vehicle list, for a new vehicle (0) or for the vehicle component's file.
void choose_vehicle_for(c_game_state_mission_editor& editor, mm_platform& platform, uint32_t component_id)
{
    // replace_target stays set between openings, so it is written every time. If command 55 left
    // 12 here, command 41 must put 0 back, or a new vehicle would be taken for a replacement of
    // component 12.
    if (editor.ui_root != nullptr && editor.ui_root->load_vehicle_view != nullptr)
        editor.ui_root->load_vehicle_view->replace_target = component_id;
    editor.set_view(platform, mission_editor_view_choose_vehicle, false);
}

void choose_addon_to_load(c_game_state_mission_editor& editor, mm_platform& platform)
{
    const c_ui_mission_editor_load_view* view = editor.ui_root != nullptr ? editor.ui_root->load_view : nullptr;
    if (view == nullptr)
        return;
    // Any tab other than the workshop one counts as the saved tab. The tab matters because each
    // list keeps its own clicked row, and a row clicked earlier in the hidden tab must not be
    // loaded.
    const bool subscribed = view->current_tab == c_ui_mission_editor_file_view::tab_workshop_index;
    const c_ui_element_file_list_entry* row = mission_chosen_row(subscribed ? view->workshop_tab : view->saved_tab);
    if (row != nullptr)
        editor.load_addon(platform, row->path, row->key);
}

void choose_save_to_overwrite(c_game_state_mission_editor& editor, mm_platform& platform)
{
    const c_ui_mission_editor_save_view* view = editor.ui_root != nullptr ? editor.ui_root->save_view : nullptr;
    const c_ui_element_file_list_entry* row = view != nullptr ? mission_chosen_row(view->saved_tab) : nullptr;
    // Without a usable row the confirmation does not open and the stored target stays untouched.
    if (row == nullptr)
        return;
    // Folder and store are kept together for command 11, which saves to them without looking at
    // the list again.
    editor.target_addon_folder = row->path;
    editor.target_addon_store = row->key;
    editor.set_view(platform, mission_editor_view_overwrite_confirm, false);
}

// The local row of the load or save view shown is the one to delete, whichever tab is up.
void choose_save_to_delete(c_game_state_mission_editor& editor, mm_platform& platform)
{
    // Cleared first because overwriting uses the same field. The confirmation opens even when no
    // row is chosen, and command 18 would otherwise delete the folder left by an earlier choice.
    editor.target_addon_folder = mm_string();
    c_ui_mission_editor_interface* root = editor.ui_root;
    const c_ui_mission_editor_file_view::tab* local = nullptr;
    // The page decides, since the load and save views can both exist at once. On any other page
    // local stays null, which mission_chosen_row answers with no row.
    if (root != nullptr && root->page == mission_editor_page_load && root->load_view != nullptr)
        local = root->load_view->saved_tab;
    else if (root != nullptr && root->page == mission_editor_page_save && root->save_view != nullptr)
        local = root->save_view->saved_tab;
    if (const c_ui_element_file_list_entry* row = mission_chosen_row(local))
    {
        editor.target_addon_folder = row->path;
        editor.target_addon_store = row->key;
    }
    editor.set_view(platform, mission_editor_view_delete_addon_confirm, false);
}

void open_thumbnail_picker(c_game_state_mission_editor& editor, mm_platform& platform)
{
    editor.set_view(platform, mission_editor_view_thumbnail_picker, false);
    if (editor.ui_root != nullptr && editor.ui_root->thumbnail_picker != nullptr)
        editor.ui_root->thumbnail_picker->refresh_files(editor.ui.ctx);
    // A pick from an earlier opening is dropped, even if there is no picker to refresh.
    editor.picked_thumbnail = nullptr;
}

void edit_script(c_game_state_mission_editor& editor, mm_platform& platform)
{
    // The script is passed by address, so the script editor is given the playlist's own script and
    // not a separate text. It is set before the view opens.
    if (editor.ui_root != nullptr && editor.ui_root->script_editor != nullptr)
        editor.ui_root->script_editor->set_script(editor.ui.ctx, &editor.playlist.script);
    editor.set_view(platform, mission_editor_view_script_editor, false);
}

// The section the open location was opened from.
void edit_open_section_location(c_game_state_mission_editor& editor, mm_platform& platform)
{
    // Without a root this falls back to the unique section, where pressed_location then gives 0.
    // The last argument is -1 here, while commands 22 and 24 pass 0 and 1.
    const bool env_mod = editor.ui_root != nullptr && editor.ui_root->editing_env_mod_location;
    editor.edit_location(platform, pressed_location(editor.ui_root, env_mod ? section_env_mod : section_unique), -1);
}

// One code of the table; 45 and codes outside 1 to 62 do nothing.
void run_command(c_game_state_mission_editor& editor, mm_platform& platform, c_game_state_switch& game_state_request,
                 uint32_t code, c_event_game_to_logic_queue& game_to_logic)
{
    mm_file_system& files = platform.file_system;
    // Null when nothing is selected, so the cases below that use it test it first.
    c_playlist_location_component* selected = editor.selected_component;
    switch (code)
    {
    // This records a request and does not switch the state here, so the editor is still there for
    // the click sound that follows.
    case 1: game_state_request.requested = game_state_index_simulation; break;
    case 2: editor.go_back(platform); break;
    case 3:
        editor.set_view(platform, mission_editor_view_load, false);
        // Refreshing on opening also clears out rows whose files were deleted since the last
        // refresh. Command 5 does the same for the save list.
        if (editor.ui_root != nullptr && editor.ui_root->load_view != nullptr)
            editor.ui_root->load_view->refresh(editor.ui.ctx);
        break;
    case 4: choose_addon_to_load(editor, platform); break;
    case 5:
        editor.set_view(platform, mission_editor_view_save, false);
        if (editor.ui_root != nullptr && editor.ui_root->save_view != nullptr)
            editor.ui_root->save_view->refresh(editor.ui.ctx);
        break;
    case 6:
    case 7:
        // Both codes open the same name view and differ in the flag alone: 6 stores false, 7
        // stores true.
        editor.save_name_flag = code == 7;
        editor.set_view(platform, mission_editor_view_save_name, false);
        break;
    case 8: editor.begin_new_workshop_upload(platform); break;
    case 9: editor.save_addon_as(platform); break;
    case 10: choose_save_to_overwrite(editor, platform); break;
    case 11:
        // Uses the target stored by command 10, then goes straight to home_view, where command 18
        // steps back once instead.
        editor.save_addon(files, editor.target_addon_folder, editor.target_addon_store, true);
        editor.set_view(platform, editor.home_view, false);
        break;
    case 12: editor.begin_workshop_item_update(platform); break;
    case 13: editor.check_workshop_upload(platform); break;
    case 14: editor.start_workshop_upload(platform); break;
    case 15: open_thumbnail_picker(editor, platform); break;
    case 16: editor.choose_workshop_thumbnail(platform); break;
    case 17: choose_save_to_delete(editor, platform); break;
    case 18:
        // The target comes from command 17. The list may still show the row on return, but
        // mission_chosen_row ignores rows marked deleted.
        editor.delete_saved_addon(files, editor.target_addon_folder, editor.target_addon_store);
        editor.go_back(platform);
        break;
    case 19: editor.set_view(platform, mission_editor_view_new_addon_confirm, false); break;
    // A confirmed new addon continues into the overview. Command 21 opens the overview alone and
    // leaves the current addon as it is.
    case 20: editor.start_new_addon(platform); [[fallthrough]];
    case 21: editor.set_view(platform, mission_editor_view_overview, false); break;
    case 22: editor.edit_location(platform, pressed_location(editor.ui_root, section_unique), 0); break;
    case 23:
    case 25:
        editor.test_location(platform, game_state_request, game_to_logic,
                             pressed_location(editor.ui_root, code == 25 ? section_env_mod : section_unique));
        break;
    case 24: editor.edit_location(platform, pressed_location(editor.ui_root, section_env_mod), 1); break;
    case 26: add_location_for(editor, platform, section_unique); break;
    case 27: editor.set_view(platform, mission_editor_view_delete_location_confirm, false); break;
    case 28: remove_pressed_location(editor, platform, section_unique); break;
    case 29: choose_tile_for(editor, platform, section_unique); break;
    case 30: tile_chosen(editor, platform, section_unique); break;
    case 31: add_location_for(editor, platform, section_env_mod); break;
    case 32: editor.set_view(platform, mission_editor_view_delete_env_mod_location_confirm, false); break;
    case 33: remove_pressed_location(editor, platform, section_env_mod); break;
    case 34: choose_tile_for(editor, platform, section_env_mod); break;
    case 35: tile_chosen(editor, platform, section_env_mod); break;
    // start_placing stores the kind and opens the placing view; no component is created by the
    // command itself.
    case 36: editor.start_placing(platform, addon_component_type_character); break;
    case 37: editor.start_placing(platform, addon_component_type_zone); break;
    case 38: editor.start_placing(platform, addon_component_type_loot); break;
    case 39: editor.start_placing(platform, addon_component_type_flare); break;
    case 40: editor.start_placing(platform, addon_component_type_fire); break;
    // A vehicle needs a file first, so this opens the vehicle list instead of calling
    // start_placing.
    case 41: choose_vehicle_for(editor, platform, 0); break;
    case 42: editor.start_placing(platform, addon_component_type_vehicle_button); break;
    case 43: editor.start_placing(platform, addon_component_type_object); break;
    case 44: editor.start_placing(platform, addon_component_type_animal); break;
    case 46: editor.toggle_properties(); break;
    case 47:
    case 48:
    // Maps the three codes onto modes 0 to 2, so 48 gives 1. The codes must stay consecutive for
    // this to hold.
    case 49: editor.gizmo_mode = code - 47; break;
    case 50:
        if (selected != nullptr)
            editor.set_view(platform, mission_editor_view_delete_selected_component, false);
        break;
    case 51:
        // Tested again because this code arrives separately from command 50, and the selection may
        // be gone by then.
        if (selected != nullptr)
            editor.delete_component(platform, selected->id);
        break;
    case 52: editor.choose_vehicle_file(platform); break;
    case 53: editor.set_view(platform, mission_editor_view_set_vehicle_parent, false); break;
    case 54:
        if (selected != nullptr)
            selected->vehicle_parent_id = 0;
        break;
    case 55:
        // Other kinds of component are ignored. The id becomes replace_target, where 0 would mean
        // a new vehicle.
        if (selected != nullptr && selected->component_type == addon_component_type_vehicle)
            choose_vehicle_for(editor, platform, selected->id);
        break;
    case 56: editor.start_placing(platform, addon_component_type_cargo_zone); break;
    case 57: edit_script(editor, platform); break;
    case 58: edit_open_section_location(editor, platform); break;
    case 59: editor.show_ocean = !editor.show_ocean; break;
    case 60: editor.start_placing(platform, addon_component_type_graph_node); break;
    case 61: editor.set_view(platform, mission_editor_view_link_graph_nodes, false); break;
    case 62: editor.start_placing(platform, addon_component_type_creature); break;
    default: break;
    }
}

} // namespace

void c_game_state_mission_editor::play_click_sound()
{
    c_audio_manager* manager = audio != nullptr ? audio->audio_manager : nullptr;
    if (manager == nullptr)
        return;
    // The mask keeps the low 15 bits, so r runs from 0 to 32767 and the factor below from 0.9 to
    // 1.1. For example, r = 16384 gives about 1.0. The variation keeps repeated clicks from
    // sounding identical.
    const float r = float(mm_rand() & 0x7fff);
    // The voice plays out on its own; nothing holds on to it.
    manager->play_sound(click_sound, false, 0.9f + 0.2f * r / 32767.0f, 1.0f);
}

void mission_editor_handle_ui_command(c_game_state_mission_editor& editor, mm_platform& platform,
                                      c_application_data& data, c_game_state_switch& game_state_request,
                                      uint32_t code, c_event_game_to_logic_queue& game_to_logic)
{
    (void)data;
    // Zero means no command, so it returns before the sound.
    if (code == 0)
        return;
    run_command(editor, platform, game_state_request, code, game_to_logic);
    // Plays for every nonzero code, including unknown ones and commands that stopped early for
    // lack of a row or selection. It uses the editor after the command, so no command may destroy
    // it.
    editor.play_click_sound();
}
