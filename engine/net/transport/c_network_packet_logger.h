#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/requests/client_to_server_request_catalogue.h"
#include "engine/net/transport/network_message_catalogue.h"
#include "engine/ui/mm_ui_element_composite.h"

#include <cstdint>

// The traffic of one message type, labelled with the type's short name.
struct network_packet_type_statistics
{
    mm_string name;
    uint32_t packet_count = 0;
    uint32_t byte_count = 0;
};

// Traffic per message type: four tables over the transport's message kinds, one over the
// request kinds and one over the event kinds, each indexed directly by kind (index 0 is
// "none"). The network api owns one; it is a UI element so that a developer panel can show
// it.
class c_network_packet_logger : public mm_ui_element_composite
{
public:
    static constexpr uint32_t transport_table_size = network_message_kind_count + 1;
    static constexpr uint32_t request_table_size = client_to_server_request_kind_count + 1;
    static constexpr uint32_t event_table_size = server_to_client_event_kind_count + 1;

    // Tables A and B name the kinds up to 11, C and D the kinds from 12 on.
    network_packet_type_statistics transport_a[transport_table_size];
    network_packet_type_statistics transport_b[transport_table_size];
    network_packet_type_statistics transport_c[transport_table_size];
    network_packet_type_statistics transport_d[transport_table_size];
    network_packet_type_statistics requests[request_table_size];
    network_packet_type_statistics events[event_table_size];

    // Every name empty and every counter 0 until set_type_names.
    c_network_packet_logger();

    // Names every record from the catalogues; a kind without a name keeps an empty one.
    // Called once by the owner after construction.
    void set_type_names();
};
