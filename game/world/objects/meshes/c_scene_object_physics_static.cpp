/*
 * Gives a scene object a single convex collision body read from a mesh file. The body is built
 * outside the scene, enters it through a queued create event and leaves it through a queued
 * destroy event. A null physics_scene means this object still owns the body, and a set one means
 * the scene does. Friction, the kinematic flag and the material are applied while adding, so they
 * must be set before that.
 */
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_events.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/objects/meshes/scene_object_mesh_file_log.h"
#include "game/world/objects/meshes/scene_object_physics_material_row.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/scene_object_pick.h"
#include "game/world/objects/scene_object_state_transforms.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <utility>

namespace
{

void physics_static_set_kinematic(void* user, bool value)
{
    // Changes the field alone; the body's flags are worked out from it in add_to_physics_scene.
    static_cast<c_scene_object_physics_static*>(user)->is_kinematic = value;
}

} // namespace

c_scene_object_physics_static::~c_scene_object_physics_static()
{
    // Once added, the scene owns the body and frees it through its destroy event.
    if (physics_scene == nullptr)
        delete body;
}

void c_scene_object_physics_static::create_physics(mm_file_system* files)
{
    // A body in a scene is the scene's: replacing it would leave it there with no owner.
    if (physics_scene != nullptr)
        return;
    // An earlier body that never entered a scene is replaced. The pointer is cleared before
    // loading, so a failed read leaves no body instead of a dangling pointer.
    delete body;
    body = nullptr;
    mm_physics_mesh_data data;
    // load returns true on failure.
    if (files == nullptr || data.load(*files, file_name))
    {
        scene_object_log_unreadable_mesh(file_name);
        return;
    }
    body = new mm_physics_scene_object_convex_mesh(get_position(), std::move(data));
    // Built here so the editor can pick and draw it before it enters a scene.
    body->build_shape();
}

void c_scene_object_physics_static::add_to_physics_scene(mm_physics_scene* physics)
{
    // Added twice, the body would be listed, and freed, twice.
    if (body == nullptr || physics == nullptr || physics_scene != nullptr)
        return;
    physics->queue_event(new mm_physics_scene::event_create_convex_mesh(body));
    physics->set_friction(body, friction);
    physics->set_transform(body, transform);
    // Ownership passes as soon as the create event is queued, so from here the destructor leaves
    // the body alone.
    physics_scene = physics;
    // The kinematic bit is added to the flags the body already has, while lava passes a complete
    // value of its own afterwards.
    if (is_kinematic)
        physics->set_collision_flags(body, int32_t(body->collision_flags) | kinematic_collision_flag);
    if (physics_material_type == material_lava)
    {
        physics->set_collision_flags(body, lava_collision_flags);
        body->compound->setMargin(lava_margin);
        physics_tag.kind = physics_owner_lava;
        body->user_data = &physics_tag;
    }
}

void c_scene_object_physics_static::remove_from_physics_scene(mm_physics_scene* physics)
{
    // A body that never reached a scene is freed with the object.
    if (body == nullptr || physics == nullptr || physics_scene == nullptr)
        return;
    // For lava this points at physics_tag inside this object. The destroy event is queued and the
    // object may be deleted straight after, so the link is cut first.
    body->user_data = nullptr;
    physics->queue_event(new mm_physics_scene::event_destroy_convex_mesh(body));
    // The queued event now holds the body. Clearing both pointers keeps the destructor from
    // freeing it and lets create_physics make a new one.
    body = nullptr;
    physics_scene = nullptr;
}

void c_scene_object_physics_static::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    c_scene_object::set_position(physics, x, y, z);
    if (body == nullptr || physics == nullptr)
        return;
    // The base call has updated transform, and the scene is told only when the body's own copy
    // differs.
    if (math_mat4_f64_not_equal(body->transform, transform))
        physics->set_transform(body, transform);
}

void c_scene_object_physics_static::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_bool(mm_string("Is Kinematic"), &is_kinematic, physics_static_set_kinematic, this);
    scene_object_add_physics_material_row(container, physics_material_type);
}

void c_scene_object_physics_static::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    scene_object_serialise_transforms(*this, stream);
    // Reading changes the transform behind the body's back, so the object's own position is set
    // again to pass the whole transform on.
    if (!stream.writing)
    {
        const mm_vec3_f64 at = get_position();
        set_position(physics, at.x, at.y, at.z);
    }
}

void c_scene_object_physics_static::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // Works before the body enters a scene too, since its shape is built at creation.
    if (body != nullptr)
        scene_object_pick_box(this, hits, ray, body->bounds);
}
