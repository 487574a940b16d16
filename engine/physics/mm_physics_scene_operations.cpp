#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_constraint_events.h"
#include "engine/physics/mm_physics_scene_events.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <utility>

namespace
{
template <typename T>
void clear_user_data(T* object)
{
    if (object != nullptr)
        object->user_data = nullptr;
}

mm_physics_constraint* make_record(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                   bool disable_collisions)
{
    auto* record = new mm_physics_constraint;
    record->object_a = a;
    record->object_b = b;
    record->disable_collisions = disable_collisions ? 1 : 0;
    return record;
}

mm_physics_constraint* make_framed_record(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                          const mm_mat4_f64& frame_a, const mm_mat4_f64& frame_b,
                                          bool disable_collisions)
{
    mm_physics_constraint* record = make_record(a, b, disable_collisions);
    record->frame_a = frame_a;
    record->frame_b = frame_b;
    return record;
}

// The joints with two frames differ only in the command they queue.
template <typename create_event>
mm_physics_constraint* create_framed_constraint(mm_physics_scene& scene, mm_physics_scene_object* a,
                                                mm_physics_scene_object* b, const mm_mat4_f64& frame_a,
                                                const mm_mat4_f64& frame_b, bool disable_collisions)
{
    if (!physics_all_finite(frame_a, frame_b))
        return nullptr;
    mm_physics_constraint* record = make_framed_record(a, b, frame_a, frame_b, disable_collisions);
    scene.queue_event(new create_event(record));
    return record;
}

template <typename destroy_event>
void destroy_constraint(mm_physics_scene& scene, mm_physics_constraint* record)
{
    if (record != nullptr)
        scene.queue_event(new destroy_event(record));
}
} // namespace

mm_physics_scene_object_box* mm_physics_scene::create_box(const mm_vec3_f64& position, const mm_vec3& half_extents,
                                                          float mass, uint32_t group, uint32_t mask,
                                                          bool target_driven, bool keep_awake)
{
    if (!physics_all_finite(position, half_extents, mass))
        return nullptr;
    auto* box = new mm_physics_scene_object_box(mass, position, group, mask, half_extents, target_driven, keep_awake);
    queue_event(new event_create_box(box));
    return box;
}

void mm_physics_scene::destroy_box(mm_physics_scene_object_box* box)
{
    if (box == nullptr)
        return;
    clear_user_data(box);
    queue_event(new event_destroy_box(box));
}

mm_physics_scene_object_cylinder* mm_physics_scene::create_cylinder(const mm_vec3_f64& position, float height,
                                                                    float radius, float mass, uint32_t group,
                                                                    uint32_t mask, bool target_driven, int32_t axis)
{
    if (!physics_all_finite(position, height, radius, mass))
        return nullptr;
    auto* cylinder = new mm_physics_scene_object_cylinder(mass, position, group, mask, height, radius, target_driven,
                                                          false, axis);
    queue_event(new event_create_cylinder(cylinder));
    return cylinder;
}

void mm_physics_scene::destroy_cylinder(mm_physics_scene_object_cylinder* cylinder)
{
    if (cylinder == nullptr)
        return;
    clear_user_data(cylinder);
    queue_event(new event_destroy_cylinder(cylinder));
}

mm_physics_scene_object_sphere* mm_physics_scene::create_sphere(const mm_vec3_f64& position, float radius,
                                                                float mass, uint32_t group, uint32_t mask,
                                                                bool keep_awake)
{
    if (!physics_all_finite(position, radius, mass))
        return nullptr;
    auto* sphere = new mm_physics_scene_object_sphere(mass, position, group, mask, radius, false, keep_awake);
    queue_event(new event_create_sphere(sphere));
    return sphere;
}

void mm_physics_scene::destroy_sphere(mm_physics_scene_object_sphere* sphere)
{
    if (sphere == nullptr)
        return;
    clear_user_data(sphere);
    queue_event(new event_destroy_sphere(sphere));
}

