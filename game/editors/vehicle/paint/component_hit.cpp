/*
 * Traces a ray against parts of the edited vehicle and reports what it struck: a texel colour for
 * a mesh, or a surface index and world point for a surface. Each test places its geometry with the
 * same component-to-world transform. The entered-face query starts from a finished voxel hit and
 * looks up one surface, while the loose-surface query needs no voxel and walks the component's
 * whole list. Outputs mean something only when the function returns true.
 */
#include "game/editors/vehicle/paint/component_hit.h"

#include "engine/foundation/math/mm_mat4.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_raycast.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"

#include <algorithm>
#include <cmath>

// The component must belong to a body, since the pointer is followed without a test. The rightmost
// matrix acts first: component into body, body into vehicle, vehicle into world.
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
    // The mirror stands innermost, so it reflects the mesh in its own frame before the component
    // is turned and moved.
    const mm_mat4_f64 world = math_mat4_f64_mul(editor_component_world(vehicle, component),
                                                math_mat4_f64_from_mat4(definition.mirror_matrix));
    uint32_t color = 0;
    if (!mesh_raycast_triangles(definition.get_primary().mesh_sets[set], ray, world, distance,
                                definition.mirror_parity != 0, color))
        return false;
    // Reached on a hit only, so a miss leaves the caller's texel as it was.
    texel = math_color8_from_u32(color);
    return true;
}

namespace
{
// The distance counts lengths of the ray's direction, so it is in metres only for a unit
// direction.
mm_vec3_f64 along(const mm_ray& ray, double distance)
{
    return {ray.origin.x + double(ray.direction.x) * distance, ray.origin.y + double(ray.direction.y) * distance,
            ray.origin.z + double(ray.direction.z) * distance};
}
}

bool editor_entered_face_surface(const c_scene_vehicle_group& vehicle, const vehicle_raycast_hit& hit,
                                 const mm_ray& ray, bool (*met_at_entry)(int32_t shape), uint32_t& index,
                                 mm_vec3_f64& point)
{
    const c_scene_vehicle_component_base* c = hit.component;
    const mm_queue_owned<component_surface_definition>* surfaces = c != nullptr ? component_surface_list(*c) : nullptr;
    if (surfaces == nullptr || c->body == nullptr)
        return false;
    // The offset from the component's own voxel is turned back into its unrotated frame for the
    // surface lookup. A hit at (5, 2, 3) on a component at (4, 2, 3) gives (1, 0, 0) before the
    // turn.
    const mm_vec3_s32 cell = component_unrotate(
        *c, {hit.voxel.x - c->voxel_position.x, hit.voxel.y - c->voxel_position.y, hit.voxel.z - c->voxel_position.z});
    // The bound is tested before the list is read. The index may already be written when this
    // fails.
    if (!c->find_surface_index(cell, vehicle_hit_entry_face(hit), index) || index >= surfaces->size())
        return false;
    const component_surface_definition& found = *surfaces->get(index);
    // Shapes the callback accepts need no triangle test. A squared distance of 16 has root 4, and
    // 4 quarter metres put the point 1 metre along the ray; a negative distance counts as 0, which
    // keeps the root from giving NaN.
    if (met_at_entry(found.shape))
    {
        // The cast measures squared quarter metres to where the ray enters the voxel.
        point = along(ray, 0.25 * std::sqrt(double(std::max(hit.distance, 0.0f))));
        return true;
    }
    float distance = 0.0f;
    if (!geometry_raycast_triangles(found.triangles, ray, editor_component_world(vehicle, *c), distance))
        return false;
    point = along(ray, double(distance));
    return true;
}

bool editor_loose_surface_hit(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_component_base& component,
                              const mm_ray& ray, uint32_t& index, mm_vec3_f64& point)
{
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(component);
    if (surfaces == nullptr || component.body == nullptr)
        return false;
    const mm_mat4_f64 world = editor_component_world(vehicle, component);
    for (uint32_t i = 0; i < surfaces->size(); ++i)
    {
        const component_surface_definition& candidate = *surfaces->get(i);
        float distance = 0.0f;
        // The first match in list order wins, even if a later surface lies nearer along the ray.
        if (!candidate.is_connecting() && geometry_raycast_triangles(candidate.triangles, ray, world, distance))
        {
            index = i;
            point = along(ray, double(distance));
            return true;
        }
    }
    return false;
}
