/*
 * Carries a physics object's motion to and from a stream or a document by way of a plain set of
 * values. Writing fills the set from the object and then moves it; reading moves it first and then
 * hands it to the scene. Both forms share the two helpers that touch the object, so null is
 * handled in one place.
 */
#include "engine/net/records/rigid_body_state.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/net/records/transform_record.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"

namespace
{

struct rigid_body_values
{
    mm_mat4_f64 transform;
    mm_vec3 linear_velocity;
    mm_vec3 angular_velocity;
};

// Null gives the default values, so a writer still puts out a full record and the bytes after it
// stay in place.
rigid_body_values values_of(const mm_physics_scene_object* object)
{
    rigid_body_values values;
    if (object != nullptr)
    {
        values.transform = object->get_transform();
        values.linear_velocity = object->linear_velocity;
        values.angular_velocity = object->angular_velocity;
    }
    return values;
}

void apply(mm_physics_scene& scene, mm_physics_scene_object* object, const rigid_body_values& values)
{
    if (object == nullptr)
        return;
    scene.set_transform(object, values.transform);
    scene.set_linear_velocity(object, values.linear_velocity);
    scene.set_angular_velocity(object, values.angular_velocity);
}

} // namespace

void stream_serialise_rigid_body_state(mm_physics_scene& scene, mm_stream& stream, mm_physics_scene_object* object)
{
    // A reader starts from defaults, not from the object's current motion, so a velocity missing
    // from the stream stops the object instead of leaving it moving.
    rigid_body_values values;
    if (stream.writing)
        values = values_of(object);
    stream_serialise_transform(stream, values.transform);
    stream.serialise(values.linear_velocity);
    stream.serialise(values.angular_velocity);
    if (!stream.writing)
        apply(scene, object, values);
}

void serialise_rigid_body_state(mm_physics_scene& scene, mm_document& document, mm_xml_node* parent, const char* key,
                                mm_physics_scene_object* object)
{
    static const mm_vec3 rest;
    // The scene is updated inside the callback, which is why a missing element leaves the object
    // untouched.
    document.serialise_child_with(parent, key, false, [&](mm_document& d, mm_xml_node* node) {
        rigid_body_values values;
        if (d.writing)
            values = values_of(object);
        serialise_transform(d, node, "transform", values.transform);
        d.serialise_vec3(node, "lin_vel", values.linear_velocity, rest);
        d.serialise_vec3(node, "ang_vel", values.angular_velocity, rest);
        if (!d.writing)
            apply(scene, object, values);
    });
}
