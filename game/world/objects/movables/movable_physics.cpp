/*
 * Gives a movable its physics body and mesh, and later resizes that body in place. Kind, size,
 * mass, transform and mesh name must be set before create_physics, which reads them all. Either
 * half is skipped when its services are null, so an object may exist without a body or without a
 * mesh.
 */
#include "game/world/objects/movables/c_scene_object_movable.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/physics/physics_owner_record.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <algorithm>
#include <cmath>

namespace
{

// Below this in any axis a prop can pass through thin walls in one step.
constexpr float movable_ccd_below = 0.25f;
constexpr float movable_ccd_motion_threshold = 0.08f;

// Half extents of a box or cylinder exactly as their constructors make them (the margin
// sits inside the extents).
void movable_write_shape_half(btConvexInternalShape& shape, const btVector3& half)
{
    // Must come before the dimensions are written: Bullet rescales the stored dimensions when the
    // scaling changes.
    shape.setLocalScaling(btVector3(1, 1, 1));
    // With a margin of 0.04, a half extent of 0.475 is stored as 0.435.
    const btScalar margin = shape.getMargin();
    shape.setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
}

} // namespace

void c_scene_object_movable::create_physics(mm_file_system* files, c_resource_manager_deferred* resources,
                                            mm_physics_scene* physics)
{
    physics_user = physics_user_record{};
    physics_user.kind = physics_owner_scene_object;
    physics_user.owner = owner_record;

    if (physics != nullptr)
    {
        const bool host = network_is_server();
        const bool drill_rod = kind == movable_kind_drill_rod;
        uint32_t group = collision_group;
        uint32_t mask = UINT32_MAX;
        if (kind == movable_kind_small_flare)
            mask = collision_mask_small_flare;
        else if (drill_rod && !host)
            group = collision_group_client_drill_rod;

        const mm_vec3_f64& position = math_mat4_f64_translation(transform);
        if (drill_rod)
        {
            // The radius is half the smaller of x and y, and the height is the full z: 0.25 x 0.25
            // x 10 gives radius 0.125 and height 10.
            cylinder_body = physics->create_cylinder(position, size.z, std::min(size.x, size.y) / 2.0f, mass, group,
                                                     mask, !host, physics_axis_z);
            body = cylinder_body;
        }
        else
        {
            box_body = physics->create_box(position, {size.x / 2.0f, size.y / 2.0f, size.z / 2.0f}, mass, group,
                                           mask, false, false);
            body = box_body;
        }
        // The create calls take only a position; this adds the rotation.
        physics->set_transform(body, transform);
        if (drill_rod && !host)
            physics->set_transform_kinematic(body, transform);
        // The body points into this object, so the object must stay at its address while the body
        // exists.
        body->user_data = &physics_user;
        // One thin axis is enough.
        if (size.x < movable_ccd_below || size.y < movable_ccd_below || size.z < movable_ccd_below)
            physics->set_ccd(body, movable_ccd_motion_threshold, math_vec3_length(size) + 0.1f);
    }

    if (resources != nullptr && files != nullptr)
    {
        resources->load_mesh(*files, mesh_name, mesh);
        mesh_files = files;
        mesh_resources = resources;
    }
}

void c_scene_object_movable::set_size(float x, float y, float z)
{
    // The shapes are written directly, past the scene's checks: a size that is not finite
    // changes nothing, and shapes are touched only once their create event has made them.
    const mm_vec3 scaled{size_scale * x, size_scale * y, size_scale * z};
    if (!std::isfinite(scaled.x) || !std::isfinite(scaled.y) || !std::isfinite(scaled.z))
        return;
    // Kept even while no shape exists yet. A rod's z is not multiplied by amount here.
    size = scaled;
    const btVector3 half(size.x / 2.0f, size.y / 2.0f, size.z / 2.0f);
    if (box_body != nullptr && box_body->shape != nullptr)
    {
        movable_write_shape_half(*box_body->shape, half);
        box_body->half_extents = {size.x / 2.0f, size.y / 2.0f, size.z / 2.0f};
    }
    if (cylinder_body != nullptr && cylinder_body->shape != nullptr)
    {
        // Same radius rule as in create_physics, so a resized rod stays round.
        const btScalar radius = btScalar(std::min(size.x, size.y) / 2.0f);
        movable_write_shape_half(*cylinder_body->shape, btVector3(radius, radius, half.z()));
        cylinder_body->radius = float(radius);
        cylinder_body->height = size.z;
    }
}
