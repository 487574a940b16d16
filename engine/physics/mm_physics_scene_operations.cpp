/*
 * Builds the records of bodies, ropes, ghosts and joints at once and hands them back, while the
 * matching change to the world waits in the scene's event queue. A caller can therefore hold a
 * record before its create event has been applied. Input is checked before the record is built,
 * and refused input is logged and replaced by harmless values, so the caller still gets a record
 * it can pass to the destroy method. Destroying queues an event too and deletes nothing here.
 * Triangle mesh sets differ: they arrive built and are tracked in mesh_sets, which decides whether
 * a create or destroy does anything.
 */
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_refusal_log.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_constraint_events.h"
#include "engine/physics/mm_physics_scene_events.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <utility>

namespace
{
// Refused input still gives a record: a static one (mass 0) at the origin, as small as a
// shape may be, so it stays where it is and disturbs nothing around it.
const char* const not_finite = "with a value that is not finite";

// The same smallest value on all three axes, for the box that stands in when create_box refuses
// its input.
mm_vec3 smallest_extents()
{
    return {physics_smallest_extent, physics_smallest_extent, physics_smallest_extent};
}

// True when every value is finite; otherwise the refusal is logged and the caller builds
// from safe values.
template <typename... T>
bool accepted(const char* operation, const std::source_location& caller, const T&... values)
{
    // The values are judged together: one NaN or infinity among them refuses the whole call, and
    // the log gets one entry for it, with the operation and the caller's location.
    if (physics_all_finite(values...))
        return true;
    physics_log_refused_create(operation, not_finite, caller);
    return false;
}

// The destroy methods call this before they queue their event. The record lives on until that
// event is applied, and in the meantime it must not lead anyone to user data its owner may already
// have released.
template <typename T>
void clear_user_data(T* object)
{
    if (object != nullptr)
        object->user_data = nullptr;
}

// Both object pointers are stored as given, without a null check. The record is plain data at this
// point; the create event that the callers queue next carries it to the world.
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
    // Frames are copied in on top of the plain record, so the caller's matrices need not outlive
    // the call.
    mm_physics_constraint* record = make_record(a, b, disable_collisions);
    record->frame_a = frame_a;
    record->frame_b = frame_b;
    return record;
}

// The joints with two frames differ only in the command they queue. Frames that are not
// finite give way to the identity.
template <typename create_event>
mm_physics_constraint* create_framed_constraint(mm_physics_scene& scene, const char* operation,
                                                mm_physics_scene_object* a, mm_physics_scene_object* b,
                                                const mm_mat4_f64& frame_a, const mm_mat4_f64& frame_b,
                                                bool disable_collisions, const std::source_location& caller)
{
    // One bad frame drops both, because a good frame paired with a default one would describe a
    // joint nobody asked for. The objects and the collision flag are kept, and the event is queued
    // either way.
    mm_physics_constraint* record = accepted(operation, caller, frame_a, frame_b)
                                        ? make_framed_record(a, b, frame_a, frame_b, disable_collisions)
                                        : make_record(a, b, disable_collisions);
    scene.queue_event(new create_event(record));
    return record;
}

// The record type is the same for every joint here, so the event type alone says which joint is
// taken down. The compiler can't catch a mismatch: destroy a record through the method that pairs
// with the one that created it. A null record queues nothing.
template <typename destroy_event>
void destroy_constraint(mm_physics_scene& scene, mm_physics_constraint* record)
{
    if (record != nullptr)
        scene.queue_event(new destroy_event(record));
}
} // namespace

mm_physics_scene_object_box* mm_physics_scene::create_box(const mm_vec3_f64& position, const mm_vec3& half_extents,
                                                          float mass, uint32_t group, uint32_t mask,
                                                          bool target_driven, bool keep_awake,
                                                          std::source_location caller)
{
    // A refusal replaces all the checked values, not just the bad one: a box at (5, 0, 0) with a
    // NaN mass becomes a massless box at the origin with the smallest extents. Group, mask and the
    // two flags are kept from the call.
    auto* box = accepted("create_box", caller, position, half_extents, mass)
                    ? new mm_physics_scene_object_box(mass, position, group, mask, half_extents, target_driven,
                                                      keep_awake)
                    : new mm_physics_scene_object_box(0.0f, {}, group, mask, smallest_extents(), target_driven,
                                                      keep_awake);
    // The event gets a finished record, so it has to be queued after construction; the same order
    // holds in the other create methods.
    queue_event(new event_create_box(box));
    return box;
}

void mm_physics_scene::destroy_box(mm_physics_scene_object_box* box)
{
    if (box == nullptr)
        return;
    // Clearing comes before queueing so that the pointer is already gone when the event is
    // handled. The caller should treat the box as given up from here on.
    clear_user_data(box);
    queue_event(new event_destroy_box(box));
}

