/*
 * Finds a fire's record by its id, scanning the list front to back.
 */
#include "game/world/trees/forest_fire_record.h"

const forest_fire_record* forest_fire_list::find(uint64_t objective_id) const
{
    for (const forest_fire_record& record : records)
        if (record.objective_id == objective_id)
            return &record;
    return nullptr;
}
