/*
 * Answers questions about the world directly, without the event queue: ray casts, a sphere overlap
 * and the contacts of given bodies. The ray casts share one path: can_cast rejects what can't be
 * asked, prepare sets the filters, the world runs the test, and collect_hits turns several hits
 * into a sorted list. Results are appended to the caller's list, which is not cleared. The return
 * values differ: the list ray casts report whether this cast hit, while sphere_overlap and
 * touching_bodies report whether the list holds anything, earlier entries included.
 */
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_raycast_result_callback.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace
{
// A segment the world can be asked about: finite, and of some length.
bool can_cast(const mm_physics_world* world, const mm_segment_f64& segment)
{
    // The order matters: the distance is computed once both ends are known to be finite. Equal
    // ends give 0 and are refused, as such a segment has no direction.
    return world != nullptr && physics_all_finite(segment.start, segment.end) &&
           math_vec3_f64_distance_squared(segment.start, segment.end) > 0.0;
}

template <typename Callback>
void prepare(Callback& callback, uint32_t group, uint32_t mask)
{
    // The library wants signed filters; the cast keeps the bits. An object is tested when its
    // group is in this mask and this group is in its own mask.
    callback.m_collisionFilterGroup = int(group);
    callback.m_collisionFilterMask = int(mask);
    // Triangle meshes are solid from their front side only.
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
}

// Appends each collected hit and sinks it to its place, so the list (and whatever it held
// before) stays ordered by squared distance, equal distances in their order of arrival.
bool collect_hits(const btCollisionWorld::AllHitsRayResultCallback& callback, const mm_segment_f64& segment,
                  mm_queue<mm_physics_ray_hit>& list)
{
    // False here means this cast found nothing, even if the list holds hits from before.
    if (!callback.hasHit())
        return false;
    mm_vec3_f64 along;
    math_vec3_f64_sub(along, segment.end, segment.start);
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i)
    {
        mm_physics_ray_hit hit;
        hit.object = static_cast<mm_physics_scene_object*>(callback.m_collisionObjects[i]->getUserPointer());
        mm_vec3_f64 offset;
        // The fraction runs from 0 at the start to 1 at the end: from x 10 to x 30, a fraction of
        // 0.25 gives an offset of 5, the point 15 and a squared distance of 25.
        math_vec3_f64_mul_scalar(offset, along, callback.m_hitFractions[i]);
        math_vec3_f64_add(hit.point, segment.start, offset);
        hit.normal = physics_vec3(callback.m_hitNormalWorld[i]);
        hit.squared_distance = float(math_vec3_f64_distance_squared(hit.point, segment.start));
        list.push_back(hit);
        // Needs the earlier entries to be in order already. With 4 and 9 in the list, a new 1
        // swaps past 9 and then 4, giving 1, 4, 9.
        for (uint32_t k = list.size() - 1; k > 0; --k)
        {
            if (list.get(k - 1).squared_distance > list.get(k).squared_distance)
                list.swap_elements(k - 1, k);
        }
    }
    return true;
}
} // namespace

bool mm_physics_scene::ray_cast_closest(const mm_segment_f64& segment, mm_vec3_f64& out_point,
                                        mm_physics_scene_object*& out_object, uint32_t group, uint32_t mask)
{
    if (!can_cast(world, segment))
        return false;
    btVector3 from = physics_vector(segment.start);
    btVector3 to = physics_vector(segment.end);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    prepare(callback, group, mask);
    world->rayTest(from, to, callback);
    // On a miss both outputs are left untouched, so the caller must look at the return value
    // first.
    if (!callback.hasHit())
        return false;
    out_point = physics_vec3_f64(callback.m_hitPointWorld);
    // This is the object's user pointer, so it is null when the body hit carries none.
    out_object = static_cast<mm_physics_scene_object*>(callback.m_collisionObject->getUserPointer());
    return true;
}

