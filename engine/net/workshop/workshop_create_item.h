#pragma once

#include "engine/platform/mm_steam_call_result.h"
#include "engine/platform/mm_steam_ugc.h"

#include <cstdint>

namespace mm_api_steam
{
// Waits for the answer to a new Workshop item; the uploading screens poll it.
class workshop_create_item_request
{
public:
    bool completed = false;
    bool io_failure = false;
    int32_t result = 0;
    uint64_t published_file_id = 0;
    bool needs_to_accept_agreement = false;
    mm_steam_call_result<workshop_create_item_request, steam_create_item_result> call_result;

    void on_created(steam_create_item_result* answer, bool failure);
};
}

// Asks for a new community item of this game; `request` receives the answer. A call the
// layer does not take completes `request` at once with a failed result.
void workshop_create_item(mm_api_steam::workshop_create_item_request& request);
