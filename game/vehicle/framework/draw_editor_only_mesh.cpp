/*
 * Builds a block's placement directly from its integer rotation and voxel position, then adds its
 * editor-only mesh under the body's world matrix.
 */
#include "game/vehicle/framework/draw_editor_only_mesh.h"

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/mesh_set_draw.h"

void draw_component_editor_only_mesh(const c_scene_vehicle_component_base& component, c_mesh_render_list& list,
                                     const mm_mat4_f64& body_world)
{
    const component_definition* definition = component.definition;
    // An empty name means there is nothing to draw, so the mesh set is not looked at.
    if (definition == nullptr || definition->mesh_editor_only_name.empty())
        return;
    const component_definition& primary = definition->variants[0] != nullptr ? *definition->variants[0] : *definition;
    // Row i of the rotation is the component's axis i: column i of the placement.
    mm_mat4_f64 placement;
    // Matrix columns are four entries apart and rotation columns three: rotation[5] (column 1, row
    // 2) goes to m[6]. The entries not written here keep their default values.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            placement.m[column * 4 + row] = double(component.rotation[column * 3 + row]);
    // Voxels are 0.25 apart, so voxel (4, 0, -2) is placed at (1.0, 0.0, -0.5).
    math_mat4_f64_translation(placement) = {double(component.voxel_position.x) * 0.25,
                                            double(component.voxel_position.y) * 0.25,
                                            double(component.voxel_position.z) * 0.25};
    const mm_mat4_f64 at = math_mat4_f64_mul(math_mat4_f64_mul(body_world, placement),
                                             math_mat4_f64_from_mat4(definition->mirror_matrix));
    render_list_add_mesh(primary.mesh_sets[5], list, at, definition->mirror_parity);
}
