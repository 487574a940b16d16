#pragma once

#include "engine/foundation/mm_stream.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_ticket_lock.h"
#include "engine/net/c_client_to_server_request.h"
#include "engine/net/c_inventory_item.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// A client's outgoing requests in push order. Any thread may push; reading the queue and
// deleting it belong to the one thread that owns it.
class c_client_to_server_request_queue
{
public:
    // Owned; deleted with the queue in order.
    mm_queue_owned<c_client_to_server_request> requests;

    c_client_to_server_request_queue() = default;
    c_client_to_server_request_queue(const c_client_to_server_request_queue&) = delete;
    c_client_to_server_request_queue& operator=(const c_client_to_server_request_queue&) = delete;

    // Appends the request under the lock and takes ownership of it. Null is ignored.
    void push(c_client_to_server_request* request);

    // Writes or reads the whole queue (serialise_message_list.h says how a damaged stream
    // is read). It takes no lock: only the thread that owns the queue's message calls it.
    void serialise(mm_stream& stream);

    void push_sync_item_slot(uint32_t slot_index, const c_inventory_item& item);
    void push_play_equipment_sfx(uint32_t item_type, const mm_string& sound_name, bool is_start, float volume,
                                 float pitch);

private:
    mm_ticket_lock lock;
};
