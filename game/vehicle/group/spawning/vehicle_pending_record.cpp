/*
 * Drops the list's shares of one vehicle's pending records, passing over null slots.
 */
#include "game/vehicle/group/spawning/vehicle_pending_record.h"

void vehicle_pending_records_release(vehicle_pending_record_list& list, uint32_t vehicle_id)
{
    // Runs backwards, so a removal shifts only entries already checked.
    for (uint32_t i = list.size(); i-- > 0;)
        if (list.get(i) != nullptr && list.get(i)->vehicle_id == vehicle_id)
            list.remove_at(i);
}
