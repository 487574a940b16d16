/*
 * Builds and tears down the Bullet body behind one scene object, taking transform, mass and filter
 * bits from the record. Rebuilding and removal share release_links, which cuts constraints and
 * rope anchors loose while the old body still exists. Removal leaves the body allocated and the
 * destructor frees it, so remove_from_world has to run before the object is destroyed.
 */
#include "engine/physics/mm_physics_scene_object.h"

#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletSoftBody/btSoftBody.h>

#include <utility>

// Mass 4 gives inverse mass 0.25; mass 0 gives 0 without dividing.
mm_physics_scene_object::mm_physics_scene_object(float mass, const mm_vec3_f64& position, uint32_t group,
                                                 uint32_t mask)
    : mass(mass), inverse_mass(mass > 0.0f ? 1.0f / mass : 0.0f), collision_group(group), collision_mask(mask)
{
    math_mat4_f64_translation(transform) = position;
}

mm_physics_scene_object::~mm_physics_scene_object()
{
    delete body;
}

void mm_physics_scene_object::create_rigid_body(mm_physics_world& world, btCollisionShape* shape,
                                                bool target_driven, bool keep_awake)
{
    btVector3 inertia(0, 0, 0);
    // Zero mass with zero inertia makes a static body in Bullet, so the shape is asked for inertia
    // only when the mass is positive.
    if (mass > 0.0f)
        shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto* made = new mm_physics_rigid_body(info);

    if (body != nullptr)
    {
        // Links go first because constraints and anchors hold plain pointers to the old body.
        release_links(world);
        world.removeRigidBody(body);
        delete body;
    }
    body = made;
    made->setUserPointer(this);
    btTransform start = physics_transform_from_mat4_f64(transform);
    made->setWorldTransform(start);
    made->target_transform = start;

    if (target_driven)
    {
        made->setCollisionFlags(made->getCollisionFlags() | physics_collision_flag_target_driven);
        // setWorldTransform does not touch the interpolation transform, which construction left at
        // the identity, so it is set separately.
        made->setInterpolationWorldTransform(start);
        made->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        made->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
    made->setSleepingThresholds(0.4, 0.5);
    if (keep_awake)
        made->setActivationState(DISABLE_DEACTIVATION); // kept as it is when already 4 or 5

    // Both values 0 selects Bullet's default filter; group 2 with mask 0 still passes both as
    // given.
    if (collision_group != 0 || collision_mask != 0)
        world.addRigidBody(made, int(collision_group), int(collision_mask));
    else
        world.addRigidBody(made);
    if (mass == 0.0f)
        world.updateSingleAabb(made);

    btVector3 min;
    btVector3 max;
    // The identity transform keeps these bounds relative to the object, wherever it stands.
    shape->getAabb(btTransform::getIdentity(), min, max);
    local_bounds = {physics_vec3_f64(min), physics_vec3_f64(max)};
}

void mm_physics_scene_object::remove_from_world(mm_physics_scene& scene, mm_physics_world& world)
{
    // The size is read again on each pass, so a callback appended by another callback also runs.
    for (uint32_t i = 0; i < removal_callbacks.size(); ++i)
    {
        mm_physics_removal_callback callback = removal_callbacks.get(i);
        if (callback.function != nullptr)
            callback.function(callback.user, scene, *this);
    }
    removal_callbacks.clear();
    release_links(world);
    if (body != nullptr)
        world.removeRigidBody(body);
}

void mm_physics_scene_object::release_links(mm_physics_world& world)
{
    mm_queue<mm_physics_constraint*> named = std::move(constraints);
    for (mm_physics_constraint* record : named)
    {
        if (record->constraint != nullptr)
        {
            world.removeConstraint(record->constraint);
            delete record->constraint;
            record->constraint = nullptr;
        }
        record->detach();
        record->object_a = nullptr;
        record->object_b = nullptr;
    }

    mm_queue<mm_physics_rope*> anchored = std::move(ropes);
    for (mm_physics_rope* rope : anchored)
    {
        // Walking down from the end means an erase shifts only entries already visited.
        for (uint32_t i = rope->attachments.size(); i-- > 0;)
        {
            if (rope->attachments.get(i).object == this)
                rope->attachments.erase(i);
        }
        btSoftBody* soft = rope->soft_body;
        if (soft == nullptr || body == nullptr)
            continue;
        // Survivors slide to the front: anchors to bodies [P, this, Q] become [P, Q] with kept at
        // 2, and the spare slot is popped.
        int kept = 0;
        for (int i = 0; i < soft->m_anchors.size(); ++i)
        {
            if (soft->m_anchors[i].m_body != body)
                soft->m_anchors[kept++] = soft->m_anchors[i];
        }
        while (soft->m_anchors.size() > kept)
            soft->m_anchors.pop_back();
        // A node can have several anchors, so the attached flags are cleared and then set again
        // from the survivors.
        for (int n = 0; n < soft->m_nodes.size(); ++n)
            soft->m_nodes[n].m_battach = 0;
        for (int i = 0; i < soft->m_anchors.size(); ++i)
            soft->m_anchors[i].m_node->m_battach = 1;
    }
}

mm_vec3 mm_physics_scene_object::get_velocity_at_point(const mm_vec3& offset) const
{
    // Angular velocity (0, 2, 0), offset (1, 0, 0) and linear velocity (3, 0, 0) give (3, 0, -2).
    mm_vec3 spin;
    math_vec3_cross(spin, angular_velocity, offset);
    mm_vec3 out;
    return math_vec3_add(out, linear_velocity, spin);
}
