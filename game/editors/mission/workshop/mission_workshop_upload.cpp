/*
 * Takes the mission editor's addon to the Steam workshop, from the form through validation and a
 * confirm view to the finished upload. Starting an upload stages the playlist and a preview
 * picture in a temporary folder and records both in upload_request. A new item is first created to
 * get its id and then submitted, while an existing one is submitted at once. No call waits for
 * Steam: update_workshop_upload has to be called repeatedly, and it looks at the held call results
 * only while the uploading view is current.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/render/mm_texture_read_back.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"

#include <cstring>

namespace
{

constexpr const char* default_thumbnail_texture = "graphics/ui/mission_thumbnail_d.txtr";
constexpr const char* untagged_tag = "Environment Mod";
constexpr const char* preview_file = "workshop_preview.png";
constexpr mm_color8 preview_ground{15, 22, 32, 255};
constexpr uint32_t preview_side = 512;

// A texture file of the game data read back from the GPU over the dark ground; false
// without a picture. The GL context must be current.
bool texture_file_picture(mm_file_system& files, const char* path, mm_image& image)
{
    mm_texture_description description;
    description.file = mm_file_path(mm_file_root_rom, path);
    mm_resource_texture texture(description);
    texture.create(files);
    // The result is kept rather than returned at once, so the GL texture is released whether or
    // not the read succeeded.
    const bool read = texture_read_back(texture, image, preview_ground);
    texture.release_gl();
    return read;
}

// The preview before its badge: the addon's default picture, the author's own 512 x 512
// picture, or the placeholder for one that can no longer be used.
bool preview_picture(mm_file_system& files, const c_ui_element_file_thumbnail* picked, mm_image& image)
{
    // A null pick counts as the default picture, so an addon whose author chose nothing still gets
    // a preview.
    if (picked == nullptr || picked->path.equals_c_string(c_ui_custom_thumbnail_picker_view::default_thumbnail_file))
        return texture_file_picture(files, default_thumbnail_texture, image);
    // Taken as read: a trip through a texture and back gives the same RGBA rows.
    mm_byte_buffer pixels;
    // An empty path never reaches the file reader; it falls through to the placeholder, as does a
    // file that cannot be read at 512 x 512.
    if (picked->path.length != 0 && user_file_read_png_of_size(files, picked->path, pixels, preview_side,
                                                               preview_side, mm_file_root_user_data))
    {
        image.allocate(mm_image_format_rgba, uint16_t(preview_side), uint16_t(preview_side));
        // memcpy checks no lengths, so the sizes must agree first. At four bytes a pixel, 512 x
        // 512 comes to 1,048,576 bytes. On a mismatch the placeholder call below takes over the
        // same image.
        if (pixels.size == image.pixels.size)
        {
            std::memcpy(image.pixels.data, pixels.data, pixels.size);
            return true;
        }
    }
    return c_ui_custom_thumbnail_picker_view::placeholder_picture(files, image);
}

// The result code counts only once the call has completed without an I/O failure, so all three are
// tested together.
bool answered_ok(bool completed, bool io_failure, int32_t result)
{
    return completed && !io_failure && result == steam_result_ok;
}

} // namespace

void c_game_state_mission_editor::begin_new_workshop_upload(mm_platform& platform)
{
    if (ui_root == nullptr || ui_root->workshop_view == nullptr)
        return;
    c_ui_mission_editor_workshop_view& form = *ui_root->workshop_view;
    form.prepare_new(ui.ctx);
    if (form.name_box != nullptr && form.name_box->content != nullptr)
        form.name_box->content->set_text(ui.ctx, playlist.name);
    // A new upload starts with no tag ticked; if none is ticked later, start_workshop_upload
    // supplies the fallback tag.
    form.clear_tags();
    set_view(platform, mission_editor_view_workshop, false);
}

void c_game_state_mission_editor::begin_workshop_item_update(mm_platform& platform)
{
    if (ui_root == nullptr || ui_root->workshop_view == nullptr || ui_root->save_view == nullptr)
        return;
    // The item to update is whichever entry was last clicked in the save view's workshop tab. A
    // missing tab, list or record ends in a null item, and the view stays as it is.
    const c_ui_mission_editor_save_view::tab* tab = ui_root->save_view->workshop_tab;
    const workshop_published_record* item =
        tab != nullptr && tab->list != nullptr ? tab->record_of(tab->list->clicked_entry) : nullptr;
    if (item == nullptr)
        return;
    ui_root->workshop_view->prepare_update(ui.ctx, item->title, item->tags, item->published_file_id);
    set_view(platform, mission_editor_view_workshop, false);
}

void c_game_state_mission_editor::check_workshop_upload(mm_platform& platform)
{
    if (ui_root == nullptr || ui_root->workshop_view == nullptr)
        return;
    const c_ui_mission_editor_workshop_view& form = *ui_root->workshop_view;
    // The list is a member that outlives one check, so messages from an earlier attempt must go
    // before validation gets it again.
    error_list.clear();
    if (!validate_workshop_upload(form.get_upload_name(), error_list, platform))
        set_view(platform, mission_editor_view_upload_errors, false);
    else
        set_view(platform,
                 form.is_new ? mission_editor_view_upload_confirm : mission_editor_view_overwrite_workshop_confirm,
                 false);
}

// The order matters: tags and request first, then the staged playlist, then the preview inside the
// same folder, and only then the Steam call. Each failure before that call leaves through fail, so
// nothing incomplete is sent.
void c_game_state_mission_editor::start_workshop_upload(mm_platform& platform)
{
    if (ui_root == nullptr || ui_root->workshop_view == nullptr)
        return;
    const c_ui_mission_editor_workshop_view& form = *ui_root->workshop_view;
    mm_file_system& files = platform.file_system;
    // A non-zero published id means the form is updating an existing item, which decides which of
    // the two failure views is shown.
    auto fail = [&] {
        set_view(platform, form.published_id != 0 ? mission_editor_view_update_failed : mission_editor_view_upload_failed,
                 false);
    };

    mm_queue<mm_string> tags;
    // Boxes and names are parallel lists matched by index, so the walk stops at the shorter one:
    // with five boxes and four names, only indices 0 to 3 are read.
    for (uint32_t i = 0; i < form.tag_boxes.size() && i < form.tag_names.size(); ++i)
        if (form.tag_boxes.get(i)->checkbox != nullptr && form.tag_boxes.get(i)->checkbox->checked != 0)
            tags.push_back(form.tag_names.get(i));
    if (tags.empty())
        tags.push_back(mm_string(untagged_tag));
    prepare_workshop_upload(form.get_upload_name(), tags, form.published_id);

    // Emptied, then asked for again, so the folder is made anew as a private one.
    std::u16string staging = workshop_vehicle_temp_path();
    // An empty path means there is no folder to clear, and it must not reach a recursive delete.
    if (!staging.empty())
        file_directory_delete_recursive(files, staging);
    staging = workshop_vehicle_temp_path();
    if (staging.empty())
        return fail();
    upload_request.content_folder.assign_wstring(staging);

    // An addon that is not staged whole is not uploaded.
    if (!save_addon(files, upload_request.content_folder.concat_c_string("playlist"), addon_store_absolute, false))
        return fail();

    mm_image image;
    // The cast gives null both for no pick and for an element of another type, and preview_picture
    // answers null with the default picture.
    if (!preview_picture(files, dynamic_cast<const c_ui_element_file_thumbnail*>(picked_thumbnail), image))
        return fail();
    // Works on the pixels in memory, so it has to come before the PNG is written for the file to
    // show its effect.
    workshop_template_thumbnail_path(files, image, upload_request.tags);

    // Written once, in the private staging folder that is also the content folder: a
    // copy in the shared temporary folder could be swapped by another user before the upload
    // reads it.
    std::u16string preview_path;
    if (!workshop_temp_file_write_png(files, image, mm_string(preview_file), preview_path))
        return fail();
    upload_request.preview_file.assign_wstring(preview_path);

    // Set before either request goes out, because update_workshop_upload ignores answers unless
    // this view is current.
    set_view(platform, mission_editor_view_uploading, false);
    // A new item has no id to submit against yet, so its submission waits in
    // update_workshop_upload until the create call has answered.
    if (upload_request.is_new_item)
    {
        create_item_call_result = std::make_unique<mm_api_steam::workshop_create_item_request>();
        workshop_create_item(*create_item_call_result);
    }
    else
        submit_workshop_upload(upload_request);
}

void c_game_state_mission_editor::update_workshop_upload(mm_platform& platform)
{
    if (current_view != mission_editor_view_uploading)
        return;
    if (create_item_call_result != nullptr)
    {
        const mm_api_steam::workshop_create_item_request& created = *create_item_call_result;
        if (!created.completed)
            return;
        // `created` refers into the object that is reset below, so the verdict and the new id are
        // both taken out first.
        const bool ok = answered_ok(created.completed, created.io_failure, created.result);
        if (ok)
            upload_request.published_file_id = created.published_file_id;
        // Gone before the update is sent: its holder unregisters as it goes.
        create_item_call_result.reset();
        if (ok)
            submit_workshop_upload(upload_request);
        else
            set_view(platform, mission_editor_view_upload_failed, false);
        return;
    }
    if (upload_call_result != nullptr)
    {
        const mm_api_steam::workshop_upload_item_request& submitted = *upload_call_result;
        if (!submitted.completed)
            return;
        // The staged copy is needed only until the service has answered, whatever it said.
        if (upload_request.content_folder.length != 0)
            file_directory_delete_recursive(platform.file_system, upload_request.content_folder.to_wstring());
        // Copied to locals because `submitted` dies with the reset, while the choice of view still
        // needs the verdict.
        const bool ok = answered_ok(submitted.completed, submitted.io_failure, submitted.result);
        const bool is_new = upload_request.is_new_item;
        upload_call_result.reset();
        set_view(platform,
                 ok ? (is_new ? mission_editor_view_upload_complete : mission_editor_view_update_complete)
                    : (is_new ? mission_editor_view_upload_failed : mission_editor_view_update_failed),
                 false);
        return;
    }
    // Reached when neither call is held: with nothing left to wait for, the editor leaves the
    // uploading view.
    set_view(platform, home_view, false);
}
