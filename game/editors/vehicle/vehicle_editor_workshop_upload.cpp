/*
 * Carries one Workshop submission from picture to answer, and builds its change notes and preview
 * images. Staging stamps and writes the preview, sets the texts and, for a new item, asks for its
 * creation. Once created_ok holds, submit sends the content under the new id; an update skips
 * creation and uses published_id. The staged files are deleted last, since the upload reads them.
 */
#include "game/editors/vehicle/vehicle_editor_workshop_upload.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_steam_ugc.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"

#include <cstring>

// For a new item this needs the answer to create, because the id comes from its holder. That
// holder is dropped at the end, after the id has been read, so created_ok is false from then on.
void workshop_upload_parameters::submit()
{
    workshop_item_update_request update;
    update.published_file_id =
        is_new && create_request != nullptr ? create_request->published_file_id : published_id;
    update.title = title;
    // An update keeps the description the item has.
    if (is_new)
        update.description = description;
    for (const mm_string& tag : tags)
        update.tags.push_back(tag);
    update.content_folder.assign_wstring(content_folder);
    update.preview_file.assign_wstring(preview_path);
    update.change_note = change_note;
    update.is_public = is_public;
    // A holder replaced here unregisters its call result as it goes.
    submit_request = std::make_unique<mm_api_steam::workshop_upload_item_request>();
    workshop_submit_item_update(update, *submit_request);
    create_request.reset();
}

void workshop_upload_parameters::create()
{
    // A holder replaced here unregisters its call result as it goes.
    create_request = std::make_unique<mm_api_steam::workshop_create_item_request>();
    workshop_create_item(*create_request);
}

bool workshop_upload_parameters::stage_preview_and_start(mm_file_system& files, mm_image& image,
                                                         const mm_string& item_title, const char* item_description,
                                                         mm_queue<mm_string>&& item_tags)
{
    // The result is ignored on purpose of flow: without a matching template the picture goes out
    // unstamped. The tags are read here, before they are moved into the record below.
    workshop_template_thumbnail_path(files, image, item_tags);
    std::u16string preview;
    // On failure the record's texts, tags and preview path are still the earlier ones, though the
    // image may already be stamped.
    if (!workshop_temp_file_write_png(files, image, mm_string("workshop_preview.png"), preview))
        return false;
    preview_path = preview;
    title = item_title;
    description = mm_string(item_description);
    tags = std::move(item_tags);
    is_public = true;
    if (is_new)
    {
        // Uses the title set just above. For an update the note is left alone, so the caller sets
        // it, and also calls submit itself.
        change_note = workshop_new_item_change_note(title);
        create();
    }
    return true;
}

// False both while the answer is pending and after a failure; the holder's completed flag tells
// the two apart.
bool workshop_upload_parameters::created_ok() const
{
    return create_request != nullptr && create_request->completed && !create_request->io_failure &&
           create_request->result == steam_result_ok;
}

bool workshop_upload_parameters::submitted_ok() const
{
    return submit_request != nullptr && submit_request->completed && !submit_request->io_failure &&
           submit_request->result == steam_result_ok;
}

// Call it once the submission has ended. The paths are kept, and an empty one is skipped so that
// no recursive delete starts from it.
void workshop_upload_parameters::delete_staging(mm_file_system& files) const
{
    if (!content_folder.empty())
        file_directory_delete_recursive(files, content_folder);
    if (!preview_path.empty())
        file_delete_locked(files, preview_path, false);
}

mm_string workshop_new_item_change_note(const mm_string& title)
{
    return mm_string("Uploaded ").concat(title).concat_c_string(" to the Workshop.");
}

mm_string workshop_update_change_note(const mm_string& title, const mm_string& old_title)
{
    mm_string note = mm_string("Updated ").concat(title).concat_c_string(". ");
    // Renaming "Raft" to "Boat" gives: Updated Boat. Renamed vehicle from "Raft" to "Boat". Both
    // forms end in a space.
    if (!old_title.equals(title))
        note = note.concat_c_string("Renamed vehicle from \"")
                   .concat(old_title)
                   .concat_c_string("\" to \"")
                   .concat(title)
                   .concat_c_string("\". ");
    return note;
}

bool workshop_custom_thumbnail_chosen(const mm_string& path)
{
    return !path.empty() && !path.equals_c_string(c_ui_custom_thumbnail_picker_view::default_thumbnail_file);
}

// Reads under the user data root, whereas the templates come from the game data.
bool workshop_read_custom_thumbnail(mm_file_system& files, const mm_string& path, mm_byte_buffer& pixels)
{
    return user_file_read_png_of_size(files, path, pixels, workshop_template_side, workshop_template_side,
                                      mm_file_root_user_data);
}

void workshop_fill_preview(mm_image& image)
{
    image.allocate(mm_image_format_rgba, uint16_t(workshop_template_side), uint16_t(workshop_template_side));
    // Copies the colour as four raw bytes per pixel, so mm_color8 has to match the RGBA byte
    // order. The bound stops before a partial pixel.
    for (uint32_t i = 0; i + 4 <= image.pixels.size; i += 4)
        std::memcpy(image.pixels.data + i, &workshop_preview_background, 4);
}

void workshop_custom_preview(mm_file_system& files, const mm_string& path, mm_image& image)
{
    // A custom picture's bytes are taken as read: a trip through a texture and back would
    // give the same RGBA rows.
    mm_byte_buffer pixels;
    // The image must already be allocated at preview size. Equal sizes let one memcpy take the
    // whole picture; a mismatch falls back to the placeholder, as a failed read does.
    if (workshop_read_custom_thumbnail(files, path, pixels) && pixels.size == image.pixels.size)
        std::memcpy(image.pixels.data, pixels.data, pixels.size);
    else
        c_ui_custom_thumbnail_picker_view::placeholder_picture(files, image);
}
