/*
 * Measures straight runs of cells along a part's z axis, for rail connectors and for multibody
 * sliders. In the first pass an unclaimed connector becomes the head of its run, the others point
 * at it, and the rail's extent is stored on the head. The second pass counts matching slider cells
 * each way and hands the travel to the physics scene, so it affects only sliders whose constraint
 * exists by then. In both, the upper limit comes from the cells on the negative z side.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/assemblies/body_run_cells.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/placement/component_axes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"

#include <cmath>

namespace
{

constexpr int32_t slider_track_connector = 6;

// Definitions without a file name match only by pointer, so two unnamed blocks are not taken for
// the same one.
bool same_block(const component_definition* a, const component_definition* b)
{
    return a == b || (a != nullptr && b != nullptr && !a->file_name.empty() && a->file_name == b->file_name);
}

bool along(const mm_vec3_s32& axis, const mm_vec3_s32& a)
{
    return same_vec3_s32(axis, a) || same_vec3_s32(axis, negated_vec3_s32(a));
}

mm_vec3 track_point(const mm_vec3_s32& cell, const mm_vec3_s32& axis, float offset, const mm_vec3& center)
{
    return {float(cell.x) * 0.25f + float(axis.x) * offset - center.x,
            float(cell.y) * 0.25f + float(axis.y) * offset - center.y,
            float(cell.z) * 0.25f + float(axis.z) * offset - center.z};
}

} // namespace

void c_scene_vehicle_body::link_slider_tracks()
{
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        const component_definition* definition = component->definition;
        if (definition == nullptr || definition->type != vehicle_component_type_connector ||
            definition->connector_type != slider_track_connector)
            continue;
        // Connectors claimed by an earlier head already have a rail_head and do not start a run of
        // their own. A pointer left from an earlier linking has the same effect, so the field must
        // be null before a new pass.
        c_scene_vehicle_component_connector* head = component->as_connector();
        // A forged rotation could give a zero axis, which would step in place for ever.
        if (head == nullptr || head->rail_head != nullptr || !head->is_rotation_valid())
            continue;
        const component_axes axes = component_mirrored_axes(*head);
        const mm_vec3_s32 axis = axes.z;
        const mm_vec3_s32 up = axes.y;

        // Follows the run one way from the head; returns the count and the last cell.
        auto walk = [&](const mm_vec3_s32& step, mm_vec3_s32& last) {
            int32_t count = 0;
            last = head->voxel_position;
            mm_vec3_s32 cell;
            // The last cell moves on only after a connector is accepted, so it ends as the final
            // matching cell, or as the head's own cell when the count is 0.
            while (run_cell_step(last, step, voxel_limit, cell))
            {
                c_scene_vehicle_component_base* found = find_component_at_voxel(cell);
                c_scene_vehicle_component_connector* next = found != nullptr ? found->as_connector() : nullptr;
                if (next == nullptr || next == head || !same_block(next->definition, definition))
                    break;
                const component_axes next_axes = component_mirrored_axes(*next);
                // The up axis has to match exactly, but z may point either way, so a connector
                // turned half round about y still carries the rail.
                if (!same_vec3_s32(next_axes.y, up) || !along(next_axes.z, axis))
                    break;
                next->rail_head = head;
                count += 1;
                last = cell;
            }
            return count;
        };
        mm_vec3_s32 forward_end;
        mm_vec3_s32 backward_end;
        const int32_t forward = walk(axis, forward_end);
        const int32_t backward = walk(negated_vec3_s32(axis), backward_end);

        head->rail_head = head;
        // Half a cell is added at each end. With 2 cells forward and 1 backward the limits are
        // 0.375 and -0.625, and the end points lie 1.0 apart: four cells, the head included.
        head->rail_upper = 0.125f + 0.25f * float(backward);
        head->rail_lower = -(0.125f + 0.25f * float(forward));
        head->rail_start = track_point(backward_end, axis, -0.125f, center_of_mass);
        head->rail_end = track_point(forward_end, axis, 0.125f, center_of_mass);
        const float dx = head->rail_end.x - head->rail_start.x;
        const float dy = head->rail_end.y - head->rail_start.y;
        const float dz = head->rail_end.z - head->rail_start.z;
        head->rail_length = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
}

void c_scene_vehicle_body::set_slider_limits(mm_physics_scene& scene)
{
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        const component_definition* definition = component->definition;
        if (definition == nullptr || definition->type != vehicle_component_type_multibody ||
            definition->extender_name.empty() || !component->is_rotation_valid())
            continue;
        // The step uses the unmirrored z axis, so a mirrored slider keeps its forward and backward
        // sides, while the up comparison does take mirroring into account.
        const mm_vec3_s32 axis = component_rotation_axes(*component).z;
        const mm_vec3_s32 up = component_mirrored_axes(*component).y;

        auto walk = [&](const mm_vec3_s32& step) {
            int32_t count = 0;
            mm_vec3_s32 cell = component->voxel_position;
            // Passing cell as both input and output works because run_cell_step computes all three
            // sums before it writes, and leaves the cell alone when it fails.
            while (run_cell_step(cell, step, voxel_limit, cell))
            {
                c_scene_vehicle_component_base* found = find_component_at_voxel(cell);
                if (found == nullptr || found->definition == nullptr)
                    break;
                // The slider's own block and its extender both lengthen the run, in whatever order
                // they come.
                const mm_string& name = found->definition->file_name;
                if (!(name == definition->file_name) && !(name == definition->extender_name))
                    break;
                if (!same_vec3_s32(component_mirrored_axes(*found).y, up) ||
                    !along(component_rotation_axes(*found).z, axis))
                    break;
                count += 1;
            }
            return count;
        };
        const int32_t forward = walk(axis);
        const int32_t backward = walk(negated_vec3_s32(axis));

        // Three cells forward and none backward allow travel from -0.75 to 0; a slider without a
        // constraint is passed over.
        c_scene_vehicle_component_multibody* slider = component->as_multibody();
        if (slider != nullptr && slider->constraint != nullptr)
            scene.set_constraint_slider_linear_limits(slider->constraint, -0.25f * float(forward),
                                                      0.25f * float(backward));
    }
}
