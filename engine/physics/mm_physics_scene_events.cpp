/*
 * Carries out the queued commands that put objects, ropes and ghosts into the physics world and
 * take ropes and ghosts out again. A create moves its record from the event into a scene list and
 * enters its body, soft body or ghost into the world; a rope is listed last, once its attachments
 * are filtered. A destroy finds its record in the list, undoes the links and the world entry while
 * the record is still whole, and erases it last. Each destructor deletes only a record that apply
 * never took.
 */
#include "engine/physics/mm_physics_scene_events.h"

#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletSoftBody/btSoftBody.h>

namespace
{
// Hands the record over from the event to the list; the event no longer owns it.
template <typename T>
T* take_into(mm_queue_owned<T>& list, T*& held)
{
    // held refers to the event's own member, so clearing it is what keeps the event's destructor
    // from deleting the listed record. Callers use the result at once, so the event has to hold a
    // record.
    T* made = held;
    held = nullptr;
    list.push_back(made);
    return made;
}

void add_collision_flags(btCollisionObject* body, int flags)
{
    body->setCollisionFlags(body->getCollisionFlags() | flags);
}
} // namespace

mm_physics_scene::event_create_box::~event_create_box()
{
    delete box;
}

void mm_physics_scene::event_create_box::apply(mm_physics_scene& scene)
{
    take_into(scene.boxes, box)->build_shape(*scene.world);
}

mm_physics_scene::event_create_cylinder::~event_create_cylinder()
{
    delete cylinder;
}

void mm_physics_scene::event_create_cylinder::apply(mm_physics_scene& scene)
{
    take_into(scene.cylinders, cylinder)->build_shape(*scene.world);
}

mm_physics_scene::event_create_sphere::~event_create_sphere()
{
    delete sphere;
}

void mm_physics_scene::event_create_sphere::apply(mm_physics_scene& scene)
{
    // add_sphere is given the list and does the listing, so this only gives up ownership instead
    // of calling take_into.
    mm_physics_scene_object_sphere* made = sphere;
    sphere = nullptr;
    scene.add_sphere(scene.spheres, made);
}

mm_physics_scene::event_create_capsule::~event_create_capsule()
{
    delete capsule;
}

void mm_physics_scene::event_create_capsule::apply(mm_physics_scene& scene)
{
    take_into(scene.capsules, capsule)->build_shape(*scene.world);
}

mm_physics_scene::event_create_capsule_tree::~event_create_capsule_tree()
{
    delete capsule;
}

void mm_physics_scene::event_create_capsule_tree::apply(mm_physics_scene& scene)
{
    // The record type is the plain capsule's and only the list differs, so it has to be destroyed
    // through the capsule-tree event.
    take_into(scene.capsule_trees, capsule)->build_shape(*scene.world);
}

mm_physics_scene::event_create_convex_mesh::~event_create_convex_mesh()
{
    delete mesh;
}

