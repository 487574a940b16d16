/*
 * Writing and reading go through the same calls, so their order is the payload's layout and has to
 * match on both ends.
 */
#include "engine/net/client_to_server_requests_inventory.h"

void c_client_to_server_request_sync_item_slot::serialise(mm_stream& stream)
{
    stream.serialise(slot_index);
    item.serialise(stream);
}

void c_client_to_server_request_play_equipment_sfx::serialise(mm_stream& stream)
{
    stream.serialise(item_type);
    stream.serialise_string(sound_name);
    stream.serialise_bool(is_start);
    stream.serialise(volume);
    stream.serialise(pitch);
}