mm_physics_scene_object_cylinder* mm_physics_scene::create_cylinder(const mm_vec3_f64& position, float height,
                                                                    float radius, float mass, uint32_t group,
                                                                    uint32_t mask, bool target_driven, int32_t axis,
                                                                    std::source_location caller)
{
    // Height and radius both fall back to this value. The cylinder's constructor takes height
    // before radius, the reverse of the capsule's, and both are floats, so a swap would compile
    // without a word.
    const float s = physics_smallest_extent;
    auto* cylinder = accepted("create_cylinder", caller, position, height, radius, mass)
                         ? new mm_physics_scene_object_cylinder(mass, position, group, mask, height, radius,
                                                                target_driven, false, axis)
                         : new mm_physics_scene_object_cylinder(0.0f, {}, group, mask, s, s, target_driven, false,
                                                                axis);
    queue_event(new event_create_cylinder(cylinder));
    return cylinder;
}

void mm_physics_scene::destroy_cylinder(mm_physics_scene_object_cylinder* cylinder)
{
    if (cylinder == nullptr)
        return;
    // The null test above has to come first only for the event: clear_user_data accepts null
    // itself, but a destroy event without a record should not be queued.
    clear_user_data(cylinder);
    queue_event(new event_destroy_cylinder(cylinder));
}

mm_physics_scene_object_sphere* mm_physics_scene::create_sphere(const mm_vec3_f64& position, float radius,
                                                                float mass, uint32_t group, uint32_t mask,
                                                                bool keep_awake, std::source_location caller)
{
    // The radius is checked for being finite and nothing more, so zero or a negative radius passes
    // on to the constructor unchanged.
    auto* sphere = accepted("create_sphere", caller, position, radius, mass)
                       ? new mm_physics_scene_object_sphere(mass, position, group, mask, radius, false, keep_awake)
                       : new mm_physics_scene_object_sphere(0.0f, {}, group, mask, physics_smallest_extent, false,
                                                            keep_awake);
    queue_event(new event_create_sphere(sphere));
    return sphere;
}

void mm_physics_scene::destroy_sphere(mm_physics_scene_object_sphere* sphere)
{
    if (sphere == nullptr)
        return;
    // Same order as for the box: the user data goes first, then the record is handed to the queue.
    clear_user_data(sphere);
    queue_event(new event_destroy_sphere(sphere));
}

mm_physics_scene_object_capsule* mm_physics_scene::create_capsule(const mm_vec3_f64& position, float radius,
                                                                  float height, float mass, uint32_t group,
                                                                  uint32_t mask, bool target_driven, bool keep_awake,
                                                                  int32_t axis, std::source_location caller)
{
    const float s = physics_smallest_extent;
    // This constructor starts with radius and height and puts position before mass, unlike the
    // box, cylinder and sphere, where mass comes first. Keep the order in both branches when
    // changing either.
    auto* capsule = accepted("create_capsule", caller, position, radius, height, mass)
                        ? new mm_physics_scene_object_capsule(radius, height, position, mass, group, mask,
                                                              target_driven, keep_awake, axis)
                        : new mm_physics_scene_object_capsule(s, s, {}, 0.0f, group, mask, target_driven, keep_awake,
                                                              axis);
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

// Gives the same record type as create_capsule but queues a different event, and the axis is fixed
// to y. Nothing in the pointer's type tells the two kinds apart, so the caller has to remember
// which destroy method belongs to it.
mm_physics_scene_object_capsule* mm_physics_scene::create_capsule_tree(const mm_vec3_f64& position, float radius,
                                                                       float height, float mass, uint32_t group,
                                                                       uint32_t mask, std::source_location caller)
{
    const float s = physics_smallest_extent;
    auto* capsule = accepted("create_capsule_tree", caller, position, radius, height, mass)
                        ? new mm_physics_scene_object_capsule(radius, height, position, mass, group, mask, false,
                                                              false, physics_axis_y)
                        : new mm_physics_scene_object_capsule(s, s, {}, 0.0f, group, mask, false, false,
                                                              physics_axis_y);
    queue_event(new event_create_capsule_tree(capsule));
    return capsule;
}

void mm_physics_scene::destroy_capsule_tree(mm_physics_scene_object_capsule* capsule)
{
    if (capsule == nullptr)
        return;
    clear_user_data(capsule);
    // This event pairs with event_create_capsule_tree; a capsule from create_capsule goes through
    // destroy_capsule instead.
    queue_event(new event_destroy_capsule_tree(capsule));
}

// The set is kept by pointer, so it has to outlive its entry in mesh_sets. A null set gives null
// back, and a set already listed is returned without queueing anything again.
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
    // One event goes out for each object listed at this moment. Objects added to the set
    // afterwards get no create event from here, since a second call with the same set returns
    // early.
    for (mm_physics_scene_object_triangle_mesh* object : set->objects)
        queue_event(new event_create_triangle_mesh_prebuilt(object));
    return set;
}

