/*
 * Keeps a list of the contacts between a ghost object and whatever it overlaps. collect_contacts
 * rebuilds the list from the collision world; get_first_overlap and copy_overlaps only read it, so
 * they answer as of the last collection. The entries point to other objects' records without
 * owning them, so a record deleted since then leaves a stale pointer until the next collection.
 */
#include "engine/physics/mm_physics_ghost_object.h"

#include "engine/physics/mm_physics_transform.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

mm_physics_ghost_object::mm_physics_ghost_object(btConvexShape* shape)
    : mm_physics_scene_object(0.0f, {}, 0, 0), ghost(new btPairCachingGhostObject()), shape(shape)
{
    ghost->setCollisionShape(shape);
}

// The ghost must already be out of its world, which would otherwise keep pointers to the freed
// object and shape.
mm_physics_ghost_object::~mm_physics_ghost_object()
{
    contacts.clear();
    delete shape;
    delete ghost;
}

bool mm_physics_ghost_object::collect_contacts(btCollisionWorld& world)
{
    contacts.clear();
    btManifoldArray manifolds;
    btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    for (int p = 0; p < pairs.size(); ++p)
    {
        // The ghost's own cache only tells which proxies overlap. The collision algorithm, which
        // holds the contact points, hangs on the world's matching pair, and is null while the
        // narrow phase has not handled that pair.
        btBroadphasePair* pair = world.getPairCache()->findPair(pairs[p].m_pProxy0, pairs[p].m_pProxy1);
        if (pair == nullptr || pair->m_algorithm == nullptr)
            continue;
        // Empties the array for this pair but keeps its memory for the next.
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m)
        {
            const btPersistentManifold* manifold = manifolds[m];
            // The ghost may be either body of a manifold, and the order decides which contact
            // point belongs to the other object and whether the normal needs turning.
            bool ghost_first = manifold->getBody0() == ghost;
            if (!ghost_first && manifold->getBody1() != ghost)
                continue;
            const btCollisionObject* other = ghost_first ? manifold->getBody1() : manifold->getBody0();
            auto* record = static_cast<mm_physics_scene_object*>(other->getUserPointer());
            for (int c = 0; c < manifold->getNumContacts(); ++c)
            {
                const btManifoldPoint& point = manifold->getContactPoint(c);
                mm_physics_ghost_contact contact;
                contact.object = record;
                if (ghost_first)
                {
                    // The library's normal points from body B to body A. Here the ghost is A, so
                    // it already points towards the ghost.
                    contact.point = physics_vec3_f64(point.getPositionWorldOnB());
                    contact.normal = physics_vec3(point.m_normalWorldOnB);
                }
                else
                {
                    contact.point = physics_vec3_f64(point.getPositionWorldOnA());
                    // Here the ghost is B, so the normal is negated to point towards it.
                    contact.normal = physics_vec3(-point.m_normalWorldOnB);
                }
                contacts.push_back(contact);
            }
        }
    }
    return !contacts.empty();
}

bool mm_physics_ghost_object::get_first_overlap(mm_physics_scene_object*& out) const
{
    for (const mm_physics_ghost_contact& contact : contacts)
    {
        // Contacts of objects without a record are passed over. If none has one, `out` keeps its
        // old value, so callers must check the result first.
        if (contact.object != nullptr)
        {
            out = contact.object;
            return true;
        }
    }
    return false;
}

// The list is not cleared, so contacts of several ghosts can be gathered in one.
void mm_physics_ghost_object::copy_overlaps(mm_queue<mm_physics_ghost_contact>& list) const
{
    for (const mm_physics_ghost_contact& contact : contacts)
        list.push_back(contact);
}