mm_physics_scene_object_capsule* mm_physics_scene::create_capsule(const mm_vec3_f64& position, float radius,
                                                                  float height, float mass, uint32_t group,
                                                                  uint32_t mask, bool target_driven, bool keep_awake,
                                                                  int32_t axis)
{
    if (!physics_all_finite(position, radius, height, mass))
        return nullptr;
    auto* capsule = new mm_physics_scene_object_capsule(radius, height, position, mass, group, mask, target_driven,
                                                        keep_awake, axis);
    queue_event(new event_create_capsule(capsule));
    return capsule;
}

void mm_physics_scene::destroy_capsule(mm_physics_scene_object_capsule* capsule)
{
    if (capsule == nullptr)
        return;
    clear_user_data(capsule);
    queue_event(new event_destroy_capsule(capsule));
}

mm_physics_scene_object_capsule* mm_physics_scene::create_capsule_tree(const mm_vec3_f64& position, float radius,
                                                                       float height, float mass, uint32_t group,
                                                                       uint32_t mask)
{
    if (!physics_all_finite(position, radius, height, mass))
        return nullptr;
    auto* capsule = new mm_physics_scene_object_capsule(radius, height, position, mass, group, mask, false, false,
                                                        physics_axis_y);
    queue_event(new event_create_capsule_tree(capsule));
    return capsule;
}

void mm_physics_scene::destroy_capsule_tree(mm_physics_scene_object_capsule* capsule)
{
    if (capsule == nullptr)
        return;
    clear_user_data(capsule);
    queue_event(new event_destroy_capsule_tree(capsule));
}

mm_physics_triangle_mesh_set* mm_physics_scene::create_triangle_mesh_prebuilt(mm_physics_triangle_mesh_set* set)
{
    if (set == nullptr)
        return nullptr;
    // Handed over twice, its objects would be listed, and deleted, twice.
    for (mm_physics_triangle_mesh_set* held : mesh_sets)
    {
        if (held == set)
            return set;
    }
    mesh_sets.push_back(set);
    for (mm_physics_scene_object_triangle_mesh* object : set->objects)
        queue_event(new event_create_triangle_mesh_prebuilt(object));
    return set;
}

void mm_physics_scene::destroy_triangle_mesh(mm_physics_triangle_mesh_set* set)
{
    for (uint32_t i = 0; i < mesh_sets.size(); ++i)
    {
        if (mesh_sets.get(i) != set)
            continue;
        for (mm_physics_scene_object_triangle_mesh* object : set->objects)
        {
            clear_user_data(object);
            queue_event(new event_destroy_triangle_mesh(object));
        }
        mesh_sets.remove_at(i);
        return;
    }
}

mm_physics_scene_object_compound_shape* mm_physics_scene::create_compound_shape(float mass, uint32_t group,
                                                                                uint32_t mask, bool target_driven,
                                                                                bool keep_awake,
                                                                                const mm_vec3_f64& position)
{
    if (!physics_all_finite(mass, position))
        return nullptr;
    auto* compound = new mm_physics_scene_object_compound_shape(mass, position, group, mask);
    queue_event(new event_create_compound_shape(compound, target_driven, keep_awake));
    return compound;
}

void mm_physics_scene::destroy_compound_shape(mm_physics_scene_object_compound_shape* compound)
{
    if (compound == nullptr)
        return;
    clear_user_data(compound);
    queue_event(new event_destroy_compound_shape(compound));
}

mm_physics_rope* mm_physics_scene::create_rope(const mm_vec3_f64& start, const mm_vec3& start_velocity,
                                               const mm_vec3_f64& end, const mm_vec3& end_velocity, int32_t segments,
                                               float mass, mm_queue<mm_physics_rope_attachment>& attachments,
                                               float rest_length)
{
    if (soft_body_world_info == nullptr ||
        !physics_all_finite(start, start_velocity, end, end_velocity, mass, rest_length))
        return nullptr;
    for (const mm_physics_rope_attachment& attachment : attachments)
    {
        if (!physics_finite(attachment.local_offset))
            return nullptr;
    }
    auto* rope = new mm_physics_rope;
    if (!rope->build(*soft_body_world_info, start, start_velocity, end, end_velocity, segments, mass, rest_length))
    {
        delete rope;
        return nullptr;
    }
    std::swap(rope->attachments, attachments);
    queue_event(new event_create_rope(rope));
    return rope;
}

