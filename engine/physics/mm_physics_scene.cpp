/*
 * Owns one scene's physics library world and the lists of records that mirror it. create_world
 * builds the world; step advances it, applies the queued events and then copies the state out, so
 * the records also show what the events changed. Joints, bodies, soft bodies and ghosts leave the
 * world before it is deleted, since it holds plain pointers to them. The dispatcher's near
 * callback only adds prefetching to the library's own pair handling.
 */
#include "engine/physics/mm_physics_scene.h"

#include "engine/physics/mm_physics_contact_callback.h"
#include "engine/physics/mm_physics_scene_events.h"
#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>
#include <BulletSoftBody/btSoftBody.h>

#include <cstddef>
#include <cstdint>

namespace
{
// The scene's dispatcher knows the pair list it walks, so its near callback can fetch the
// records of the pairs ahead while the library handles this one.
class pair_walking_dispatcher : public btCollisionDispatcher
{
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Set by create_world once the broadphase exists. forward_near_callback uses it without a null
    // check, so it has to be set before the first step.
    btOverlappingPairCache* pairs = nullptr;
};

// Where a collision object keeps its activation state, which every pair reads first.
struct collision_object_layout : btCollisionObject
{
    // The activation state is a protected member, which only a derived class can name; its
    // distance from the object's start is measured on a real instance.
    std::ptrdiff_t activation_offset() const
    {
        return reinterpret_cast<const char*>(&m_activationState1) - reinterpret_cast<const char*>(this);
    }
};

std::ptrdiff_t activation_state_offset()
{
    // Measured once, on a temporary object, and kept for all later pairs.
    static const std::ptrdiff_t offset = collision_object_layout().activation_offset();
    return offset;
}

// Reads the proxy to find its object, which is why the proxy itself is fetched some pairs earlier.
// The object's start and its activation state are fetched separately because they may lie on
// different cache lines.
void prefetch_object(const btBroadphaseProxy* proxy, std::ptrdiff_t activation)
{
    const char* object = static_cast<const char*>(proxy->m_clientObject);
    if (object == nullptr)
        return;
    __builtin_prefetch(object);
    __builtin_prefetch(object + activation);
}

// Installed by create_world on a pair_walking_dispatcher only, which is what makes the downcast
// below valid.
void forward_near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info)
{
    // The list is walked in order: its proxies a few pairs ahead, then their objects.
    constexpr int proxies_ahead = 8;
    constexpr int objects_ahead = 4;
    const btBroadphasePairArray& list =
        static_cast<pair_walking_dispatcher&>(dispatcher).pairs->getOverlappingPairArray();
    const int count = list.size();
    // A pair from elsewhere than the list fetches nothing.
    const std::uintptr_t first = count != 0 ? reinterpret_cast<std::uintptr_t>(&list[0]) : 0;
    // Compared as integers, because ordering pointers that may belong to different arrays is not
    // defined by the language.
    const std::uintptr_t here = reinterpret_cast<std::uintptr_t>(&pair);
    if (count != 0 && here >= first && here < first + std::uintptr_t(count) * sizeof(btBroadphasePair))
    {
        // In a list of 10, pair 1 fetches the proxies of pair 9 and the objects of pair 5. Pair 5
        // then fetches the objects of pair 9, whose proxies have had four pairs' time to arrive.
        // Near the end of the list the bounds checks skip the fetches.
        const int at = int((here - first) / sizeof(btBroadphasePair));
        if (at + proxies_ahead < count)
        {
            const btBroadphasePair& ahead = list[at + proxies_ahead];
            __builtin_prefetch(ahead.m_pProxy0);
            __builtin_prefetch(ahead.m_pProxy1);
        }
        if (at + objects_ahead < count)
        {
            const btBroadphasePair& ahead = list[at + objects_ahead];
            const std::ptrdiff_t activation = activation_state_offset();
            prefetch_object(ahead.m_pProxy0, activation);
            prefetch_object(ahead.m_pProxy1, activation);
        }
    }
    // The result of the pair depends on this call alone; the prefetches above are hints and change
    // no state.
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool ignores(btCollisionObject& object, const btCollisionObject* other)
{
    for (int i = 0; i < object.getNumObjectsWithoutCollision(); ++i)
    {
        if (object.getObjectWithoutCollision(i) == other)
            return true;
    }
    return false;
}

// Takes a record's joint out of the world and deletes it, then unlists the record from
// its objects.
void drop_joint(mm_physics_world* world, mm_physics_constraint& record)
{
    // A record whose joint is already gone is left alone, so dropping it twice is harmless:
    // take_everything_out_of_world may have run before the destructor does.
    if (record.constraint == nullptr)
        return;
    // The joint leaves the world before it is deleted, or the world would keep a dangling pointer
    // for its next solve.
    if (world != nullptr)
        world->removeConstraint(record.constraint);
    delete record.constraint;
    record.constraint = nullptr;
    record.detach();
}
} // namespace

