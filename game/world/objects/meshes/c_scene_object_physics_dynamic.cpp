/*
 * Runs a loose box: it makes the physics body, keeps the object's and the body's transforms in
 * step, and handles editing, state streaming and picking. Until `create_physics` has run, the
 * object works from its own fields alone. After that `set_position` pushes the transform to the
 * body and `update` pulls the simulated one back. `size` holds full edges, and half of it goes to
 * the body and the pick box.
 */
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include "engine/net/records/rigid_body_state.h"
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/scene_object_pick.h"
#include "game/world/objects/scene_object_state_transforms.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace
{

void physics_dynamic_set_size(void* user, float x, float y, float z)
{
    static_cast<c_scene_object_physics_dynamic*>(user)->set_size(x, y, z);
}

// The body keeps the mass it was made with; the value is saved and used by the next body.
void physics_dynamic_set_mass(void* user, float value)
{
    static_cast<c_scene_object_physics_dynamic*>(user)->mass = value;
}

} // namespace

// Call this while `body` is null, since the assignment drops any earlier pointer. A null scene
// leaves everything unchanged.
void c_scene_object_physics_dynamic::create_physics(mm_physics_scene* physics)
{
    if (physics == nullptr)
        return;
    // A size of 2, 1, 4 gives half extents of 1, 0.5, 2, and a mass of 10 gives a friction of 0.5.
    const mm_vec3 half = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    body = physics->create_box(get_position(), half, mass, 0, 0, false, false);
    physics->set_friction(body, mass / 20.0f);
}

void c_scene_object_physics_dynamic::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    // The base goes first so that `transform` holds the new place when it is sent to the body.
    // Without the send, the next `update` would copy the body's old transform back.
    c_scene_object::set_position(physics, x, y, z);
    if (body != nullptr && physics != nullptr)
        physics->set_transform(body, transform);
}

void c_scene_object_physics_dynamic::set_size(float x, float y, float z)
{
    // Stored before the checks, so the field takes the new size even when the shape is left alone.
    size = {x, y, z};
    // The shape is written past the scene's queue, so nothing else refuses bad values.
    if (body == nullptr || body->shape == nullptr || !physics_finite(size))
        return;
    body->half_extents = {x * 0.5f, y * 0.5f, z * 0.5f};
    body->shape->setImplicitShapeDimensions(btVector3(x * 0.5, y * 0.5, z * 0.5));
}

void c_scene_object_physics_dynamic::get_size(float& x, float& y, float& z)
{
    x = size.x;
    y = size.y;
    z = size.z;
}

void c_scene_object_physics_dynamic::update(mm_physics_scene* physics)
{
    c_scene_object::update(physics);
    if (body != nullptr)
        transform = body->transform;
}

void c_scene_object_physics_dynamic::populate_properties(c_properties_element_container& container)
{
    // The name, position and rotation rows are the base's, with its setters (the name is
    // lower-cased there); the base's other rows are not shown for this kind.
    c_properties_element_container base_rows;
    c_scene_object::populate_properties(base_rows);
    // The indices 0, 2 and 3 must match the order in which the base adds its rows; a row of
    // another type casts to null and is left out. Only the callback and user pointer are taken, as
    // the scratch container ends with this call.
    auto* name = dynamic_cast<c_properties_element_string*>(base_rows.rows.get(0));
    auto* position = dynamic_cast<c_properties_element_xyz_f64*>(base_rows.rows.get(2));
    auto* rotation = dynamic_cast<c_properties_element_rotation_f64*>(base_rows.rows.get(3));
    if (name != nullptr)
        container.add_string(mm_string("name"), &id, name->callback, name->user_data);
    // The translation starts at element 12 of the matrix, so the row covers x, y and z from there.
    if (position != nullptr)
        container.add_xyz_f64(mm_string("position"), &transform.m[12], position->callback, position->user_data);
    if (rotation != nullptr)
        container.add_rotation_f64(mm_string("rotation"), &transform, rotation->callback, rotation->user_data);
    container.add_xyz(mm_string("size"), &size.x, physics_dynamic_set_size, this);
    container.add_f32(mm_string("Mass"), &mass, physics_dynamic_set_mass, this);
}

void c_scene_object_physics_dynamic::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    scene_object_serialise_transforms(*this, stream);
    // No flag in this method tells whether body state follows, so the writing and the reading side
    // must either both have a body or both lack one.
    if (body != nullptr && physics != nullptr)
        stream_serialise_rigid_body_state(*physics, stream, body);
}

void c_scene_object_physics_dynamic::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // Taken from `size`, not from the body, so picking does not depend on a body being there.
    const mm_vec3_f64 half = {double(size.x) * 0.5, double(size.y) * 0.5, double(size.z) * 0.5};
    scene_object_pick_box(this, hits, ray, mm_aabb_f64{{-half.x, -half.y, -half.z}, half});
}
