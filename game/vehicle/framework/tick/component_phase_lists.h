#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_vehicle_component_dynamic_base;

// A body's components by tick phase, filled by each component's register_with_body when
// the vehicle enters the world and emptied when it leaves. The last four lists are walked
// by the vehicle container for its own per-tick work.
class component_phase_lists
{
public:
    using list = mm_queue<c_scene_vehicle_component_dynamic_base*>;

    list pre_update_list;
    list update_list;
    list post_update_list;
    list update_render_list;
    list apply_physics_list;
    list container_lists[4];

    // The last four lists are the body's contact record: blocks whose contacts this tick
    // the container turns into effects on characters (vehicle_contact_records.h).
    list& impact_groups() { return container_lists[0]; }
    // i is 0 or 1.
    list& push_list(uint32_t i) { return container_lists[1 + (i & 1u)]; }
    list& strike_list() { return container_lists[3]; }

    // Frees all nine lists' storage.
    void clear()
    {
        pre_update_list.clear();
        update_list.clear();
        post_update_list.clear();
        update_render_list.clear();
        apply_physics_list.clear();
        for (list& l : container_lists)
            l.clear();
    }
};
