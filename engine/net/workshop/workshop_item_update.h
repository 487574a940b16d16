#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_call_result.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// An update of a Workshop item the user owns.
struct workshop_item_update_request
{
    uint64_t published_file_id = 0;
    mm_string title;
    // Left as it is on the item when empty.
    mm_string description;
    mm_queue<mm_string> tags;
    mm_string content_folder;
    mm_string preview_file;
    mm_string change_note;
    bool is_public = false;
};

namespace mm_api_steam
{
// Waits for the answer to a submitted update; the uploading screens poll it.
class workshop_upload_item_request
{
public:
    // The update being uploaded, for reading its progress.
    steam_ugc_update_handle_t update_handle = steam_ugc_update_invalid;
    bool completed = false;
    bool io_failure = false;
    int32_t result = 0;
    uint64_t published_file_id = 0;
    bool needs_to_accept_agreement = false;
    mm_steam_call_result<workshop_upload_item_request, steam_submit_item_update_result> call_result;

    void on_submitted(steam_submit_item_update_result* answer, bool failure);
};
}

// Starts an update of the item for this game, sets its title, its description (only when
// not empty), its visibility (public or private), tags, content folder and preview file,
// and submits it with the change note; `request` receives the answer. An update the layer
// does not take completes `request` at once with a failed result.
void workshop_submit_item_update(const workshop_item_update_request& update,
                                 mm_api_steam::workshop_upload_item_request& request);
