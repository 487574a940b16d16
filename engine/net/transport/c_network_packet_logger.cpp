/*
 * Labels the statistic records of a UI element of no size with the catalogue names, splitting the
 * transport kinds at 12 between two pairs of tables.
 */
#include "engine/net/transport/c_network_packet_logger.h"

namespace
{

// The transport kinds from here on belong to tables C and D.
constexpr uint32_t first_late_transport_kind = 12;
// The parent's middle left.
constexpr uint32_t logger_anchor = 4;

} // namespace

c_network_packet_logger::c_network_packet_logger()
    : mm_ui_element_composite(0.0f, 0.0f, 0.0f, 0.0f, logger_anchor, mm_color8{})
{
}

void c_network_packet_logger::set_type_names()
{
    for (uint32_t i = 0; i < first_late_transport_kind; ++i)
        transport_a[i].name.assign_c_string(network_message_logger_name(i));
    for (uint32_t i = first_late_transport_kind; i < transport_table_size; ++i)
        transport_d[i].name.assign_c_string(network_message_logger_name(i));
    // Runs after both loops above, since B copies A and C copies D. Kind 11 is thus named in A and
    // B and stays empty in C and D; kind 12 is the reverse.
    for (uint32_t i = 0; i < transport_table_size; ++i)
    {
        transport_b[i].name = transport_a[i].name;
        transport_c[i].name = transport_d[i].name;
    }
    for (uint32_t i = 0; i < request_table_size; ++i)
        requests[i].name.assign_c_string(client_to_server_request_logger_name(i));
    for (uint32_t i = 0; i < event_table_size; ++i)
        events[i].name.assign_c_string(server_to_client_event_logger_name(i));
}
