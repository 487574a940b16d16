#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/requests/client_to_server_request_catalogue.h"
#include "engine/net/transport/network_message_catalogue.h"
#include "engine/ui/mm_ui_element_composite.h"

#include <cstdint>

// The traffic of one message type, labelled with the type's short name: seven counters,
// all 0 until something counts into them (nothing does yet).
struct c_network_packet_statistic
{
    static constexpr uint32_t counter_count = 7;

    mm_string name;
    uint32_t counters[counter_count] = {};
};

// Traffic per message type: four tables over the transport's message kinds, one over the
// request kinds and one over the event kinds, each indexed directly by kind (index 0 is
// "none"). The network api owns one; it is a UI element (anchored at the parent's middle
// left, of no size) so that a developer panel could show it.
class c_network_packet_logger : public mm_ui_element_composite
{
public:
    static constexpr uint32_t transport_table_size = network_message_kind_count + 1;
    static constexpr uint32_t request_table_size = client_to_server_request_kind_count + 1;
    static constexpr uint32_t event_table_size = server_to_client_event_kind_count + 1;

    // Tables A and B name the kinds up to 11, C and D the kinds from 12 on.
    c_network_packet_statistic transport_a[transport_table_size];
    c_network_packet_statistic transport_b[transport_table_size];
    c_network_packet_statistic transport_c[transport_table_size];
    c_network_packet_statistic transport_d[transport_table_size];
    c_network_packet_statistic requests[request_table_size];
    c_network_packet_statistic events[event_table_size];
    // The word after the tables; 0.
    uint32_t trailing_word = 0;

    // Every name empty and every counter 0 until set_type_names.
    c_network_packet_logger();

    // Names every record from the catalogues; a kind without a name keeps an empty one.
    // Called once by the owner after construction.
    void set_type_names();
};