void mm_physics_scene::event_create_convex_mesh::apply(mm_physics_scene& scene)
{
    mm_physics_scene_object_convex_mesh* made = take_into(scene.convex_meshes, mesh);
    // An owner that built the shape already may have set its margin: keep that shape.
    if (made->compound == nullptr)
        made->build_shape();
    made->create_rigid_body(*scene.world, made->compound, false, false);
    add_collision_flags(made->body, btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
}

mm_physics_scene::event_create_triangle_mesh_prebuilt::~event_create_triangle_mesh_prebuilt()
{
    delete mesh;
}

void mm_physics_scene::event_create_triangle_mesh_prebuilt::apply(mm_physics_scene& scene)
{
    mm_physics_scene_object_triangle_mesh* made = take_into(scene.triangle_meshes, mesh);
    // A mesh without a shape stays in the list with no body, so its destroy event still finds it.
    if (made->shape == nullptr)
        return;
    made->create_rigid_body(*scene.world, made->shape, false, false);
    // The library calls its contact-added callback only for contacts where one of the bodies
    // carries the custom material flag.
    add_collision_flags(made->body, btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                                        btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
}

mm_physics_scene::event_create_compound_shape::~event_create_compound_shape()
{
    delete compound;
}

void mm_physics_scene::event_create_compound_shape::apply(mm_physics_scene& scene)
{
    mm_physics_scene_object_compound_shape* made = take_into(scene.compound_shapes, compound);
    made->create_rigid_body(*scene.world, made->compound, target_driven != 0, keep_awake != 0);
}

mm_physics_scene::event_create_rope::event_create_rope(mm_physics_rope* rope) : rope(rope)
{
    if (rope == nullptr)
        return;
    // attached[i] watches the object of attachment i; apply relies on this matching order.
    attached.reserve(rope->attachments.size());
    for (const mm_physics_rope_attachment& attachment : rope->attachments)
        attached.emplace_back(attachment.object);
}

mm_physics_scene::event_create_rope::~event_create_rope()
{
    delete rope;
}

void mm_physics_scene::event_create_rope::apply(mm_physics_scene& scene)
{
    mm_physics_rope* made = rope;
    rope = nullptr;
    if (made == nullptr)
        return;
    btSoftBody* soft = made->soft_body;
    // Without a soft body the count is 0, so every attachment is refused below and soft is not
    // followed.
    const uint32_t node_count = soft != nullptr ? uint32_t(soft->m_nodes.size()) : 0;
    uint32_t noted = 0;
    // noted advances every turn but i only when an attachment is kept, since an erase moves the
    // next one into place i. With three attachments and the second one's object destroyed, the old
    // third is checked at i = 1 against attached[2].
    for (uint32_t i = 0; i < made->attachments.size(); ++noted)
    {
        const mm_physics_rope_attachment& attachment = made->attachments.get(i);
        // Only an object noted when the event was made, and still alive, may be followed.
        bool live = noted < attached.size() && attached[noted].named() == attachment.object &&
                    attached[noted].get() != nullptr;
        // live comes first because the body test follows the object pointer.
        if (!live || attachment.node_index >= node_count || attachment.object->body == nullptr)
        {
            made->attachments.erase(i);
            continue;
        }
        soft->appendAnchor(int(attachment.node_index), attachment.object->body,
                           physics_vector(attachment.local_offset), false, 1);
        // One entry is pushed per attachment, and event_destroy_rope calls remove_value once per
        // attachment to match.
        attachment.object->ropes.push_back(made);
        ++i;
    }
    if (soft != nullptr)
        scene.world->addSoftBody(soft, 1, 127);
    scene.ropes.push_back(made);
}

void mm_physics_scene::event_destroy_rope::apply(mm_physics_scene& scene)
{
    mm_physics_rope* live = rope.get();
    if (live == nullptr)
        return;
    for (uint32_t i = 0; i < scene.ropes.size(); ++i)
    {
        if (scene.ropes.get(i) != live)
            continue;
        for (const mm_physics_rope_attachment& attachment : live->attachments)
            attachment.object->ropes.remove_value(live);
        live->attachments.clear();
        if (live->soft_body != nullptr)
            scene.world->removeSoftBody(live->soft_body);
        // The last rope fills slot i, so P, Q, R without P becomes R, Q. The list's order is not
        // kept, and live is deleted from here on.
        scene.ropes.erase_swap_last(i);
        return;
    }
}

mm_physics_scene::event_create_ghost::~event_create_ghost()
{
    delete ghost;
}

void mm_physics_scene::event_create_ghost::apply(mm_physics_scene& scene)
{
    mm_physics_ghost_object* made = take_into(scene.ghosts, ghost);
    btPairCachingGhostObject* object = made->ghost;
    // Placed before it is added, so the world computes its first bounds at the right spot.
    object->setWorldTransform(physics_transform_from_mat4_f64(made->transform));
    // Cast to the base first: a void pointer keeps no type, so readers have to cast back to
    // exactly the type stored here.
    object->setUserPointer(static_cast<mm_physics_scene_object*>(made));
    add_collision_flags(object, btCollisionObject::CF_NO_CONTACT_RESPONSE);
    scene.world->addCollisionObject(object, group, mask);
}

void mm_physics_scene::event_destroy_ghost::apply(mm_physics_scene& scene)
{
    mm_physics_ghost_object* live = ghost.get();
    if (live == nullptr)
        return;
    for (uint32_t i = 0; i < scene.ghosts.size(); ++i)
    {
        if (scene.ghosts.get(i) != live)
            continue;
        scene.forget_object(*live, live->ghost);
        scene.world->removeCollisionObject(live->ghost);
        scene.ghosts.erase_swap_last(i);
        return;
    }
}
