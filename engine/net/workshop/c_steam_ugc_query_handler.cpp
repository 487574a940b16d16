/*
 * Runs a paged Workshop query and hands the accepted items to a callback. send_query opens a query
 * and ties its answer to on_query_completed, which filters the page, releases the query and, after
 * a full page, calls send_query again. At most one query is open per handler, held in
 * query_handle.
 */
#include "engine/net/workshop/c_steam_ugc_query_handler.h"

#include "engine/platform/mm_steam_api.h"

#include <algorithm>

c_steam_ugc_query_handler::~c_steam_ugc_query_handler()
{
    // The pending answer is bound to this object, so it is cancelled before the object goes.
    call_result.cancel();
    release_query();
}

void c_steam_ugc_query_handler::send_query(const ugc_query_parameters& query_parameters, result_callback_t callback,
                                           void* user_pointer, uint32_t page_number)
{
    parameters.assign(query_parameters);
    result_callback = callback;
    user = user_pointer;
    page = page_number;
    // One query per handler: one left open would never be released, and the answer of a
    // replaced one must not page on.
    call_result.cancel();
    release_query();

    const uint32_t app_id = steam_get_app_id();
    const uint32_t list_type = parameters.subscribed != 0 ? steam_ugc_list_subscribed : steam_ugc_list_published;
    // Steam wants the account id here, which is the low 32 bits of the 64-bit Steam id. The game's
    // app id is given twice, as creator and as consumer.
    query_handle = steam_ugc_create_query_user_request(uint32_t(steam_get_local_id()), list_type,
                                                       steam_ugc_matching_items, steam_ugc_sort_last_updated_desc,
                                                       app_id, app_id, page);
    if (query_handle != steam_ugc_query_invalid)
    {
        // Tags must be added before the request is sent. With local filtering they are left out,
        // and match_tags does the work when the page arrives.
        if (!parameters.filter_locally)
        {
            for (const mm_string& tag : parameters.required_tags)
                steam_ugc_add_required_tag(query_handle, tag.c_str());
        }
        steam_api_call_t call = steam_ugc_send_query_request(query_handle);
        if (call != steam_api_call_invalid)
        {
            // The query stays open from here until its answer is handled or it is replaced.
            call_result.set(call, this, &c_steam_ugc_query_handler::on_query_completed);
            return;
        }
        release_query();
    }
    // Reached when the query could not be made or sent. The callback then runs before send_query
    // returns.
    if (callback != nullptr)
    {
        const mm_queue<workshop_item_details> none;
        callback(none, user_pointer);
    }
}

void c_steam_ugc_query_handler::on_query_completed(steam_ugc_query_completed* result, bool io_failure)
{
    if (io_failure || result->result != steam_result_ok)
    {
        if (result->handle == query_handle)
            release_query();
        else
            steam_ugc_release_query_request(result->handle);
        return;
    }

    mm_queue<workshop_item_details> kept;
    // A page holds at most 50 results, whatever the count says.
    const uint32_t count = std::min(result->num_results_returned, steam_ugc_page_size);
    for (uint32_t i = 0; i < count; ++i)
    {
        workshop_item_details* details = kept.emplace_back();
        // The item is filled in place at the end of the list and popped again if rejected. The
        // file type and tags are looked at just when the result could be fetched.
        if (!steam_ugc_get_query_result(result->handle, i, details) ||
            details->file_type != steam_ugc_file_type_community ||
            (parameters.filter_locally && !match_tags(details->get_tags())))
            kept.pop_back();
    }

    // The callback may destroy the handler: nothing of it is used after the call.
    const result_callback_t callback = result_callback;
    void* const user_pointer = user;
    // The reported count decides, not the number kept: if 50 items came back and 3 passed the
    // filter, there may still be another page.
    if (result->num_results_returned == steam_ugc_page_size)
    {
        release_query();
        ugc_query_parameters next;
        next.assign(parameters);
        send_query(next, callback, user_pointer, page + 1);
    }
    else
        release_query();

    if (callback != nullptr)
        callback(kept, user_pointer);
}

bool c_steam_ugc_query_handler::match_tags(const mm_string& tags) const
{
    mm_queue<mm_string> pieces;
    tags.split(",", pieces);
    for (const mm_string& piece : pieces)
    {
        const mm_string lower = piece.to_lower();
        for (const mm_string& required : parameters.required_tags)
        {
            // One match is enough: the tags "Ship,Rover" satisfy a required "rover".
            if (lower.equals(required.to_lower()))
                return true;
        }
    }
    return false;
}

void c_steam_ugc_query_handler::release_query()
{
    // Resetting the handle after a release lets several paths call this without releasing a query
    // twice.
    if (query_handle == no_query)
        return;
    steam_ugc_release_query_request(query_handle);
    query_handle = no_query;
}
