/*
 * Makes thrown objects on the host in separate steps: a record is created, brought to life, and
 * then sent to the remote peers. The split lets a caller fill in the record before the second
 * step, or leave out the third. The record's `movable_velocity` carries the throw from the first
 * step to the physics body, which is there only after the second.
 */
#include "game/app/server/server_request_objects.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/server/server_request_sends.h"
#include "game/world/dynamic/dynamic_object_bytes.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

dynamic_object_data* server_make_thrown_object_record(server_request_context& context, e_dynamic_object_type type,
                                                      const mm_vec3_f64& position, const mm_vec3& velocity)
{
    mm_mat4_f64 transform = math_mat4_f64_make_identity();
    // A velocity of (0, 0, 5) has length 5 and gives the direction (0, 0, 1). A zero length must
    // skip the division, which would give values that are not numbers.
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    // Thrown from rest it keeps the world's axes.
    if (length > 0.0f)
        math_mat4_f64_set_rotation_from_z_to_dir(transform,
                                                 {velocity.x / length, velocity.y / length, velocity.z / length});
    math_mat4_f64_translation(transform) = position;
    // Added without notice because the caller has yet to fill the record;
    // `server_launch_thrown_object` tells the remote peers afterwards.
    dynamic_object_data* record = context.world.dynamic_objects.add_object_without_notify(transform, type);
    record->mark_discard();
    record->movable_velocity = velocity;
    return record;
}

void server_make_object_live(server_request_context& context, dynamic_object_data& record)
{
    c_scene& world = context.world;
    world.dynamic_objects.make_live(&record,
                                    world.object_instantiation_context(nullptr, &context.state.resource_events_a, nullptr));
    // Read after `make_live`, and each link may still be null; the velocity then stays on the
    // record alone.
    c_scene_object_movable* object = record.instance != nullptr ? record.instance->object : nullptr;
    if (object != nullptr && object->body != nullptr)
    {
        world.physics.activate(object->body);
        world.physics.set_linear_velocity(object->body, record.movable_velocity);
    }
}

void server_launch_thrown_object(server_request_context& context, dynamic_object_data& record)
{
    server_make_object_live(context, record);
    // The bytes are written after the record went live, so the peers get it with the caller's
    // values and its final id.
    send_to_remote(context, [&](c_server_to_client_event_list& events) {
        events.push_add_object(record.id, dynamic_object_write_bytes(record));
    });
}
