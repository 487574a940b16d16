#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/ports/component_ports.h"

class component_definition;

// The coupling points of a block that couples through every entry of its definition: one
// record per entry, in the definition's order, each listed in `couplings`. Built anew, so
// a second build drops the old records and their joins.
void build_coupling_records(const component_definition* definition,
                            mm_queue_owned<c_vehicle_component_coupling>& records,
                            component_coupling_list& couplings);
