/*
 * Walks the body's components and puts into the set what its collision is built from. Cells
 * flagged for physics become collision voxels, and a component whose definition asks for bounding
 * box physics adds the definition's collision shape as a child. One component can give both. Child
 * transforms are relative to the centre of mass, so that must be settled before the call.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"

void c_scene_vehicle_body::collect_collision_voxels(collision_voxel_set& set)
{
    // Fill positions start afresh here, while the definition children below are appended to those
    // the set already holds.
    set.fill_positions = mm_queue<mm_vec3_s32>();
    for (c_scene_vehicle_component_base* component : components)
    {
        const component_definition* definition = component->definition;
        mm_mat3_s32 rotation;
        for (int i = 0; i < 9; ++i)
            rotation.m[i] = component->rotation[i];
        if (const mm_queue<component_voxel_definition>* cells = component_cell_list(*component))
            for (const component_voxel_definition& cell : *cells)
            {
                if ((cell.flags & component_voxel_definition::flag_physics) == 0)
                    continue;
                mm_vec3_s32 q;
                if (!component_body_cell(*component, cell.position, q))
                    continue;
                // A component without a definition can still give cells; it counts as having no
                // mirror flags.
                const uint8_t mirror = definition != nullptr ? definition->mirror_flags : 0;
                set.add_voxel(collision_voxel::build(cell.physics_shape, q, mirror, rotation, cell.physics_shape_rotation));
            }

        if (definition == nullptr || (definition->flags & component_definition::flag_bounding_box_physics) == 0 ||
            definition->collision_shape == nullptr)
            continue;
        // The box sits at the middle of its two corners, turned with the component.
        const mm_mat4 place = component_local_transform(*component);
        const mm_vec3 m = {0.5f * (definition->bb_physics_min.x + definition->bb_physics_max.x),
                           0.5f * (definition->bb_physics_min.y + definition->bb_physics_max.y),
                           0.5f * (definition->bb_physics_min.z + definition->bb_physics_max.z)};
        collision_definition_child child;
        child.local_transform = place;
        // The midpoint goes through the component's rotation and translation, then the centre of
        // mass is taken off. Unrotated, with the component at x = 2, corners at -0.5 and 1.5 and
        // the centre of mass at 1, the child sits at 2 + 0.5 - 1 = 1.5.
        child.local_transform.m[12] = place.m[0] * m.x + place.m[4] * m.y + place.m[8] * m.z + place.m[12] - center_of_mass.x;
        child.local_transform.m[13] = place.m[1] * m.x + place.m[5] * m.y + place.m[9] * m.z + place.m[13] - center_of_mass.y;
        child.local_transform.m[14] = place.m[2] * m.x + place.m[6] * m.y + place.m[10] * m.z + place.m[14] - center_of_mass.z;
        child.shape = definition->collision_shape.get();
        set.definition_children.push_back(child);
    }
}