void mm_physics_scene::destroy_triangle_mesh(mm_physics_triangle_mesh_set* set)
{
    for (uint32_t i = 0; i < mesh_sets.size(); ++i)
    {
        // Pointers are compared before the set is read, so a set that is not listed, or was
        // destroyed before, is never dereferenced and queues nothing.
        if (mesh_sets.get(i) != set)
            continue;
        for (mm_physics_scene_object_triangle_mesh* object : set->objects)
        {
            clear_user_data(object);
            queue_event(new event_destroy_triangle_mesh(object));
        }
        // Removing inside the loop shifts the later entries, which is harmless because the method
        // returns at once and does not use the index again. The set itself is not deleted here;
        // the objects are left to their events.
        mesh_sets.remove_at(i);
        return;
    }
}

mm_physics_scene_object_compound_shape* mm_physics_scene::create_compound_shape(float mass, uint32_t group,
                                                                                uint32_t mask, bool target_driven,
                                                                                bool keep_awake,
                                                                                const mm_vec3_f64& position,
                                                                                std::source_location caller)
{
    // The record starts from mass, position and filters alone. The two flags travel in the event
    // instead, so they are not to be found through this constructor call.
    auto* compound = accepted("create_compound_shape", caller, mass, position)
                         ? new mm_physics_scene_object_compound_shape(mass, position, group, mask)
                         : new mm_physics_scene_object_compound_shape(0.0f, {}, group, mask);
    queue_event(new event_create_compound_shape(compound, target_driven, keep_awake));
    return compound;
}

void mm_physics_scene::destroy_compound_shape(mm_physics_scene_object_compound_shape* compound)
{
    if (compound == nullptr)
        return;
    // As with the single shapes, the user data is cleared while the record is still waiting for
    // its event.
    clear_user_data(compound);
    queue_event(new event_destroy_compound_shape(compound));
}

// The soft body is built during this call and not when the event is applied, which is why the
// world information has to exist already. The first reason found is the one logged: without a
// world, a NaN mass goes unmentioned.
mm_physics_rope* mm_physics_scene::create_rope(const mm_vec3_f64& start, const mm_vec3& start_velocity,
                                               const mm_vec3_f64& end, const mm_vec3& end_velocity, int32_t segments,
                                               float mass, mm_queue<mm_physics_rope_attachment>& attachments,
                                               float rest_length, std::source_location caller)
{
    const char* refusal = nullptr;
    if (soft_body_world_info == nullptr)
        refusal = "before the world exists";
    else if (!physics_all_finite(start, start_velocity, end, end_velocity, mass, rest_length))
        refusal = not_finite;
    else if (segments < 0 || segments > mm_physics_rope_max_segments)
        refusal = "with a segment count outside 0 to 1024";
    // Attachments are checked before anything is built or swapped, so one bad offset refuses the
    // whole rope and leaves the caller's list as it was. Once a refusal is set, the remaining
    // offsets are not tested.
    for (const mm_physics_rope_attachment& attachment : attachments)
    {
        if (refusal == nullptr && !physics_finite(attachment.local_offset))
            refusal = not_finite;
    }

    auto* rope = new mm_physics_rope;
    if (refusal == nullptr)
    {
        // Zero segments and mm_physics_rope_max_segments itself are both accepted here; -1 and one
        // above the maximum were refused before.
        rope->build(*soft_body_world_info, start, start_velocity, end, end_velocity, segments, mass, rest_length);
        // On success the caller's queue ends up with whatever the new record's list held, so the
        // attachments have to be read from the rope afterwards.
        std::swap(rope->attachments, attachments);
    }
    else
    {
        // The attachments stay with the caller. Without a world there is nothing to build a
        // soft body with: the record then holds none, which every command and the step allow.
        physics_log_refused_create("create_rope", refusal, caller);
        if (soft_body_world_info != nullptr)
            rope->build(*soft_body_world_info, {}, {}, {double(physics_smallest_extent), 0.0, 0.0}, {}, 0, rope->mass,
                        physics_smallest_extent);
    }
    queue_event(new event_create_rope(rope));
    return rope;
}

void mm_physics_scene::destroy_rope(mm_physics_rope* rope)
{
    // A rope without a soft body is queued like any other; only a null record is skipped.
    if (rope != nullptr)
        queue_event(new event_destroy_rope(rope));
}

