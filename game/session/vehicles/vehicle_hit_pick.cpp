/*
 * Decides whether a voxel hit from a vehicle ray cast really meets the block in that voxel. The
 * hit's voxel becomes a cell of the block and its normal a face number, which together look up a
 * surface; triangles and meshes are tested in the world frame that `vehicle_component_world`
 * builds. The tests run in a fixed order and the first to succeed ends the search. Only a mesh hit
 * yields a point of its own.
 */
#include "game/session/vehicles/vehicle_hit_pick.h"

#include "engine/foundation/geometry/mm_geometry_lines.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_raycast.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"

namespace
{

// The half face's triangle on the canonical cell's top face, in doubled voxel units.
constexpr int32_t half_face_corners[3][3] = {{-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}};
// The shape value of a triangular half face.
constexpr int32_t shape_half_face = 2;
// The meshes a block is picked by: its first and second dynamic meshes.
constexpr uint32_t pick_mesh_first = 2;
constexpr uint32_t pick_mesh_second = 3;

// Rebuilds the half face's triangle in the world: the surface's rotation turns each corner, half
// of it is added to the surface's cell, and 0.25 turns cells into metres. For an unturned surface
// at cell (2, 0, 0), the corner (-1, 1, -1) lands at 0.25 * (1.5, 0.5, -0.5) = (0.375, 0.125,
// -0.125) in the block's frame.
bool half_face_hit(const component_surface_definition& surface, const mm_mat4_f64& world, const mm_ray& ray)
{
    mm_triangle triangle;
    for (int v = 0; v < 3; ++v)
    {
        const mm_vec3_s32 corner{half_face_corners[v][0], half_face_corners[v][1], half_face_corners[v][2]};
        const mm_vec3_s32 turned = math_mat3_s32_mul_vec3_s32(surface.rotation_matrix, corner);
        const mm_vec3_f64 local{0.25 * (double(surface.position.x) + 0.5 * double(turned.x)),
                                0.25 * (double(surface.position.y) + 0.5 * double(turned.y)),
                                0.25 * (double(surface.position.z) + 0.5 * double(turned.z))};
        triangle.vertices[v].position = math_mat4_f64_transform_point(world, local);
    }
    mm_geometry_hit found;
    if (math_ray_triangle_intersect(ray, triangle, found))
        return true;
    // The triangle seen from behind: the ray may meet the face from either side.
    std::swap(triangle.vertices[1], triangle.vertices[2]);
    return math_ray_triangle_intersect(ray, triangle, found);
}

} // namespace

int32_t vehicle_hit_entry_face(const vehicle_raycast_hit& hit)
{
    // A ray that starts inside the voxel enters by no face: its distance is 0.
    if (hit.distance <= 0.0f)
        return 1;
    // The normal has to match one of the six axis directions exactly; any other, a zero normal for
    // one, falls through to face 1 at the end.
    const mm_vec3_s32& n = hit.normal;
    if (n.x == 1 && n.y == 0 && n.z == 0)
        return 0;
    if (n.x == -1 && n.y == 0 && n.z == 0)
        return 1;
    if (n.x == 0 && n.y == 1 && n.z == 0)
        return 2;
    if (n.x == 0 && n.y == -1 && n.z == 0)
        return 3;
    if (n.x == 0 && n.y == 0 && n.z == 1)
        return 4;
    if (n.x == 0 && n.y == 0 && n.z == -1)
        return 5;
    return 1;
}

// Neither the body nor its physics object is checked for null here, so the caller checks both
// first, as `vehicle_hit_examine` does.
mm_mat4_f64 vehicle_component_world(const c_scene_vehicle_component_base& component)
{
    const c_scene_vehicle_body& body = *component.body;
    return math_mat4_f64_mul(body.physics_object->get_transform(),
                             component_placement_f64(component, body.center_of_mass));
}