bool mm_physics_scene::ray_cast_all(const mm_segment_f64& segment, mm_queue<mm_physics_ray_hit>& list,
                                    uint32_t group, uint32_t mask)
{
    if (!can_cast(world, segment))
        return false;
    btVector3 from = physics_vector(segment.start);
    btVector3 to = physics_vector(segment.end);
    btCollisionWorld::AllHitsRayResultCallback callback(from, to);
    prepare(callback, group, mask);
    world->rayTest(from, to, callback);
    return collect_hits(callback, segment, list);
}

bool mm_physics_scene::ray_cast_filtered(const mm_segment_f64& segment, mm_queue<mm_physics_ray_hit>& list,
                                         uint32_t group, uint32_t mask)
{
    if (!can_cast(world, segment))
        return false;
    btVector3 from = physics_vector(segment.start);
    btVector3 to = physics_vector(segment.end);
    // The callback type is the one difference from ray_cast_all; which hits reach the list is
    // decided there.
    mm_raycast_result_callback callback(from, to);
    prepare(callback, group, mask);
    world->rayTest(from, to, callback);
    return collect_hits(callback, segment, list);
}

bool mm_physics_scene::sphere_overlap(float radius, const mm_vec3_f64& centre,
                                      mm_queue<mm_physics_scene_object*>& list)
{
    // Refused input adds nothing but still reports on the list as it came in. A radius of zero is
    // accepted.
    if (world == nullptr || !physics_all_finite(radius, centre) || radius < 0.0f)
        return !list.empty();
    btSphereShape shape(radius);
    btPairCachingGhostObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), physics_vector(centre)));
    // Adding it makes the broadphase pair it with every box it reaches, through the
    // world's ghost pair callback; groups 1, 4, 8, 16, 32 and 64.
    world->addCollisionObject(&probe, 2, 125);
    // The pairs come from bounding boxes, so an object near a corner can be listed without its
    // shape touching the sphere.
    for (int i = 0; i < probe.getNumOverlappingObjects(); ++i)
    {
        if (auto* object = static_cast<mm_physics_scene_object*>(probe.getOverlappingObject(i)->getUserPointer()))
            list.push_back(object);
    }
    // The probe and its shape live on the stack, so the world must let go of them before the
    // method returns.
    world->removeCollisionObject(&probe);
    return !list.empty();
}

bool mm_physics_scene::touching_bodies(std::span<mm_physics_scene_object* const> objects,
                                       mm_queue<mm_physics_ghost_contact>& list)
{
    if (world == nullptr)
        return !list.empty();
    // Objects are matched by their body pointer, and null entries in the span are skipped.
    const auto is_one_of = [&](const btCollisionObject* body) {
        return std::any_of(objects.begin(), objects.end(), [&](const mm_physics_scene_object* object) {
            return object != nullptr && object->body == body;
        });
    };
    btDispatcher* pairs = world->getDispatcher();
    for (int m = 0; m < pairs->getNumManifolds(); ++m)
    {
        const btPersistentManifold* manifold = pairs->getManifoldByIndexInternal(m);
        // A manifold can exist for a pair whose boxes overlap while the shapes have no contact
        // point.
        if (manifold->getNumContacts() == 0)
            continue;
        const bool first = is_one_of(manifold->getBody0());
        // Equal answers mean both bodies were given or neither was. With A and B given and C
        // outside, A against B is skipped and A against C is kept.
        if (first == is_one_of(manifold->getBody1()) || !pairs->needsResponse(manifold->getBody0(), manifold->getBody1()))
            continue;
        const btCollisionObject* other = first ? manifold->getBody1() : manifold->getBody0();
        auto* record = static_cast<mm_physics_scene_object*>(other->getUserPointer());
        // Each contact point gets its own entry, so one object can appear several times.
        for (int c = 0; c < manifold->getNumContacts(); ++c)
        {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            mm_physics_ghost_contact contact;
            contact.object = record;
            // The library's normal points from body 1 towards body 0.
            contact.point = physics_vec3_f64(first ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
            // The negation makes the normal point from the other body towards the given one,
            // whichever of them is body 0.
            contact.normal = physics_vec3(first ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
            list.push_back(contact);
        }
    }
    return !list.empty();
}
