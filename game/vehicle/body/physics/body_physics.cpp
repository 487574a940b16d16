/*
 * Builds a body's rigid body as one compound shape from the collected collision regions and
 * definition children, and records a drawable part for each region on the way. The compound's
 * origin is the body's centre of mass, so region positions are shifted by it, while the debug
 * parts stay in plain body coordinates. Components with physics of their own are created last,
 * against the finished compound. The debug upload joins the recorded parts into one mesh, so it
 * has something to draw only after the rigid body was made.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_convex_hull.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/body/physics/body_physics.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_upload.h"

namespace
{

// Clients keep vehicles out of each other's way only through the host's results: their
// copies take a filter of their own and follow the host's transforms.
constexpr uint32_t client_group = 128;
// Group and mask are used only off the host; the host passes 0 for both.
constexpr uint32_t client_mask = 32;
constexpr float body_damping = 0.1f;
constexpr float body_friction = 0.8f;
// Box children are drawn in a hair so that touching boxes do not catch on each other.
constexpr float box_shrink = 0.002f;
// u16 indices address this many vertices of the joined debug mesh.
constexpr uint32_t debug_vertex_limit = 65536;

} // namespace

bool component_has_own_physics(c_scene_vehicle_component_dynamic_base& component)
{
    // The definition may be null, in which case the component's kind alone decides.
    if (component.definition != nullptr && (component.definition->flags & 1u) != 0)
        return true;
    return component.as_solid_rocket() != nullptr || component.as_jet_engine() != nullptr ||
           component.as_steam() != nullptr;
}

void c_scene_vehicle_body::create_physics(mm_physics_scene& scene, collision_voxel_set& set,
                                          const mm_mat4_f64& vehicle_transform)
{
    mm_mat4_f64 world = math_mat4_f64_mul(vehicle_transform, math_mat4_f64_from_mat4(local_transform));
    const mm_vec3_f64 centre = {center_of_mass.x, center_of_mass.y, center_of_mass.z};
    // The centre is transformed while world still holds the body's own translation; the result
    // then replaces it. The rotation stays, so only the origin moves to the centre of mass.
    math_mat4_f64_translation(world) = math_mat4_f64_transform_point(world, centre);

    const bool host = network_is_server();
    mm_physics_scene_object_compound_shape* compound =
        scene.create_compound_shape(mass, host ? 0 : client_group, host ? 0 : client_mask, !host, false,
                                    math_mat4_f64_translation(world));
    physics_object = compound;
    scene.set_transform(compound, world);

    for (collision_region* region : set.regions)
    {
        const mm_vec3_s32& a = region->min;
        const mm_vec3_s32& b = region->max;
        // Region corners are inclusive cell indices with cells 0.25 m apart, so the middle is 0.25
        // * (a + b) / 2. Cells 2 to 5 on an axis give 0.875.
        const mm_vec3_f64 m = {0.125 * (double(a.x) + b.x), 0.125 * (double(a.y) + b.y), 0.125 * (double(a.z) + b.z)};
        mm_mat4_f64 local;
        math_mat4_f64_translation(local) = {m.x - center_of_mass.x, m.y - center_of_mass.y, m.z - center_of_mass.z};
        if (!region->planes.empty())
        {
            // A region with planes but no hull adds neither a shape nor a debug part; it does not
            // fall back to a box.
            if (region->hull == nullptr)
                continue;
            // The hull is drawn first, while the region still points to it. The compound then
            // takes it over through child_shapes, and the region's pointer is cleared so that the
            // hull does not have two holders.
            debug_mesh_append_hull(debug_mesh_parts, *region->hull, m);
            compound->child_shapes.push_back(region->hull);
            compound->add_child(region->hull, local);
            region->hull = nullptr;
            continue;
        }
        // Both end cells count, hence the + 1: cells 2 to 5 span 4 * 0.25 = 1 m, a half extent of
        // 0.5 less the shrink, 0.498.
        const mm_vec3 half = {float(b.x - a.x + 1) * 0.125f - box_shrink, float(b.y - a.y + 1) * 0.125f - box_shrink,
                              float(b.z - a.z + 1) * 0.125f - box_shrink};
        compound->add_box(local, half);
        // Drawn at full size, without the shrink: cells 2 to 5 reach from 0.375 to 1.375.
        debug_mesh_append_box(debug_mesh_parts, 0.25f * float(a.x) - 0.125f, 0.25f * float(a.y) - 0.125f,
                              0.25f * float(a.z) - 0.125f, 0.25f * float(b.x) + 0.125f, 0.25f * float(b.y) + 0.125f,
                              0.25f * float(b.z) + 0.125f);
    }
    // These transforms already have the centre of mass taken off. Unlike the hulls, the shapes are
    // not entered in child_shapes, as they come from the component definitions.
    for (const collision_definition_child& child : set.definition_children)
        compound->add_child(child.shape, math_mat4_f64_from_mat4(child.local_transform));

    scene.set_damping(compound, body_damping, body_damping);
    scene.set_friction(compound, body_friction);
    scene.set_gravity(compound, gravity);
    // Points into this body, so the body must outlive the compound's use of it.
    compound->user_data = &user_record;

    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        if (component_has_own_physics(*component))
            component->create_physics(scene, compound, &center_of_mass);
}

void c_scene_vehicle_body::upload_debug_mesh(c_resource_manager_deferred& resources)
{
    mm_queue<mm_vf_pos_clr_normal> vertices;
    mm_queue<uint16_t> indices;
    for (const collision_debug_mesh_part* part : debug_mesh_parts)
    {
        // Parts that would reach past what u16 indices address are left out of the drawing.
        if (vertices.size() + part->vertices.size() > debug_vertex_limit)
            break;
        // Indices in a part count from its own first vertex. After a box of 24 vertices the next
        // part's index 3 becomes 27. The limit above keeps every sum of a valid index within
        // 65535.
        const uint32_t base = vertices.size();
        for (const mm_vf_pos_clr_normal& v : part->vertices)
            vertices.push_back(v);
        for (uint16_t i : part->indices)
            indices.push_back(uint16_t(base + i));
    }
    mesh_upload(debug_mesh_geometry, resources, vertices, indices);
}
