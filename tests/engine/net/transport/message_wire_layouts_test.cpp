#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/requests/client_to_server_request_catalogue.h"

#include "message_wire_layout_rows.h"

#include <gtest/gtest.h>

// Every request and event kind of the catalogues, built with a distinct value in every
// field, writes the bytes its field table gives and reads them back whole.
TEST(message_wire_layouts, every_request_and_event_kind_writes_its_field_table)
{
    {
        SCOPED_TRACE("requests");
        check_wire_layout_rows(request_wire_layout_rows(), client_to_server_request_kind_count,
                               &client_to_server_request_create, &client_to_server_request_logger_name);
    }
    {
        SCOPED_TRACE("events");
        std::vector<wire_layout_row<c_server_to_client_event>> rows = player_event_wire_layout_rows();
        for (wire_layout_row<c_server_to_client_event>& row : world_event_wire_layout_rows())
            rows.push_back(std::move(row));
        check_wire_layout_rows(rows, server_to_client_event_kind_count, &server_to_client_event_create,
                               &server_to_client_event_logger_name);
    }
}
