/*
 * Builds a client's requests and keeps them in one queue that owns them until it is written out or
 * deleted. The push_ helpers allocate and fill a request, then go through push(), the one place
 * here that takes the lock. The stream pass takes no lock.
 */
#include "engine/net/c_client_to_server_request_queue.h"

#include "engine/net/client_to_server_request_catalogue.h"
#include "engine/net/client_to_server_requests_inventory.h"
#include "engine/net/serialise_message_list.h"

void c_client_to_server_request_queue::push(c_client_to_server_request* request)
{
    // Tested before the lock, so a null request never makes the caller wait.
    if (request == nullptr)
        return;
    // Held until return, so pushes from several threads append one after another.
    mm_ticket_lock_guard guard(&lock);
    requests.push_back_owned(request);
}

void c_client_to_server_request_queue::serialise(mm_stream& stream)
{
    serialise_message_list(stream, requests, &client_to_server_request_create);
}

void c_client_to_server_request_queue::push_sync_item_slot(uint32_t slot_index, const c_inventory_item& item)
{
    // Filled in full before push(): from then on the owning thread may read or delete the request,
    // so it must not be touched here again.
    auto* request = new c_client_to_server_request_sync_item_slot();
    request->slot_index = slot_index;
    request->item = item;
    push(request);
}

void c_client_to_server_request_queue::push_play_equipment_sfx(uint32_t item_type, const mm_string& sound_name,
                                                               bool is_start, float volume, float pitch)
{
    auto* request = new c_client_to_server_request_play_equipment_sfx();
    request->item_type = item_type;
    request->sound_name = sound_name;
    request->is_start = is_start;
    request->volume = volume;
    request->pitch = pitch;
    push(request);
}
