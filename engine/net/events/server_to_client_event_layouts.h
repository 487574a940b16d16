#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/records/c_inventory_item.h"

#include <cstdint>

// Payload layouts that several event kinds share, so their bytes cannot drift apart: the
// kinds differ on the wire only by their kind number.

void serialise_one_bool_payload(mm_stream& stream, bool& value);
void serialise_id_and_buffer_payload(mm_stream& stream, uint32_t& id, mm_byte_buffer& data);

// A single bool.
template <uint32_t kind_number>
class server_to_client_event_one_bool : public server_to_client_event_of_kind<kind_number>
{
public:
    bool value = false;

    void serialise(mm_stream& stream) override { serialise_one_bool_payload(stream, value); }
};

// An id, then a byte buffer holding a document about the thing it names.
template <uint32_t kind_number>
class server_to_client_event_id_and_buffer : public server_to_client_event_of_kind<kind_number>
{
public:
    uint32_t id = 0;
    mm_byte_buffer data;

    void serialise(mm_stream& stream) override { serialise_id_and_buffer_payload(stream, id, data); }
};

// A player hands an inventory item to a vehicle component or takes one from it.
struct vehicle_item_transfer
{
    uint16_t peer_id = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // The acting player's inventory slot.
    uint32_t slot_index = 0;
    c_inventory_item item;
    // Chooses between the component's two ways of taking the item.
    bool alternate_way = false;

    // The voxel position as three separate values.
    void serialise(mm_stream& stream);
};

template <uint32_t kind_number>
class server_to_client_event_vehicle_item_transfer : public server_to_client_event_of_kind<kind_number>
{
public:
    vehicle_item_transfer transfer;

    void serialise(mm_stream& stream) override { transfer.serialise(stream); }
};