mm_physics_scene::mm_physics_scene() = default;

// Joints go first because they refer to the bodies of the objects removed after them. delete_world
// comes last because the removals before it still use the world.
mm_physics_scene::~mm_physics_scene()
{
    for (auto* list : {&fixed_constraints, &ball_socket_constraints, &cone_twist_constraints, &slider_constraints,
                       &hinge_constraints})
    {
        for (mm_physics_constraint* record : *list)
            drop_joint(world, *record);
        list->clear();
    }

    remove_all_objects(boxes);
    remove_all_objects(cylinders);
    remove_all_objects(spheres);
    remove_all_objects(capsules);
    remove_all_objects(capsule_trees);
    remove_all_objects(convex_meshes);
    remove_all_objects(triangle_meshes);
    remove_all_objects(compound_shapes);

    // The rope's own destructor deletes its soft body, so each one is taken out of the world
    // before the list is cleared.
    for (mm_physics_rope* rope : ropes)
    {
        if (world != nullptr && rope->soft_body != nullptr)
            world->removeSoftBody(rope->soft_body);
    }
    ropes.clear();

    for (mm_physics_ghost_object* ghost : ghosts)
    {
        if (world != nullptr)
            world->removeCollisionObject(ghost->ghost);
    }
    ghosts.clear();

    mesh_sets.clear();
    events.clear();
    delete_world();
}

// Deletes users before what they use: the world's destructor still works through the broadphase
// and dispatcher, the broadphase's pair cache points to the ghost callback, and the dispatcher
// draws on the configuration's pools. Each pointer is nulled, so a second call, or one before any
// world exists, does nothing.
void mm_physics_scene::delete_world()
{
    if (soft_body_world_info != nullptr)
        soft_body_world_info->m_sparsesdf.Reset();
    delete soft_body_world_info;
    soft_body_world_info = nullptr;
    delete world;
    world = nullptr;
    delete solver;
    solver = nullptr;
    delete broadphase;
    broadphase = nullptr;
    delete dispatcher;
    dispatcher = nullptr;
    delete collision_configuration;
    collision_configuration = nullptr;
    delete ghost_pair_callback;
    ghost_pair_callback = nullptr;
}

// What stays in the lists must not point into a world that is about to go: joints are
// dropped (their records stay), bodies, soft bodies and ghosts leave the world.
void mm_physics_scene::take_everything_out_of_world()
{
    for (auto* list : {&fixed_constraints, &ball_socket_constraints, &cone_twist_constraints, &slider_constraints,
                       &hinge_constraints})
    {
        for (mm_physics_constraint* record : *list)
            drop_joint(world, *record);
    }
    // The world is used here without a null check; create_world calls this only when there is one.
    auto take_out = [this](auto& list) {
        for (mm_physics_scene_object* object : list)
        {
            if (object->body != nullptr)
                world->removeRigidBody(object->body);
        }
    };
    take_out(boxes);
    take_out(cylinders);
    take_out(spheres);
    take_out(capsules);
    take_out(capsule_trees);
    take_out(convex_meshes);
    take_out(triangle_meshes);
    take_out(compound_shapes);
    for (mm_physics_rope* rope : ropes)
    {
        if (rope->soft_body != nullptr)
            world->removeSoftBody(rope->soft_body);
    }
    for (mm_physics_ghost_object* ghost : ghosts)
        world->removeCollisionObject(ghost->ghost);
}

