/*
 * Holds the payload bodies behind the shared event templates; call order is wire order, so
 * reordering a line changes every kind built on that layout.
 */
#include "engine/net/events/server_to_client_event_layouts.h"

#include "engine/net/records/voxel_position_record.h"

void serialise_one_bool_payload(mm_stream& stream, bool& value)
{
    stream.serialise_bool(value);
}

void serialise_id_and_buffer_payload(mm_stream& stream, uint32_t& id, mm_byte_buffer& data)
{
    stream.serialise(id);
    stream.serialise_byte_buffer(data);
}

void vehicle_item_transfer::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    // Goes through the helper, which keeps the position as three values between body and slot.
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(slot_index);
    item.serialise(stream);
    stream.serialise_bool(alternate_way);
}