void mm_physics_scene::destroy_rope(mm_physics_rope* rope)
{
    if (rope != nullptr)
        queue_event(new event_destroy_rope(rope));
}

mm_physics_ghost_object* mm_physics_scene::create_ghost(btConvexShape* shape, const uint32_t& group,
                                                        const uint32_t& mask)
{
    if (shape == nullptr)
        return nullptr;
    auto* ghost = new mm_physics_ghost_object(shape);
    queue_event(new event_create_ghost(ghost, int32_t(group), int32_t(mask)));
    return ghost;
}

void mm_physics_scene::destroy_ghost(mm_physics_ghost_object* ghost)
{
    if (ghost == nullptr)
        return;
    clear_user_data(ghost);
    queue_event(new event_destroy_ghost(ghost));
}

mm_physics_constraint* mm_physics_scene::create_constraint_fixed(mm_physics_scene_object* a,
                                                                 mm_physics_scene_object* b,
                                                                 const mm_mat4_f64& frame_a,
                                                                 const mm_mat4_f64& frame_b, bool disable_collisions)
{
    return create_framed_constraint<event_create_constraint_fixed>(*this, a, b, frame_a, frame_b, disable_collisions);
}

void mm_physics_scene::destroy_constraint_fixed(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_fixed>(*this, record);
}

mm_physics_constraint* mm_physics_scene::create_constraint_ball_socket(mm_physics_scene_object* a,
                                                                       mm_physics_scene_object* b,
                                                                       const mm_vec3_f64& pivot_a,
                                                                       const mm_vec3_f64& pivot_b,
                                                                       bool disable_collisions)
{
    if (!physics_all_finite(pivot_a, pivot_b))
        return nullptr;
    mm_physics_constraint* record = make_record(a, b, disable_collisions);
    record->pivot_a = pivot_a;
    record->pivot_b = pivot_b;
    queue_event(new event_create_constraint_ball_socket(record));
    return record;
}

void mm_physics_scene::destroy_constraint_ball_socket(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_ball_socket>(*this, record);
}

mm_physics_constraint* mm_physics_scene::create_constraint_cone_twist(mm_physics_scene_object* a,
                                                                      mm_physics_scene_object* b,
                                                                      const mm_mat4_f64& frame_a,
                                                                      const mm_mat4_f64& frame_b)
{
    return create_framed_constraint<event_create_constraint_cone_twist>(*this, a, b, frame_a, frame_b, true);
}

void mm_physics_scene::destroy_constraint_cone_twist(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_cone_twist>(*this, record);
}

mm_physics_constraint* mm_physics_scene::create_constraint_slider(mm_physics_scene_object* a,
                                                                  mm_physics_scene_object* b,
                                                                  const mm_mat4_f64& frame_a,
                                                                  const mm_mat4_f64& frame_b, bool disable_collisions)
{
    return create_framed_constraint<event_create_constraint_slider>(*this, a, b, frame_a, frame_b, disable_collisions);
}

void mm_physics_scene::destroy_constraint_slider(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_slider>(*this, record);
}

mm_physics_constraint* mm_physics_scene::create_constraint_hinge(mm_physics_scene_object* a,
                                                                 mm_physics_scene_object* b,
                                                                 const mm_mat4_f64& frame_a,
                                                                 const mm_mat4_f64& frame_b, bool disable_collisions)
{
    return create_framed_constraint<event_create_constraint_hinge>(*this, a, b, frame_a, frame_b, disable_collisions);
}

void mm_physics_scene::destroy_constraint_hinge(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_hinge>(*this, record);
}
