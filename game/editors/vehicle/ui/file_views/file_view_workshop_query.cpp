/*
 * Starts, follows and ends the Workshop query behind a file view, tying the view's loading flag to
 * the handler's open query.
 */
#include "game/editors/vehicle/ui/file_views/file_view_workshop_query.h"

void file_view_send_workshop_query(c_steam_ugc_query_handler& query, const ugc_query_parameters& parameters,
                                   bool& loading, c_steam_ugc_query_handler::result_callback_t callback, void* view)
{
    loading = true;
    // The handler releases the query still open and drops its answer.
    query.send_query(parameters, callback, view, 1);
}

void file_view_workshop_page_taken(const c_steam_ugc_query_handler& query, bool& loading)
{
    // A handle still open means more pages are to come, so the flag is left as it is.
    if (query.query_handle == c_steam_ugc_query_handler::no_query)
        loading = false;
}

void file_view_end_workshop_query(c_steam_ugc_query_handler& query)
{
    query.call_result.cancel();
    query.release_query();
}
