#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "engine/net/workshop/workshop_item_update.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <memory>
#include <string>

// One Workshop submission, of a vehicle or of a microcontroller: the item's texts, its staging
// folder and preview, and the two pending answers (the item's creation, then its update). The
// record owns its texts and answers; a holder it lets go unregisters its call result.
struct workshop_upload_parameters
{
    mm_string title;
    // Given to a new item; an update keeps the item's own.
    mm_string description;
    mm_queue<mm_string> tags;
    // The item an update goes to.
    uint64_t published_id = 0;
    bool is_new = true;
    mm_string change_note;
    bool is_public = false;
    std::u16string content_folder;
    std::u16string preview_path;
    std::unique_ptr<mm_api_steam::workshop_create_item_request> create_request;
    std::unique_ptr<mm_api_steam::workshop_upload_item_request> submit_request;

    // The update of the created (new) or existing item, with a fresh answer holder; the
    // creation's holder is given up.
    void submit();
};
