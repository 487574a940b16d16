/*
 * Gives a scene object a collision group of triangle meshes, one physics object for each part of
 * its mesh file. The group is read and built outside any scene, then handed to a physics scene,
 * and later given up to that scene for destruction. The physics_scene pointer settles who owns it:
 * while it is null the group is freed here, and once it is set the scene has it. Creating has to
 * come before adding, because adding without a group does nothing.
 */
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_triangle_mesh_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/objects/meshes/scene_object_mesh_file_log.h"
#include "game/world/objects/meshes/scene_object_physics_material_row.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/scene_object_pick.h"
#include "game/world/objects/scene_object_state_transforms.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

namespace
{

void physics_mesh_static_set_volcanic(void* user, bool value)
{
    static_cast<c_scene_object_physics_mesh_static*>(user)->is_volcanic = value;
}

// A group the scene never took: its bodies are still ours.
void physics_mesh_static_free_group(mm_physics_triangle_mesh_set* group)
{
    // Null is allowed because the destructor and create_physics pass body on without testing it.
    if (group == nullptr)
        return;
    // The objects go first, since the list that names them goes with the group.
    for (mm_physics_scene_object_triangle_mesh* object : group->objects)
        delete object;
    delete group;
}

} // namespace

c_scene_object_physics_mesh_static::~c_scene_object_physics_mesh_static()
{
    if (physics_scene == nullptr)
        physics_mesh_static_free_group(body);
}

void c_scene_object_physics_mesh_static::create_physics(mm_file_system* files, mm_physics_triangle_mesh_shapes* shapes)
{
    // A group in a scene is the scene's: replacing it would leave it there with no owner.
    if (physics_scene != nullptr)
        return;
    // Frees the group of an earlier call, so creating twice before adding leaves nothing behind.
    physics_mesh_static_free_group(body);
    body = new mm_physics_triangle_mesh_set();
    // load returns true on failure. The group has no objects yet at that point, so a plain delete
    // is enough, and the null body makes the other methods skip their physics work.
    if (files == nullptr || body->parts.load(*files, file_name))
    {
        delete body;
        body = nullptr;
        scene_object_log_unreadable_mesh(file_name);
        return;
    }
    const mm_vec3_f64 at = get_position();
    mm_physics_triangle_mesh_shapes::shape_list shared;
    // Shapes are looked up by file name, so objects using the same mesh can share them. Without a
    // shape store the list stays empty and each part builds its own below.
    if (shapes != nullptr)
        shared = shapes->find_or_build(file_name, body->parts);
    for (uint32_t i = 0; i < body->parts.parts.count; ++i)
    {
        auto* object = new mm_physics_scene_object_triangle_mesh(at, body->parts.parts.at(i), body_collision_group,
                                                                 body_collision_mask);
        // Entry i of the shared list belongs to part i. If the list held 2 shapes for 3 parts,
        // parts 0 and 1 would share and part 2 would build its own.
        if (i < shared.size())
            object->use_shape(shared[i]);
        else
            object->build_mesh();
        body->objects.push_back(object);
    }
    // Computed before the group enters a scene, so pick has a box to test from here on.
    body->update_bounds();
}

void c_scene_object_physics_mesh_static::add_to_physics_scene(mm_physics_scene* physics)
{
    // The last test keeps a group from being handed to a scene twice.
    if (body == nullptr || physics == nullptr || physics_scene != nullptr)
        return;
    physics->create_triangle_mesh_prebuilt(body);
    physics_scene = physics;
    for (mm_physics_scene_object_triangle_mesh* object : body->objects)
    {
        // The objects were made from the position alone, so the full transform, rotation included,
        // is applied here.
        physics->set_transform(object, transform);
        if (physics_material_type == c_scene_object_physics_static::material_lava)
        {
            physics->set_collision_flags(object, c_scene_object_physics_static::lava_collision_flags);
            // Widening a shared shape would widen every other user's: lava gets its own.
            if (object->shares_shape())
                object->build_mesh();
            // A part without a whole triangle has no shape to widen.
            if (object->shape != nullptr)
                object->shape->setMargin(c_scene_object_physics_static::lava_margin);
            physics_tag.kind = physics_owner_lava;
            // The physics object now points into this scene object, which therefore has to stay
            // alive while the group is in the scene.
            object->user_data = &physics_tag;
        }
        else
        {
            physics->set_collision_flags(object, static_collision_flags);
        }
    }
    body->update_bounds();
}

void c_scene_object_physics_mesh_static::remove_from_physics_scene(mm_physics_scene* physics)
{
    if (body == nullptr || physics_scene == nullptr || physics == nullptr)
        return;
    // Takes the whole group at once. Both pointers are cleared afterwards, so the destructor frees
    // nothing a second time and create_physics may start afresh.
    physics->destroy_triangle_mesh(body);
    body = nullptr;
    physics_scene = nullptr;
}

void c_scene_object_physics_mesh_static::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    c_scene_object::set_position(physics, x, y, z);
    if (body == nullptr || physics == nullptr)
        return;
    // The base call has already updated transform. Each object is compared with it, and those
    // already in place are left alone.
    for (mm_physics_scene_object_triangle_mesh* object : body->objects)
        if (math_mat4_f64_not_equal(object->transform, transform))
            physics->set_transform(object, transform);
}

void c_scene_object_physics_mesh_static::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    scene_object_add_physics_material_row(container, physics_material_type);
    container.add_bool(mm_string("Is Volcanic"), &is_volcanic, physics_mesh_static_set_volcanic, this);
}

void c_scene_object_physics_mesh_static::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    scene_object_serialise_transforms(*this, stream);
    // After a read the transform has changed without the physics knowing. Setting the object to
    // its own position sends the new transform to the group.
    if (!stream.writing)
    {
        const mm_vec3_f64 at = get_position();
        set_position(physics, at.x, at.y, at.z);
    }
}

void c_scene_object_physics_mesh_static::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // The ray is tested against the bounds of the whole group, not against its triangles.
    if (body != nullptr)
        scene_object_pick_box(this, hits, ray, body->bounds);
}
