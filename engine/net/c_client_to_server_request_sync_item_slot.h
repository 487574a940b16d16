#pragma once

#include "engine/net/c_client_to_server_request.h"
#include "engine/net/c_inventory_item.h"

#include <cstdint>

// Asks the host to set one slot of the sender's character inventory to the given item.
class c_client_to_server_request_sync_item_slot : public c_client_to_server_request
{
public:
    static constexpr uint32_t request_kind = 74;

    uint32_t slot_index = 0;
    c_inventory_item item;

    c_client_to_server_request_sync_item_slot()
        : c_client_to_server_request(request_kind)
    {
    }
};
