/*
 * Sends one Workshop item update to Steam and records its outcome in a request object that callers
 * poll. The submit function resets the request, fills an update handle field by field, submits it
 * and then binds the call result; the answer later arrives in on_submitted, which copies it into
 * the request.
 */
#include "engine/net/workshop/workshop_item_update.h"

#include "engine/platform/mm_steam_api.h"

#include <vector>

void mm_api_steam::workshop_upload_item_request::on_submitted(steam_submit_item_update_result* answer, bool failure)
{
    completed = true;
    io_failure = failure;
    result = answer->result;
    published_file_id = answer->published_file_id;
    needs_to_accept_agreement = answer->needs_to_accept_agreement;
}

void workshop_submit_item_update(const workshop_item_update_request& update,
                                 mm_api_steam::workshop_upload_item_request& request)
{
    // Dropped first, so that a late answer to an earlier upload cannot overwrite the fields reset
    // below.
    request.call_result.cancel();
    request.completed = false;
    request.io_failure = false;
    request.result = 0;
    request.published_file_id = 0;
    request.needs_to_accept_agreement = false;

    const steam_ugc_update_handle_t handle = steam_ugc_start_item_update(steam_get_app_id(), update.published_file_id);
    steam_ugc_set_item_title(handle, update.title.c_str());
    if (!update.description.empty())
        steam_ugc_set_item_description(handle, update.description.c_str());
    steam_ugc_set_item_visibility(handle,
                                  update.is_public ? steam_ugc_visibility_public : steam_ugc_visibility_private);
    // Holds borrowed pointers into update.tags, so those strings must stay unchanged until the
    // tags are set.
    std::vector<const char*> tags;
    for (const mm_string& tag : update.tags)
        tags.push_back(tag.c_str());
    steam_ugc_set_item_tags(handle, tags.data(), uint32_t(tags.size()));
    steam_ugc_set_item_content(handle, update.content_folder.c_str());
    steam_ugc_set_item_preview(handle, update.preview_file.c_str());
    const steam_api_call_t call = steam_ugc_submit_item_update(handle, update.change_note.c_str());

    request.update_handle = handle;
    if (call == steam_api_call_invalid)
    {
        // No answer would ever come: the screens waiting on it would wait for ever.
        request.completed = true;
        request.result = steam_result_fail;
        return;
    }
    // Registers the address of `request`, which must therefore stay in place until the answer
    // comes or is cancelled.
    request.call_result.set(call, &request, &mm_api_steam::workshop_upload_item_request::on_submitted);
}
