#pragma once

#include "engine/net/workshop/ugc_query_parameters.h"
#include "engine/net/workshop/workshop_item_details.h"
#include "engine/platform/mm_steam_call_result.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Lists the local user's subscribed or published Workshop items of this game, newest update
// first, one page of up to 50 at a time: after a full page the next page is asked for at
// once, so the callback receives a long listing page by page, and a listing that fills its
// last page exactly ends with an empty list. Only ordinary items (file type 0) are passed
// on; with local filtering, only those whose tags match a required tag. A query that cannot
// be made or sent answers an empty list at once; a failed query answers nothing.
//
// Runs on the thread that runs the layer's callbacks. The callback may release the query,
// send a new one or destroy the handler.
class c_steam_ugc_query_handler
{
public:
    using result_callback_t = void (*)(const mm_queue<workshop_item_details>& results, void* user);
    static constexpr uint64_t no_query = ~uint64_t(0);

    result_callback_t result_callback = nullptr;
    void* user = nullptr;
    // The open query; no_query when there is none.
    uint64_t query_handle = no_query;
    uint32_t page = 1;
    // A copy of the last query's parameters.
    ugc_query_parameters parameters;
    mm_steam_call_result<c_steam_ugc_query_handler, steam_ugc_query_completed> call_result;

    c_steam_ugc_query_handler() = default;
    // Drops a pending answer and releases the open query.
    ~c_steam_ugc_query_handler();
    c_steam_ugc_query_handler(const c_steam_ugc_query_handler&) = delete;
    c_steam_ugc_query_handler& operator=(const c_steam_ugc_query_handler&) = delete;

    // Releases a query still open, then queries page `page_number`.
    void send_query(const ugc_query_parameters& query_parameters, result_callback_t callback, void* user_pointer,
                    uint32_t page_number);
    void on_query_completed(steam_ugc_query_completed* result, bool io_failure);
    // True when one of the comma-separated pieces of `tags` equals a required tag, letters
    // A to Z compared without case; false without required tags.
    bool match_tags(const mm_string& tags) const;
    void release_query();
};
