/*
 * Rebuilds a block's coupling records from its definition, leaving both lists empty when there is
 * none.
 */
#include "game/vehicle/framework/ports/component_coupling_records.h"

#include "game/vehicle/definitions/component_definition.h"

void build_coupling_records(const component_definition* definition,
                            mm_queue_owned<c_vehicle_component_coupling>& records,
                            component_coupling_list& couplings)
{
    // Cleared before the records it points to, so it never holds pointers to destroyed ones.
    couplings.clear();
    records.clear();
    if (definition == nullptr)
        return;
    for (const component_coupling_definition& entry : definition->couplings)
    {
        auto* record = new c_vehicle_component_coupling();
        // Borrowed from the definition, which must outlive the record.
        record->definition = &entry;
        records.push_back_owned(record);
        couplings.push_back(record);
    }
}
