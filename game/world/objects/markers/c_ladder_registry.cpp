/*
 * Creates ladder records, hands out pointers to them and frees them on removal. A pointer returned
 * by add is valid until remove is called with it, or until the registry itself goes.
 */
#include "game/world/objects/markers/c_ladder_registry.h"

#include <cmath>

c_ladder_record* c_ladder_registry::add(mm_physics_scene_object* owner, const mm_vec3_f64& end_a,
                                        const mm_vec3_f64& end_b, const mm_mat3& orientation)
{
    auto* record = new c_ladder_record();
    record->end_a = end_a;
    record->end_b = end_b;
    record->orientation = orientation;
    record->owner = owner;
    const double dx = end_b.x - end_a.x;
    const double dy = end_b.y - end_a.y;
    const double dz = end_b.z - end_a.z;
    // Ends that differ by 3, 4 and 0 are 5 apart, which gives a reach of 7.
    record->reach = float(std::sqrt(dx * dx + dy * dy + dz * dz)) + 1.0f + 1.0f;
    records.push_back_owned(record);
    return record;
}

void c_ladder_registry::remove(c_ladder_record* record)
{
    if (record == nullptr)
        return;
    for (uint32_t i = 0; i < records.size(); ++i)
    {
        if (records.get(i) != record)
            continue;
        // Each call takes one climber off; a hook that does not is not asked forever.
        uint32_t asks = record->climbers.size();
        // The first climber is asked each time because the hook takes it off the list, bringing
        // another to the front.
        while (release_climber != nullptr && !record->climbers.empty() && asks-- > 0)
            release_climber(release_climber_user, record, record->climbers.get(0));
        record->climbers.clear();
        records.erase_swap_last(i);
        return;
    }
}
