/*
 * Joins ladders that line up into runs and registers one record per run. Ladders are first reduced
 * to anchor cells in body space; then each unvisited one with a valid rotation, in component
 * order, becomes the head of a run that grows at both ends until no further ladder fits. The two
 * end anchors and the head's orientation make up the record, which the ladders of the run then
 * share. A ladder that finds no partner gets no record.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/world/c_vehicle_world_ladders.h"
#include "game/vehicle/framework/placement/component_axes.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{

struct ladder_entry
{
    c_scene_vehicle_component_ladder* ladder = nullptr;
    mm_vec3_s32 anchor;
    bool visited = false;
};

mm_vec3_s32 add_scaled(const mm_vec3_s32& a, const mm_vec3_s32& b, int32_t k)
{
    return {int32_t(int64_t(a.x) + int64_t(b.x) * k), int32_t(int64_t(a.y) + int64_t(b.y) * k),
            int32_t(int64_t(a.z) + int64_t(b.z) * k)};
}

// Cells are a quarter unit wide; subtracting the centre of mass makes the point relative to it.
mm_vec3_f64 ladder_point(const mm_vec3_s32& cell, const mm_vec3& center)
{
    return {double(cell.x) * 0.25 - center.x, double(cell.y) * 0.25 - center.y, double(cell.z) * 0.25 - center.z};
}

} // namespace

void c_scene_vehicle_body::build_ladders(c_vehicle_world_ladders& registry)
{
    mm_queue<ladder_entry> entries;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        if (component->definition == nullptr || component->definition->type != vehicle_component_type_ladder)
            continue;
        c_scene_vehicle_component_ladder* ladder = component->as_ladder();
        if (ladder == nullptr)
            continue;
        ladder_entry entry;
        entry.ladder = ladder;
        entry.anchor = add_scaled(component_rotate(*ladder, ladder->definition->aux_voxel_a), ladder->voxel_position, 1);
        entries.push_back(entry);
    }

    // Whether a gap cell between two ladders is clear: no solid cell in the 3 × 3 square of
    // the first ladder's side axes around it.
    auto gap_is_clear = [&](const mm_vec3_s32& gap, const component_axes& axes) {
        for (int32_t a = -1; a <= 1; ++a)
            for (int32_t b = -1; b <= 1; ++b)
            {
                const mm_vec3_s32 cell = add_scaled(add_scaled(gap, axes.y, a), axes.z, b);
                // A cell counts as solid only if it is in the voxel map with flag bit 0 set, so an
                // absent cell is clear.
                const c_vehicle_voxel_entry* found = voxel_map.find(cell);
                if (found != nullptr && (found->get_flags() & 1) != 0)
                    return false;
            }
        return true;
    };

    for (uint32_t first = 0; first < entries.size(); ++first)
    {
        // The reference stays valid because entries no longer grows once this loop starts.
        ladder_entry& head = entries.get(first);
        // A forged rotation has no step to climb by.
        if (head.visited || !head.ladder->is_rotation_valid())
            continue;
        head.visited = true;
        const component_axes axes = component_rotation_axes(*head.ladder);
        const mm_vec3_s32 step = component_rotate(*head.ladder, head.ladder->definition->aux_voxel_b);
        mm_vec3_s32 start = head.anchor;
        mm_vec3_s32 end = head.anchor;
        mm_queue<c_scene_vehicle_component_ladder*> run;
        run.push_back(head.ladder);

        // Each round takes in at most one ladder and then starts over, so the ends are current and
        // a direct neighbour is preferred to one across a gap. With a lone head at (0,0,0) and a
        // step of (0,4,0), neighbours sit at y 4 or -4, and partners across a gap at 8 or -8.
        for (bool grew = true; grew;)
        {
            grew = false;
            // Searching from first + 1 is enough: an earlier entry has either headed or joined a
            // run, or has no valid rotation.
            for (uint32_t i = first + 1; i < entries.size() && !grew; ++i)
            {
                ladder_entry& candidate = entries.get(i);
                if (candidate.visited)
                    continue;
                if (same_vec3_s32(candidate.anchor, add_scaled(end, step, 1)))
                    end = candidate.anchor;
                else if (same_vec3_s32(candidate.anchor, add_scaled(start, step, -1)))
                    start = candidate.anchor;
                else
                    continue;
                candidate.visited = true;
                run.push_back(candidate.ladder);
                grew = true;
            }
            for (uint32_t i = first + 1; i < entries.size() && !grew; ++i)
            {
                ladder_entry& candidate = entries.get(i);
                if (candidate.visited)
                    continue;
                // One missing step may be bridged, but only if the place in between is clear. The
                // end then jumps to the found ladder's anchor, so the next round measures from
                // there.
                if (same_vec3_s32(candidate.anchor, add_scaled(end, step, 2)) &&
                    gap_is_clear(add_scaled(end, step, 1), axes))
                    end = candidate.anchor;
                else if (same_vec3_s32(candidate.anchor, add_scaled(start, step, -2)) &&
                         gap_is_clear(add_scaled(start, step, -1), axes))
                    start = candidate.anchor;
                else
                    continue;
                candidate.visited = true;
                run.push_back(candidate.ladder);
                grew = true;
            }
        }
        // The ends still coincide when nothing joined the head, so no record is made for a lone
        // ladder.
        if (same_vec3_s32(start, end))
            continue;

        mm_mat3 orientation;
        for (int i = 0; i < 9; ++i)
            orientation.m[i] = float(head.ladder->rotation[i]);
        // A ladder mirrored in y climbs the other face: turned half round about its z axis.
        if ((head.ladder->definition->mirror_flags & 2) != 0)
            for (int i = 0; i < 6; ++i)
                orientation.m[i] = -orientation.m[i];
        c_ladder_record* record =
            registry.add(physics_object, ladder_point(start, center_of_mass), ladder_point(end, center_of_mass),
                         orientation);
        // Without a record the ladders of the run keep whatever ladder_record they had.
        if (record == nullptr)
            continue;
        ladders.push_back(record);
        for (c_scene_vehicle_component_ladder* ladder : run)
            ladder->ladder_record = record;
    }
}
