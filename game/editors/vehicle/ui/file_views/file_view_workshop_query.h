#pragma once

#include "engine/net/workshop/c_steam_ugc_query_handler.h"

// Sends a file view's Workshop query anew, first page first. `loading` (the spinner of the
// tab it fills) is set before the query goes out: one that cannot be sent answers at once,
// and that answer must end the wait.
void file_view_send_workshop_query(c_steam_ugc_query_handler& query, const ugc_query_parameters& parameters,
                                   bool& loading, c_steam_ugc_query_handler::result_callback_t callback, void* view);
// After a page was taken: the wait ends with the last page, when no query is open any more.
void file_view_workshop_page_taken(const c_steam_ugc_query_handler& query, bool& loading);
// Drops the pending answer and releases the query, so that nothing reaches the view again.
void file_view_end_workshop_query(c_steam_ugc_query_handler& query);