// May be called again to replace the world. Whatever the old one holds is taken out first, while
// its broadphase and dispatcher still exist.
void mm_physics_scene::create_world(tick_callback callback, void* user)
{
    if (world != nullptr)
        take_everything_out_of_world();
    delete_world();

    // This hook is a global of the library, so it is shared by every world in the process. The
    // library calls it only for contacts where an object carries the custom material callback
    // flag.
    gContactAddedCallback = physics_contact_added_callback;

    btDefaultCollisionConstructionInfo construction;
    // Null pools make the configuration allocate its own, with room for the counts given below,
    // and free them when it is deleted.
    construction.m_persistentManifoldPool = nullptr;
    construction.m_collisionAlgorithmPool = nullptr;
    construction.m_defaultMaxPersistentManifoldPoolSize = 4096;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
    construction.m_customCollisionAlgorithmMaxElementSize = 0;
    construction.m_useEpaPenetrationAlgorithm = 1;
    collision_configuration = new btDefaultCollisionConfiguration(construction);

    // The derived pointer is kept so that the pair list can be filled in below; the broadphase
    // that owns the list is not made yet.
    auto* walking = new pair_walking_dispatcher(collision_configuration);
    dispatcher = walking;
    dispatcher->setNearCallback(forward_near_callback);
    solver = new btSequentialImpulseConstraintSolver();
    broadphase = new btDbvtBroadphase();
    walking->pairs = broadphase->getOverlappingPairCache();
    // Once, for every ghost to come: a query's temporary ghost needs it even before the
    // first ghost of the scene exists.
    ghost_pair_callback = new btGhostPairCallback();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghost_pair_callback);

    world = new mm_physics_world(dispatcher, broadphase, solver, collision_configuration);
    world->setGravity(btVector3(0, -10, 0));
    // The step then refreshes bounding boxes of active objects only; a static or sleeping object
    // moved by hand needs its box updated explicitly.
    world->setForceUpdateAllAabbs(false);
    world->getSolverInfo().m_linearSlop = 0.05;
    // The last argument false makes this a post-tick callback: it runs after each fixed substep,
    // not once per step call.
    world->setInternalTickCallback(callback, user, false);

    // The soft body settings point to the same broadphase and dispatcher as the world, so they
    // have to be replaced together with it. Gravity is copied by value, which is why this comes
    // after setGravity.
    soft_body_world_info = new btSoftBodyWorldInfo();
    soft_body_world_info->air_density = 1.2;
    soft_body_world_info->water_density = 0;
    soft_body_world_info->water_offset = 0;
    soft_body_world_info->m_maxDisplacement = 1000;
    soft_body_world_info->water_normal = btVector3(0, 0, 0);
    soft_body_world_info->m_broadphase = broadphase;
    soft_body_world_info->m_dispatcher = dispatcher;
    soft_body_world_info->m_gravity = world->getGravity();
    soft_body_world_info->m_sparsesdf.Initialize();

    anchor = create_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 0.0f, 0, 0, false, false);
    // The scene's own helper is nothing a radar should see.
    anchor->radar_size = 0.0f;
}

void mm_physics_scene::step()
{
    if (world == nullptr)
        return;
    // Advances 1/60 s in substeps of 1/180 s. The two floats divide to a hair above 3, so a call
    // runs three substeps, and the tick callback three times. The tiny remainder stays in the
    // library's clock. The limit of 1000 substeps is far from being reached.
    world->stepSimulation(double(0.016666668f), 1000, double(0.0055555557f));
    // Events change the world only here, after the substeps are over, and before copy_results, so
    // their effects reach the records in the same step.
    apply_queued_events();
    copy_results();
}

void mm_physics_scene::apply_queued_events()
{
    if (world == nullptr)
        return;
    // The size is read again on each turn, so an event queued by another's apply still runs in
    // this pass, after those before it. The list is cleared only once all have run. Without a
    // world the events stay queued.
    for (uint32_t i = 0; i < events.size(); ++i)
        events.get(i)->apply(*this);
    events.clear();
}

void mm_physics_scene::queue_event(event* e)
{
    events.push_back(e);
}

void mm_physics_scene::copy_out_rigid_object(mm_physics_scene_object& object)
{
    const btRigidBody* body = object.body;
    if (body == nullptr)
        return;
    // This is the simulated transform itself, not the interpolated one the library hands to motion
    // states.
    physics_mat4_f64_from_transform(object.transform, body->getWorldTransform());
    object.linear_velocity = physics_vec3(body->getLinearVelocity());
    object.angular_velocity = physics_vec3(body->getAngularVelocity());
}

void mm_physics_scene::copy_results()
{
    // Capsule trees and triangle meshes are not among the lists copied here, so this pass leaves
    // their records' transforms and velocities as they are.
    copy_out_rigid_objects(boxes);
    copy_out_rigid_objects(cylinders);
    copy_out_rigid_objects(spheres);
    copy_out_rigid_objects(capsules);
    copy_out_rigid_objects(convex_meshes);
    copy_out_rigid_objects(compound_shapes);

    for (mm_physics_rope* rope : ropes)
    {
        const btSoftBody* soft = rope->soft_body;
        if (soft == nullptr)
            continue;
        // Bounded by both sizes, so a record list and a soft body of different lengths never read
        // or write past the shorter one.
        for (size_t i = 0; i < rope->nodes.size() && i < size_t(soft->m_nodes.size()); ++i)
        {
            const btSoftBody::Node& from = soft->m_nodes[int(i)];
            mm_physics_rope_node& node = rope->nodes[i];
            node.position = physics_vec3_f64(from.m_x);
            node.previous_position = physics_vec3_f64(from.m_q);
            node.normal = physics_vec3(from.m_n);
            node.velocity = physics_vec3(from.m_v);
        }
        for (size_t j = 0; j < rope->links.size() && j < size_t(soft->m_links.size()); ++j)
        {
            const btSoftBody::Link& from = soft->m_links[int(j)];
            // The values follow the field order of mm_physics_rope_link; the library's c3 is the
            // gradient.
            rope->links[j] = {float(from.m_rl), float(from.m_c0), float(from.m_c1), float(from.m_c2),
                              physics_vec3(from.m_c3)};
        }
    }

    // What value means depends on the record's list: a position along the axis for sliders, an
    // angle in radians for hinges, a force magnitude for ball sockets. The casts rely on each list
    // holding only joints of its own type.
    for (mm_physics_constraint* record : slider_constraints)
    {
        if (record->constraint != nullptr)
            record->value = float(static_cast<btSliderConstraint*>(record->constraint)->getLinearPos());
    }
    for (mm_physics_constraint* record : hinge_constraints)
    {
        if (record->constraint != nullptr)
            record->value = float(static_cast<btHingeConstraint*>(record->constraint)->getHingeAngle());
    }
    for (mm_physics_constraint* record : ball_socket_constraints)
    {
        // The solver fills the feedback only for joints that ask for it; otherwise value keeps
        // what it held before.
        if (record->constraint != nullptr && record->constraint->needsFeedback() && record->feedback != nullptr)
            record->value = float(record->feedback->m_appliedForceBodyA.length());
    }

    if (world != nullptr)
    {
        for (mm_physics_ghost_object* ghost : ghosts)
            ghost->collect_contacts(*world);
    }
}