bool vehicle_component_voxel_centre(const c_scene_vehicle_component_base& component, mm_vec3_f64& out)
{
    const c_scene_vehicle_body* body = component.body;
    if (body == nullptr || body->physics_object == nullptr)
        return false;
    // Voxels lie 0.25 m apart, and the physics transform is applied to positions measured from the
    // centre of mass: voxel x = 4 with a centre of mass at x = 0.3 gives 1.0 - 0.3 = 0.7.
    const mm_vec3_f64 local{0.25 * double(component.voxel_position.x) - double(body->center_of_mass.x),
                            0.25 * double(component.voxel_position.y) - double(body->center_of_mass.y),
                            0.25 * double(component.voxel_position.z) - double(body->center_of_mass.z)};
    out = math_mat4_f64_transform_point(body->physics_object->get_transform(), local);
    return true;
}

vehicle_hit_pick vehicle_hit_examine(const vehicle_raycast_hit& hit, const mm_ray& ray,
                                     bool accept_microprocessor_voxel)
{
    vehicle_hit_pick pick;
    const c_scene_vehicle_component_base* component = hit.component;
    // The world frame below dereferences the body and its physics object, so a hit lacking either
    // is answered with an unaccepted pick.
    if (component == nullptr || component->body == nullptr || component->body->physics_object == nullptr)
        return pick;
    const int32_t face = vehicle_hit_entry_face(hit);
    const mm_vec3_s32 offset{hit.voxel.x - component->voxel_position.x, hit.voxel.y - component->voxel_position.y,
                             hit.voxel.z - component->voxel_position.z};
    // The offset from the block's own voxel is still along the body's axes; undoing the block's
    // rotation gives the cell that the surface lookup takes.
    const mm_vec3_s32 cell = component_unrotate(*component, offset);
    const mm_mat4_f64 world = vehicle_component_world(*component);
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*component);

    uint32_t index = 0;
    if (surfaces != nullptr && component->find_surface_index(cell, face, index) && index < surfaces->size())
    {
        const component_surface_definition& surface = *surfaces->get(index);
        // A whole surface at the entry face accepts at once. A half face must be met by the ray
        // itself, and missing it does not reject the hit but leads on to the later tests.
        if (surface.shape != shape_half_face || half_face_hit(surface, world, ray))
        {
            pick.accepted = true;
            return pick;
        }
    }
    if (surfaces != nullptr)
        for (const component_surface_definition* surface : *surfaces)
        {
            float distance = 0.0f;
            // Connecting surfaces are passed over here, so they count only through the entry face
            // test above. The distance found is dropped and the pick carries no point.
            if (!surface->is_connecting() && geometry_raycast_triangles(surface->triangles, ray, world, distance))
            {
                pick.accepted = true;
                return pick;
            }
        }
    if (component->definition != nullptr)
    {
        const bool second = component->is_secondary_mesh_pickable();
        for (uint32_t set : {pick_mesh_first, pick_mesh_second})
        {
            // The second mesh is tried only for a component that allows it, and only after the
            // first was missed.
            if (set == pick_mesh_second && !second)
                break;
            float distance = 0.0f;
            uint32_t color = 0;
            if (mesh_raycast_triangles(component->definition->mesh_sets[set], ray, world, distance, false, color))
            {
                pick.accepted = true;
                pick.has_point = true;
                // The distance runs along the unit direction, so an origin x of 10, a direction x
                // of 0.5 and a distance of 4 give x = 12.
                pick.point = {ray.origin.x + double(ray.direction.x) * double(distance),
                              ray.origin.y + double(ray.direction.y) * double(distance),
                              ray.origin.z + double(ray.direction.z) * double(distance)};
                return pick;
            }
        }
    }
    // A microcontroller is its voxels: the entry point of the cast is the point.
    if (accept_microprocessor_voxel && component_as_microprocessor(*component) != nullptr)
        pick.accepted = true;
    // Reached when no surface or mesh was met: `has_point` is still false, even if the voxel
    // itself was just accepted.
    return pick;
}
