#include "game/editors/vehicle/vehicle_editor_workshop_upload.h"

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
