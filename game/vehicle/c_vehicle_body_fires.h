#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/vehicle_serialise_context.h"

#include <cstdint>

class c_vehicle_fire_cell;

// One burning surface kind at a voxel.
class c_vehicle_fire
{
public:
    // type, timer and the active byte.
    static constexpr uint32_t min_binary_size = 9;

    // The surface kind.
    uint32_t type = 0;
    // Ticks since it became active.
    uint32_t timer = 0;
    c_vehicle_fire_cell* cell = nullptr;
    // Set while it is on the active list and may still spread.
    bool active = false;

    // "type" (enumeration form), "timer" (u32), "active" (bool), all default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The fires of one voxel.
class c_vehicle_fire_cell
{
public:
    // An empty fire list's count and the position.
    static constexpr uint32_t min_binary_size = 14;

    mm_queue_owned<c_vehicle_fire> fires;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    // The list "nodes" / "f" of fires, then the position "pos".
    void serialise(mm_document& document, mm_xml_node* node);
};

// The burning cells of one compartment, or of the outside of the hull.
class c_vehicle_fire_map
{
public:
    // The cell count.
    static constexpr uint32_t min_binary_size = 4;

    mm_queue_owned<c_vehicle_fire_cell> cells;
    int32_t particle_accumulator = 0;
    mm_vec3 effect_centre;

    // "count" (u32), then each cell as the child record "active_fire" followed by its
    // index from 0. Reading replaces the cells; a count the document cannot hold reads
    // no cells and fails it.
    void serialise(mm_document& document, mm_xml_node* node);
    // Points every fire at its cell and appends the fires whose active flag is set.
    void collect_active(mm_queue<c_vehicle_fire*>& list);
};

// A body's fires: one map per compartment, one for the outside, and the fires that may
// still spread.
class c_vehicle_body_fires
{
public:
    mm_array<c_vehicle_fire_map> compartments;
    c_vehicle_fire_map outer;
    mm_queue<c_vehicle_fire*> active;

    // Only with the run-time flag: "outer_compartment_fires", then "compartment_fires"
    // with "size" and per compartment an element "f" holding the child record "f".
    // Reading rebuilds the active list from the outer map and the compartments in order.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};
