/*
 * Runs the drill in two halves that meet in speed. update_drill exchanges torque, applies
 * friction, advances the head's angle and places the mining segment; apply_physics reads the
 * resulting speed to decide whether the trigger box gathers contacts. create_physics has to come
 * before any contact can be listed, and destroy_physics clears the handle so that the box can be
 * built again. The segment is shared with the world: end points go out through it and a contact
 * flag comes back.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

// The drill: a torque-driven head that spins down by friction, cuts harder while its
// segment touches rock (the world's mining step says when), and a trigger box over the head
// that lists what it touches while it turns.

namespace
{

constexpr uint32_t ghost_group = 1;
constexpr uint32_t ghost_mask = 256;
// Above this speed the head's box follows the block and reports contacts.
constexpr float contact_speed = 1.0f;

// The block's world pose with the head's box half a metre up its y axis.
mm_mat4_f64 head_pose(const c_scene_vehicle_component_base& part, const mm_physics_scene_object* body_object,
                      const mm_vec3& center_of_mass)
{
    // Elements 4 to 6 hold the pose's y axis and 12 to 14 its position. The box reaches 0.5 each
    // way, so the shift makes it span 0 to 1 along the block's y axis. Without a body object the
    // pose stays in the body's frame.
    mm_mat4_f64 pose = component_placement_f64(part, center_of_mass);
    if (body_object != nullptr)
        pose = math_mat4_f64_mul(body_object->transform, pose);
    for (int i = 0; i < 3; ++i)
        pose.m[12 + i] += 0.5 * pose.m[4 + i];
    return pose;
}

} // namespace

void c_scene_vehicle_component_steam::update_drill(const vehicle_component_update_args& args,
                                                   const component_world_point& at)
{
    c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    if (drill_segment.get() == nullptr && sources != nullptr)
    {
        drill_segment = sources->add_drill_segment();
        drill_segment.get()->owner = this;
        drill_segment.get()->vehicle_id = args.vehicle_id;
    }

    float s = speed;
    if (torque_ports[0].island != nullptr)
    {
        // Mass and demand are handed over before flow is read back, and that flow replaces the
        // drill's own speed for the rest of the update.
        torque_ports[0].mass = definition != nullptr ? definition->force_emitter_max_force : 0.0f;
        torque_ports[0].demand = s;
        s = torque_ports[0].flow;
    }
    // Friction grows with speed up to 2.5 %, reached at 14. From s = 10 it is 0.0179, so speed
    // ends at 9.9 * 0.9821 = 9.72, or 9.62 with rock contact.
    float friction = std::min(0.025f, std::fabs(s) / 560.0f);
    speed = 0.99f * s;

    const float level = math_clamp_or_low(speed / 10.0f, 0.0f, 1.0f);
    drive_sound(args, 0, speed > 0.0f, at, level, level, true);
    vehicle_world_drill_segment* segment = drill_segment.get();
    const bool contact = segment != nullptr && segment->contact;
    drive_sound(args, 2, contact, at, level, 1.0f, true);
    if (contact)
    {
        // Cleared once used, so each report from the mining step counts for a single update.
        segment->contact = false;
        friction = std::min(0.035f, std::max(0.0f, friction + 0.01f));
    }
    speed *= 1.0f - friction;
    // Speed is in turns per second at 60 updates a second; draw turns the head and rollers by this
    // sum.
    drill_turns += speed / 60.0f;
    apply_weight(args, at);

    mm_vec3 up = at.to_world({0.0f, 1.0f, 0.0f});
    // Normalising keeps the segment one unit long; a zero vector is left alone to avoid dividing
    // by zero.
    const float length = std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z);
    if (length > 0.0f)
        up = {up.x / length, up.y / length, up.z / length};
    drill_segment_start = {at.position.x + 0.25 * double(up.x), at.position.y + 0.25 * double(up.y),
                           at.position.z + 0.25 * double(up.z)};
    drill_segment_end = {drill_segment_start.x + double(up.x), drill_segment_start.y + double(up.y),
                         drill_segment_start.z + double(up.z)};
    if (segment != nullptr)
    {
        segment->start = drill_segment_start;
        segment->end = drill_segment_end;
    }
}

void c_scene_vehicle_component_steam::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                     const mm_vec3* center_of_mass)
{
    // An existing box is kept, so a repeated call creates no second one.
    if (get_kind() != steam_drill || drill_ghost != nullptr)
        return;
    if (body != nullptr)
        drill_ghost_user[0] = body->user_record;
    // The owner is set after the body's record is copied, as the copy would overwrite it.
    drill_ghost_user[0].owner = this;
    drill_ghost_user[1] = drill_ghost_user[0];
    drill_ghost_user[1].kind = 5;
    drill_ghost = scene.create_ghost(new btBoxShape(btVector3(0.5, 0.5, 0.5)), ghost_group, ghost_mask);
    // The box points into this component, so it has to be destroyed before the component goes
    // away.
    drill_ghost->user_data = &drill_ghost_user[0];
    scene.set_transform_ghost(drill_ghost,
                              head_pose(*this, body_object, center_of_mass != nullptr ? *center_of_mass : mm_vec3{}));
}

void c_scene_vehicle_component_steam::destroy_physics(mm_physics_scene& scene)
{
    if (drill_ghost == nullptr)
        return;
    scene.destroy_ghost(drill_ghost);
    drill_ghost = nullptr;
}

void c_scene_vehicle_component_steam::apply_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                    const mm_vec3& center_of_mass)
{
    if (get_kind() != steam_drill)
        return;
    // Clearing before the speed test means that a slow, stopped or backward-turning drill lists no
    // contacts.
    drill_contacts.clear();
    if (!(speed > contact_speed) || drill_ghost == nullptr)
        return;
    mm_queue<mm_physics_ghost_contact> overlaps;
    // Overlaps are read before the box is moved, so they belong to the pose it was given earlier,
    // not to the one set at the end of this call.
    drill_ghost->copy_overlaps(overlaps);
    for (const mm_physics_ghost_contact& overlap : overlaps)
    {
        // Objects without a user record are dropped, so the contacts listed here carry a non-null
        // user_record.
        if (overlap.object == nullptr || overlap.object->user_data == nullptr)
            continue;
        steam_drill_contact contact;
        contact.position = overlap.point;
        contact.user_record = overlap.object->user_data;
        contact.object = overlap.object;
        drill_contacts.push_back(contact);
    }
    scene.set_transform_ghost(drill_ghost, head_pose(*this, body_object, center_of_mass));
}
