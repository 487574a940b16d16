/*
 * Saves, loads, deletes and uploads the addon held in `playlist`. A save takes the spawn counts
 * from the sliders, then writes the playlist and the vehicles' working copies to a staged folder
 * that replaces the target on commit. A load reads into a separate playlist first, and only then
 * clears the working folder, copies the fields over and makes fresh working copies. Save and load
 * meet in that working folder, where a vehicle's file is found by its component id. An upload is
 * checked, described and submitted by three separate methods.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_log_text.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/editors/mission/editing/mission_working_copies.h"
#include "game/editors/mission/files/mission_addon_folders.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/product_info.h"
#include "game/world/addons/addon_component_type.h"

#include <cmath>
#include <string>

namespace
{

constexpr uint32_t text_addon_needs_name = 375;
constexpr uint32_t text_addon_needs_rename = 376;
constexpr uint32_t text_upload_needs_name = 365;
constexpr uint32_t text_upload_needs_rename = 366;
constexpr uint32_t text_bad_thumbnail = 765;
constexpr uint32_t text_uploaded = 372;
constexpr uint32_t text_to_the_workshop = 373;
constexpr uint32_t text_updated = 374;
constexpr uint32_t custom_thumbnail_side = 512;

// Writes one log line; false, for the callers that fail with it.
bool log_line(const char* what, const mm_string& folder)
{
    const std::string line = what + log_text_escaped(folder);
    log_output_write(log_level_file, line.c_str());
    return false;
}

// The two rules every addon and upload name follows: something besides spaces, and not the
// default name in any spacing or case.
void check_name(const mm_string& name, mm_queue<mm_string>& errors, uint32_t needs_name, uint32_t needs_rename)
{
    // Folding drops spaces and case, so " UNNAMED  addon" becomes "unnamedaddon" and matches the
    // default. An empty name cannot match it as well, so one name adds at most one message.
    const mm_string folded = name.remove_chars(" ").to_lower();
    if (folded.length == 0)
        errors.push_back(localisation_get_text(needs_name));
    if (folded.equals(mm_string("Unnamed Addon").remove_chars(" ").to_lower()))
        errors.push_back(localisation_get_text(needs_rename));
}

// A slider's value as a whole spawn count; a range below 0 counts as 0.
uint32_t spawn_count_of(const c_ui_element_slider& slider)
{
    // A negative float has no defined conversion to unsigned, hence the test before the cast. NaN
    // fails the comparison too and counts as 0; 3.7 is cut to 3.
    const float value = slider.get_value();
    return value > 0.0f ? uint32_t(value) : 0u;
}

// Flags the addon's row in both tabs of a file view. A missing view, tab, list or row is passed
// over, so callers need not check what has been built.
void mark_removed(c_ui_mission_editor_file_view* view, const mm_string& folder, int32_t store)
{
    if (view == nullptr)
        return;
    for (c_ui_mission_editor_file_view::tab* tab : {view->saved_tab, view->workshop_tab})
        if (tab != nullptr && tab->list != nullptr)
            if (c_ui_element_file_list_entry* row = tab->list->find_entry(folder, store))
                row->deleted = true;
}

} // namespace

// Saves in two stages: nothing in the target folder changes until commit(), so a failed write
// costs only the staged copy. Returns true only when the new folder has taken the target's place.
bool c_game_state_mission_editor::save_addon(mm_file_system& files, const mm_string& folder, int32_t store,
                                             bool refresh_save_view)
{
    // The spawn counts of the env-mod locations, from their cards' sliders.
    if (ui_root != nullptr && ui_root->playlist_view != nullptr && ui_root->playlist_view->env_mod_locations != nullptr)
    {
        using thumbnail = c_ui_mission_editor_playlist_view::section_env_mod_locations::location_thumbnail;
        // Cards and locations are paired by id, not by position. The static_cast below relies on
        // this section holding only location_thumbnail cards, so another card type must not be
        // added to it.
        const auto& cards = ui_root->playlist_view->env_mod_locations->thumbnails;
        for (c_playlist_location* location : playlist.locations)
            for (c_ui_mission_editor_playlist_view::location_card* card : cards)
                if (card != nullptr && card->location_id == location->id)
                    if (const c_ui_element_slider* slider = static_cast<thumbnail*>(card)->limit_slider)
                        location->env_mod_spawn_num = spawn_count_of(*slider);
    }

    // The slider values are already in the playlist at this point, so a call with an empty folder
    // still updates the spawn counts although it writes no files.
    if (folder.length == 0)
        return false;

    // 3 to 5, written beside the old folder, which goes only once the new one is whole.
    mission_addon_folder_replacement replacement;
    if (!replacement.begin(files, folder, store))
        return log_line("Addon not saved, the folder may not be written: ", folder);

    // The staged folder is used under the same store as the target. From here `written` carries
    // the first failure through both loops, and no further file is written after it.
    const mm_string& staged = replacement.staged_folder();
    bool written = playlist.save(files, staged, store);
    for (const c_playlist_location* location : playlist.locations)
        for (const c_playlist_location_component* component : location->components)
        {
            if (!written)
                break;
            // A vehicle component with no file name has not been given a vehicle, so there is no
            // working copy to look for.
            if (component->component_type != addon_component_type_vehicle || component->vehicle_file_name.length == 0)
                continue;
            // A working copy that cannot be read is left out rather than saved empty.
            const mm_string name = mission_vehicle_file_name(component->id);
            mm_string vehicle;
            if (addon_folder_read_text(files, mm_string(mission_working_folder), addon_store_user, name.c_str(),
                                       vehicle))
                written = addon_folder_write_text(files, staged, store, name.c_str(), vehicle);
        }
    if (!written)
    {
        // Deletes the partly written folder; the target has not been touched before commit().
        replacement.abandon();
        return log_line("Addon not saved, a file could not be written; the previous save is kept: ", folder);
    }
    if (!replacement.commit())
        return log_line("Addon not saved, the folder could not be replaced: ", folder);

    // The refresh comes after the commit, so the list is rebuilt with the new folder in place. The
    // autosave passes false and leaves the view alone.
    if (refresh_save_view && ui_root != nullptr && ui_root->save_view != nullptr)
        ui_root->save_view->refresh(ui.ctx);
    return true;
}

// Replaces the edited addon in an order that matters: read the new one, drop the old working
// copies and selection, move the data in, then rebuild the previews, working copies and views that
// depend on it.
void c_game_state_mission_editor::load_addon(mm_platform& platform, const mm_string& folder, int32_t store)
{
    mm_file_system& files = platform.file_system;
    // Read first: a folder that does not load leaves the edited addon and its working copies.
    c_playlist loaded;
    if (!loaded.load(files, folder, store))
    {
        log_line("Addon not loaded, its folder cannot be read: ", folder);
        return;
    }

    // Working copies are named by component id alone, and ids can repeat between addons. A copy
    // left here could pass for the new addon's vehicle when that vehicle's own file cannot be
    // read.
    user_directory_delete(files, mm_string(mission_working_folder));
    // Done while the old locations are still in place, because `selected_component` is a raw
    // pointer to one of their components.
    select_component(0);

    // Field by field: the script record stays the one the script editor may be bound to.
    playlist.folder_path = loaded.folder_path;
    playlist.file_store = loaded.file_store;
    playlist.name = loaded.name;
    playlist.location_id_counter = loaded.location_id_counter;
    playlist.locations = std::move(loaded.locations);
    // The counter travels with the components it belongs to. Two components with one id would
    // share a single working copy and a single file in the saved folder.
    playlist.component_id_counter = loaded.component_id_counter;
    playlist.script.path = loaded.script.path;
    playlist.script.script_text = loaded.script.script_text;

    // The old addon's tile and vehicle previews go with it.
    open_location(platform, 0);

    // Every vehicle works from its copy in the working folder.
    for (c_playlist_location* location : playlist.locations)
        for (c_playlist_location_component* component : location->components)
        {
            if (component->component_type != addon_component_type_vehicle)
                continue;
            // The path is set whether or not the read below succeeds. Without a working copy
            // behind it, the next save finds no text and leaves that vehicle out.
            const mm_string working = mission_working_vehicle_path(component->id);
            component->vehicle_file_name = working;
            component->vehicle_file_store = uint32_t(addon_store_user);
            // A vehicle file that cannot be read gets no working copy, as a missing vehicle.
            mm_string vehicle;
            // The source is found by component id in the addon's folder, since the stored file
            // name has just been replaced by the working path.
            if (addon_folder_read_text(files, folder, store, mission_vehicle_file_name(component->id).c_str(), vehicle))
                user_file_write(files, working, vehicle);
        }

    // The playlist view is rebuilt before the overview opens, so its cards match the new
    // locations; update_location_names pairs them by id each frame.
    rebuild_playlist_view(platform);
    set_view(platform, mission_editor_view_overview, false);
}

void c_game_state_mission_editor::delete_saved_addon(mm_file_system& files, const mm_string& folder, int32_t store)
{
    if (folder.length == 0)
        return;
    mission_addon_folder_delete(files, folder, store);
    if (ui_root == nullptr)
        return;
    // Both views are flagged before either is refreshed. The same addon may be listed in each, and
    // mark_removed accepts a null view.
    mark_removed(ui_root->load_view, folder, store);
    mark_removed(ui_root->save_view, folder, store);
    if (ui_root->save_view != nullptr)
        ui_root->save_view->refresh(ui.ctx);
    if (ui_root->load_view != nullptr)
        ui_root->load_view->refresh(ui.ctx);
}

// Returns whether the whole queue is empty, not whether this check passed: messages already queued
// by the caller make it false as well.
bool c_game_state_mission_editor::validate_addon(mm_queue<mm_string>& errors)
{
    check_name(playlist.name, errors, text_addon_needs_name, text_addon_needs_rename);
    return errors.empty();
}

// Checks the upload title, the picture and the addon's own name, and gathers all messages instead
// of stopping at the first. With both names left at the default, two messages are queued.
bool c_game_state_mission_editor::validate_workshop_upload(const mm_string& title, mm_queue<mm_string>& errors,
                                                           mm_platform& platform)
{
    check_name(title, errors, text_upload_needs_name, text_upload_needs_rename);
    // The cast gives null when nothing is picked or the element is not a file thumbnail, and then
    // no picture is checked. The default picture is exempt from the size rule as well.
    const auto* picked = dynamic_cast<const c_ui_element_file_thumbnail*>(picked_thumbnail);
    if (picked != nullptr && !picked->path.equals_c_string(c_ui_custom_thumbnail_picker_view::default_thumbnail_file))
    {
        // Only the header of a picture of another size is read.
        mm_byte_buffer pixels;
        if (!user_file_read_png_of_size(platform.file_system, picked->path, pixels, custom_thumbnail_side,
                                        custom_thumbnail_side, mm_file_root_user_data))
            errors.push_back(localisation_get_text(text_bad_thumbnail));
    }
    // The result can be ignored because the messages land in the same queue, which decides the
    // return value.
    validate_addon(errors);
    return errors.empty();
}

void c_game_state_mission_editor::prepare_workshop_upload(const mm_string& title, mm_queue<mm_string>& tags,
                                                          uint64_t published_file_id)
{
    upload_request.title = title;
    // The version is added to the caller's own queue, so that queue comes back one entry longer.
    // The request's list is cleared next, so tags from an earlier upload do not carry over.
    tags.push_back(mm_string(product_version));
    upload_request.tags.clear();
    for (const mm_string& tag : tags)
        upload_request.tags.push_back(tag);
    upload_request.description = mm_string();
    upload_request.is_public = true;
    // An id of 0 means the item has not been published yet. published_file_id is filled in only
    // for an update, so is_new_item has to be looked at before it.
    if (published_file_id != 0)
    {
        upload_request.is_new_item = false;
        upload_request.change_note =
            localisation_get_text(text_updated).concat_c_string(" ").concat(title).concat_c_string(". ");
        upload_request.published_file_id = published_file_id;
    }
    else
    {
        upload_request.is_new_item = true;
        upload_request.change_note = localisation_get_text(text_uploaded)
                                         .concat_c_string(" ")
                                         .concat(title)
                                         .concat_c_string(" ")
                                         .concat(localisation_get_text(text_to_the_workshop));
    }
}

void c_game_state_mission_editor::submit_workshop_upload(const c_workshop_upload_request& request)
{
    // The pending one unregisters its call result as it goes, so its answer reaches no one.
    auto submitted = std::make_unique<mm_api_steam::workshop_upload_item_request>();
    // The result object is stored before the submit because the call below takes a reference to
    // it; the member keeps it alive after this method returns.
    upload_call_result = std::move(submitted);
    workshop_submit_item_update(request, *upload_call_result);
}
