#include "game/editors/vehicle/paint/component_hit.h"

#include "engine/foundation/math/mm_mat4.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_raycast.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

mm_mat4_f64 editor_component_world(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_component_base& component)
{
    const c_scene_vehicle_body& body = *component.body;
    const mm_mat4_f64 placed = math_mat4_f64_mul(math_mat4_f64_from_mat4(body.local_transform),
                                                 math_mat4_f64_from_mat4(component_local_transform(component)));
    return math_mat4_f64_mul(vehicle.transform, placed);
}

bool editor_component_mesh_hit(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_component_base& component,
                               uint32_t set, const mm_ray& ray, float& distance, mm_color8& texel)
{
    const component_definition& definition = *component.definition;
    const mm_mat4_f64 world = math_mat4_f64_mul(editor_component_world(vehicle, component),
                                                math_mat4_f64_from_mat4(definition.mirror_matrix));
    uint32_t color = 0;
    if (!mesh_raycast_triangles(definition.get_primary().mesh_sets[set], ray, world, distance,
                                definition.mirror_parity != 0, color))
        return false;
    texel = math_color8_from_u32(color);
    return true;
}
