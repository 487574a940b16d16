#include "game/editors/vehicle/vehicle_editor_workshop_upload.h"

void vehicle_editor_workshop_upload::submit()
{
    workshop_item_update_request update;
    update.published_file_id =
        is_new_item && create_request != nullptr ? create_request->published_file_id : existing_item_id;
    update.title = title;
    // An update keeps the description the item has.
    if (is_new_item)
        update.description = description;
    for (const mm_string& tag : tags)
        update.tags.push_back(tag);
    update.content_folder.assign_wstring(content_folder);
    update.preview_file.assign_wstring(preview_path);
    update.change_note = status_text;
    update.is_public = is_public;
    // A holder replaced here unregisters its call result as it goes.
    submit_request = std::make_unique<mm_api_steam::workshop_upload_item_request>();
    workshop_submit_item_update(update, *submit_request);
    create_request.reset();
}