mm_physics_ghost_object* mm_physics_scene::create_ghost(btConvexShape* shape, const uint32_t& group,
                                                        const uint32_t& mask, std::source_location caller)
{
    // A missing shape is replaced before the ghost is made, so its constructor is not handed null.
    // The other arguments are kept, and the ghost is queued as usual.
    if (shape == nullptr)
    {
        physics_log_refused_create("create_ghost", "without a shape", caller);
        shape = new btSphereShape(physics_smallest_extent);
    }
    auto* ghost = new mm_physics_ghost_object(shape);
    // The event takes signed filters. The conversion keeps the bits, so a mask of 0xFFFFFFFF
    // arrives as -1 and still has every bit set.
    queue_event(new event_create_ghost(ghost, int32_t(group), int32_t(mask)));
    return ghost;
}

void mm_physics_scene::destroy_ghost(mm_physics_ghost_object* ghost)
{
    if (ghost == nullptr)
        return;
    // The ghost is still held by the queue after this call, so its user data is cleared now and
    // not when the event is applied.
    clear_user_data(ghost);
    queue_event(new event_destroy_ghost(ghost));
}

mm_physics_constraint* mm_physics_scene::create_constraint_fixed(mm_physics_scene_object* a,
                                                                 mm_physics_scene_object* b,
                                                                 const mm_mat4_f64& frame_a,
                                                                 const mm_mat4_f64& frame_b, bool disable_collisions,
                                                                 std::source_location caller)
{
    // The template argument is what makes this a fixed joint. The name goes to the log, and the
    // caller's location is passed on so that a refusal points at the code that asked for the
    // joint.
    return create_framed_constraint<event_create_constraint_fixed>(*this, "create_constraint_fixed", a, b, frame_a,
                                                                   frame_b, disable_collisions, caller);
}

void mm_physics_scene::destroy_constraint_fixed(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_fixed>(*this, record);
}

mm_physics_constraint* mm_physics_scene::create_constraint_ball_socket(mm_physics_scene_object* a,
                                                                       mm_physics_scene_object* b,
                                                                       const mm_vec3_f64& pivot_a,
                                                                       const mm_vec3_f64& pivot_b,
                                                                       bool disable_collisions,
                                                                       std::source_location caller)
{
    // This joint has two pivots and no frames, so it can't use create_framed_constraint. If either
    // pivot is refused, both keep the record's initial values, and the joint between the two
    // objects is still queued.
    mm_physics_constraint* record = make_record(a, b, disable_collisions);
    if (accepted("create_constraint_ball_socket", caller, pivot_a, pivot_b))
    {
        record->pivot_a = pivot_a;
        record->pivot_b = pivot_b;
    }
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
                                                                      const mm_mat4_f64& frame_b,
                                                                      std::source_location caller)
{
    // There is no collision parameter for this joint: the fixed true sets disable_collisions to 1
    // in the record every time.
    return create_framed_constraint<event_create_constraint_cone_twist>(*this, "create_constraint_cone_twist", a, b,
                                                                        frame_a, frame_b, true, caller);
}

void mm_physics_scene::destroy_constraint_cone_twist(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_cone_twist>(*this, record);
}

mm_physics_constraint* mm_physics_scene::create_constraint_slider(mm_physics_scene_object* a,
                                                                  mm_physics_scene_object* b,
                                                                  const mm_mat4_f64& frame_a,
                                                                  const mm_mat4_f64& frame_b, bool disable_collisions,
                                                                 std::source_location caller)
{
    // Both frames are checked together in the helper, so a slider with one bad frame uses neither
    // of them.
    return create_framed_constraint<event_create_constraint_slider>(*this, "create_constraint_slider", a, b, frame_a,
                                                                    frame_b, disable_collisions, caller);
}

void mm_physics_scene::destroy_constraint_slider(mm_physics_constraint* record)
{
    destroy_constraint<event_destroy_constraint_slider>(*this, record);
}

mm_physics_constraint* mm_physics_scene::create_constraint_hinge(mm_physics_scene_object* a,
                                                                 mm_physics_scene_object* b,
                                                                 const mm_mat4_f64& frame_a,
                                                                 const mm_mat4_f64& frame_b, bool disable_collisions,
                                                                 std::source_location caller)
{
    return create_framed_constraint<event_create_constraint_hinge>(*this, "create_constraint_hinge", a, b, frame_a,
                                                                   frame_b, disable_collisions, caller);
}

void mm_physics_scene::destroy_constraint_hinge(mm_physics_constraint* record)
{
    // Pairs with create_constraint_hinge; the event type has to match the joint the record was
    // created for.
    destroy_constraint<event_destroy_constraint_hinge>(*this, record);
}