// Needs an existing world, which is dereferenced without a check.
mm_physics_scene_object_sphere* mm_physics_scene::add_sphere(mm_queue_owned<mm_physics_scene_object_sphere>& list,
                                                             mm_physics_scene_object_sphere* sphere)
{
    list.push_back(sphere);
    sphere->build_shape(*world);
    return sphere;
}

mm_physics_constraint* mm_physics_scene::add_ball_socket(mm_queue_owned<mm_physics_constraint>& list,
                                                         mm_physics_constraint* record)
{
    add_constraint(list, record, &mm_physics_constraint::build_ball_socket);
    return record;
}

// The caller pairs the list with the matching build method. A mismatch would make the casts in
// copy_results read the wrong joint type.
void mm_physics_scene::add_constraint(mm_queue_owned<mm_physics_constraint>& list, mm_physics_constraint* record,
                                      void (mm_physics_constraint::*build)(mm_physics_world&))
{
    list.push_back(record);
    (record->*build)(*world);
}

// Drops the cached collision algorithms, and the contacts they hold, of every pair the two bodies
// take part in. The pairs themselves stay, and the library makes new algorithms when it next
// handles them. A joint with only one object or body cleans nothing.
void mm_physics_scene::clean_constraint_pairs(const mm_physics_constraint& record)
{
    if (record.object_a == nullptr || record.object_b == nullptr || record.object_a->body == nullptr ||
        record.object_b->body == nullptr)
        return;
    btOverlappingPairCache* pairs = broadphase->getOverlappingPairCache();
    for (btRigidBody* body : {record.object_a->body, record.object_b->body})
    {
        // A body that is not in a world has no broadphase handle and so no pairs.
        if (body->getBroadphaseHandle() != nullptr)
            pairs->cleanProxyFromPairs(body->getBroadphaseHandle(), dispatcher);
    }
}

void mm_physics_scene::forget_object(const mm_physics_scene_object& object)
{
    forget_object(object, object.body);
}

// Clears what still points to an object about to go: other collision objects' ignore lists and the
// ghosts' contact lists. Both hold plain addresses, so an entry left behind could later match a
// new object made at the same address.
void mm_physics_scene::forget_object(const mm_physics_scene_object& object, const btCollisionObject* collision)
{
    if (collision != nullptr && world != nullptr)
    {
        btCollisionObjectArray& all = world->getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
        {
            btCollisionObject* other = all[i];
            // Each ignore command adds one entry, so a pair may be listed more than once.
            while (ignores(*other, collision))
                other->setIgnoreCollisionCheck(collision, false);
        }
    }
    for (mm_physics_ghost_object* ghost : ghosts)
    {
        // Walks backwards so that an erase never disturbs the entries still to be visited. With 3
        // contacts i takes 2, 1, 0; with none the body never runs, although i is unsigned.
        for (uint32_t i = ghost->contacts.size(); i-- > 0;)
        {
            if (ghost->contacts.get(i).object == &object)
                ghost->contacts.erase(i);
        }
    }
}

void mm_physics_scene::remove_constraint(mm_queue_owned<mm_physics_constraint>& list, mm_physics_constraint* record)
{
    for (uint32_t i = 0; i < list.size(); ++i)
    {
        if (list.get(i) == record)
        {
            // The joint is dropped while the record is still listed, because the erase may end the
            // record's life.
            drop_joint(world, *record);
            // The last record takes the freed place, so order is not kept: removing B from A, B,
            // C, D leaves A, D, C. The return follows at once because the indices no longer match.
            list.erase_swap_last(i);
            return;
        }
    }
}
