#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <memory>

// A record the world keeps for a vehicle that has not spawned yet, shared with whatever
// waits for that vehicle; the world derives its own payload from it. When the vehicle
// enters the world, the world's share is dropped.
struct vehicle_pending_record
{
    virtual ~vehicle_pending_record() = default;
    uint32_t vehicle_id = 0;
};

// The world's pending records, in the order it made them.
using vehicle_pending_record_list = mm_queue<std::shared_ptr<vehicle_pending_record>>;

// Drops every record of the vehicle from the list; the others keep their order.
void vehicle_pending_records_release(vehicle_pending_record_list& list, uint32_t vehicle_id);
