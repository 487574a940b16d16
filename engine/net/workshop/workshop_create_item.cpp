/*
 * Starts the creation of a Workshop item and stores the answer in a request object that its owner
 * polls. The request is reset before the call, and completed is set either by on_created or at
 * once on refusal.
 */
#include "engine/net/workshop/workshop_create_item.h"

#include "engine/platform/mm_steam_api.h"

void mm_api_steam::workshop_create_item_request::on_created(steam_create_item_result* answer, bool failure)
{
    completed = true;
    io_failure = failure;
    result = answer->result;
    published_file_id = answer->published_file_id;
    needs_to_accept_agreement = answer->needs_to_accept_agreement;
}

void workshop_create_item(mm_api_steam::workshop_create_item_request& request)
{
    // Cancelled first, so that the answer to an earlier call cannot fill the request after its
    // reset.
    request.call_result.cancel();
    request.completed = false;
    request.io_failure = false;
    request.result = 0;
    request.published_file_id = 0;
    request.needs_to_accept_agreement = false;
    const steam_api_call_t call = steam_ugc_create_item(steam_get_app_id(), steam_ugc_file_type_community);
    if (call == steam_api_call_invalid)
    {
        // No answer would ever come: the screens waiting on it would wait for ever.
        request.completed = true;
        // io_failure stays false here, so a poller has to look at the result as well.
        request.result = steam_result_fail;
        return;
    }
    request.call_result.set(call, &request, &mm_api_steam::workshop_create_item_request::on_created);
}
