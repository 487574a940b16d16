#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One forest fire of the world as the missions follow it: its own id, how many of its trees
// burn, and the box round them.
struct forest_fire_record
{
    uint64_t objective_id = 0;
    uint32_t burning_tree_count = 0;
    mm_vec3_f64 box_min;
    mm_vec3_f64 box_max;
};

// The world's forest fires, in the order they started. A fire that went out stays listed with
// no burning trees until the next grouping, so that its end can be seen.
class forest_fire_list
{
public:
    mm_queue<forest_fire_record> records;
    uint64_t next_objective_id = 1;

    // The fire with the id; null when there is none.
    const forest_fire_record* find(uint64_t objective_id) const;
};
