/*
 * Adds a block's editor-only mesh to the render list, combining body, placement and mirror into
 * one matrix.
 */
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"

void draw_component_editor_only_mesh(const c_scene_vehicle_component_base& component, c_mesh_render_list& list,
                                     const mm_mat4_f64& body_world)
{
    const component_definition* definition = component.definition;
    if (definition == nullptr || definition->mesh_editor_only_name.empty())
        return;
    // Only the mesh comes from variant 0; the name check, mirror matrix and parity use the block's
    // own definition.
    const component_definition& primary = definition->variants[0] != nullptr ? *definition->variants[0] : *definition;
    const mm_mat4_f64 placement = component_placement_f64(component, {});
    // Read from right to left: mirror the mesh, place it in the body, then move it into the world.
    const mm_mat4_f64 at = math_mat4_f64_mul(math_mat4_f64_mul(body_world, placement),
                                             math_mat4_f64_from_mat4(definition->mirror_matrix));
    render_list_add_mesh(primary.mesh_sets[5], list, at, definition->mirror_parity);
}
