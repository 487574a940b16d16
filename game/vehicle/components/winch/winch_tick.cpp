/*
 * Runs the rope through its life. create_constraint hangs it between two anchors, each kept in the
 * frame of its own physics object, and destroy_constraint removes it and clears the pointers. In
 * between, post_update turns the inputs and the delivered charge into cable_position, limits it,
 * and hands it to the scene as the rest length. update passes fluid between the winch and its hook
 * part and does not depend on the rope.
 */
#include "game/vehicle/components/winch/c_scene_vehicle_component_winch.h"

#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The winch's rope: made between the winch and its hook part, shortened and lengthened by
// the two inputs as far as the charge allows, and buoyed up where it hangs in the sea.

namespace
{

constexpr uint32_t every_fluid_type = 0xFFFFFFFFu;
// create_constraint fixes the rope's ends at nodes 0 and 8 + 1 = 9, so this number and the mesh's
// cable_links have to agree.
constexpr int32_t rope_segments = 8;
// The cable may hang this much shorter than the anchors stand apart (less when broken).
constexpr float slack = 0.1f;
constexpr float broken_slack = 0.01f;

mm_vec3_f64 to_f64(const mm_vec3& v)
{
    mm_vec3_f64 out;
    return math_vec3_f64_from_vec3(out, v);
}

mm_vec3 to_f32(const mm_vec3_f64& v)
{
    mm_vec3 out;
    return math_vec3_from_vec3_f64(out, v);
}

// The voxel's centre relative to a centre of mass, moved by an offset (body metres).
mm_vec3_f64 anchor_at(const mm_vec3_s32& voxel, const mm_vec3& center, const mm_vec3_f64& offset)
{
    // Voxels are 0.25 m apart: voxel x 4 with a centre of mass at 0.3 and an offset of 0.1 gives
    // 1.0 - 0.3 + 0.1 = 0.8.
    return {double(voxel.x) * 0.25 - double(center.x) + offset.x, double(voxel.y) * 0.25 - double(center.y) + offset.y,
            double(voxel.z) * 0.25 - double(center.z) + offset.z};
}

// A point of the object's frame: the object's velocity there.
mm_vec3 point_velocity(const mm_physics_scene_object* object, const mm_vec3_f64& local)
{
    if (object == nullptr)
        return {};
    // The offset is rotated but not translated, so it stays relative to the object's origin while
    // pointing along world axes.
    return object->get_velocity_at_point(to_f32(math_mat4_f64_rotate_vec3(object->transform, local)));
}

mm_vec3_f64 world_point(const mm_physics_scene_object* object, const mm_vec3_f64& local)
{
    // Without an object the point is taken to be in world space already.
    return object != nullptr ? math_mat4_f64_transform_point(object->transform, local) : local;
}

} // namespace

void c_scene_vehicle_component_winch::create_constraint(mm_physics_scene& scene,
                                                        mm_physics_scene_object* parent_object,
                                                        mm_physics_scene_object* child_object,
                                                        const mm_vec3& parent_center, const mm_vec3& child_center)
{
    // An existing rope ends the call, since making another would overwrite the one pointer through
    // which the first can be destroyed.
    if (definition == nullptr || child == nullptr || rope != nullptr)
        return;
    joined_body_object = child_object;
    constraint = nullptr;
    // Both offsets are turned by the winch's own rotation, the hook part's included.
    const mm_mat3 r = component_rotation_mat3(*this);
    const mm_vec3_f64 to_parent = to_f64(math_mat3_mul_vec3(r, definition->constraint_pos_parent));
    const mm_vec3_f64 to_child = to_f64(math_mat3_mul_vec3(r, definition->constraint_pos_child));
    anchor_parent = anchor_at(voxel_position, parent_center, to_parent);
    anchor_child = anchor_at(child->voxel_position, child_center, to_child);
    mm_vec3_f64 second_local;
    // A second point 0.25 m along the winch's turned z axis gives the new rope its starting
    // direction. The hook's anchor is not part of this; it enters through the last attachment
    // alone.
    math_vec3_f64_add(second_local, anchor_parent, to_f64(math_mat3_mul_vec3(r, {0.0f, 0.0f, 0.25f})));
    const mm_vec3_f64 start = world_point(parent_object, anchor_parent);
    const mm_vec3_f64 second = world_point(parent_object, second_local);

    mm_queue<mm_physics_rope_attachment> attachments;
    mm_physics_rope_attachment first;
    first.node_index = 0;
    first.object = parent_object;
    first.local_offset = to_f32(anchor_parent);
    attachments.push_back(first);
    mm_physics_rope_attachment last;
    last.node_index = uint32_t(rope_segments) + 1;
    last.object = child_object;
    last.local_offset = to_f32(anchor_child);
    attachments.push_back(last);
    rope = scene.create_rope(start, point_velocity(parent_object, anchor_parent), second,
                             point_velocity(parent_object, second_local), rope_segments, rope_mass, attachments,
                             float(math_vec3_f64_distance(start, second)));
    // Kept so that serialise can reach the scene, which it is not passed.
    rope_scene = &scene;
}

// Takes the scene that made the rope. With rope back at null, post_update and the mesh update skip
// their rope work and create_constraint may run again. cable_position is left alone, so a new rope
// carries on from the old length.
void c_scene_vehicle_component_winch::destroy_constraint(mm_physics_scene& scene)
{
    if (rope != nullptr)
        scene.destroy_rope(rope);
    rope = nullptr;
    rope_scene = nullptr;
    joined_body_object = nullptr;
}

void c_scene_vehicle_component_winch::update(const vehicle_component_update_args& args)
{
    if (child == nullptr || !fluid.is_connected() || !child->fluid.is_connected())
        return;
    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    fluid_volume moved;
    moved.init();
    // The same point is given for both ends, so the height between winch and hook has no part in
    // the flow.
    fluid.flow_to_slot(child->fluid, at.x, at.y, at.z, at.x, at.y, at.z, 0.0f, 1.0f, false, every_fluid_type, moved);
}

// The order matters: the inputs change the length, the anchors' distance and the fixed limits then
// correct it, and only the corrected value reaches the rope, the output and the sound's end
// checks. Any damage cuts off the inputs, but the limits and the buoyancy carry on.
void c_scene_vehicle_component_winch::post_update(const vehicle_component_post_update_args& args)
{
    const bool damaged = damage > 0;
    down_command = !damaged && input_bool_down.value ? 1 : 0;
    up_command = !damaged && input_bool_up.value ? 1 : 0;
    bool running = down_command != 0 || up_command != 0;
    const float longest = definition != nullptr ? definition->cable_length : 0.0f;
    const float speed = std::isfinite(input_velocity) ? input_velocity : 0.0f;

    if (rope != nullptr)
    {
        float delivered = 0.0f;
        // Lowering first, so with both inputs on the raise cancels it.
        if (down_command != 0)
        {
            // The step shrinks with the charge delivered: at speed 2 and half the charge the
            // length changes by 1 × cable_step. With both inputs on, charge is drawn twice.
            delivered = electric_slot_draw(electric, 0.01f);
            cable_position -= speed * cable_step * delivered;
        }
        if (up_command != 0)
        {
            delivered = electric_slot_draw(electric, 0.01f);
            cable_position += speed * cable_step * delivered;
        }

        // Never shorter than the anchors' distance less the slack: lowering a stretched
        // cable cannot wind its rest length far below where it hangs.
        const mm_vec3_f64 a = world_point(args.physics_object, anchor_parent);
        const mm_vec3_f64 b = world_point(joined_body_object, anchor_child);
        const float distance = float(math_vec3_f64_distance(a, b));
        // With the anchors 12 m apart and a longest cable of 30 m, the length cannot go below 11.9
        // m, or 11.99 m once damage is above 1. This holds without input or charge too, so anchors
        // pulled apart draw the cable out, up to its longest.
        const float floor = std::min(longest, distance - (damage > 1 ? broken_slack : slack));
        if (std::isfinite(floor))
            cable_position = std::max(cable_position, floor);

        if (args.scene != nullptr && args.world != nullptr && args.world->ocean != nullptr)
            for (uint32_t i = 0; i < rope->nodes.size(); ++i)
            {
                const mm_vec3_f64& p = rope->nodes[i].position;
                double height = 0.0;
                mm_vec3 motion{};
                // The surface is sampled above each node separately, since its height can differ
                // along the cable. A node below it gets the same upward push at any depth.
                args.world->ocean->sample_surface(p.x, p.z, height, motion);
                if (p.y < height)
                    args.scene->apply_rope_node_impulse(rope, int32_t(i), {0.0f, node_buoyancy, 0.0f});
            }

        // std::clamp needs its lower limit not to exceed the upper one, hence the inner max:
        // without a definition longest is 0. A length that is not finite restarts at the shortest.
        cable_position = std::isfinite(cable_position) ? std::clamp(cable_position, shortest_cable,
                                                                    std::max(shortest_cable, longest))
                                                       : shortest_cable;
        // Tested after the clamp, so holding an input at either end of the range, or without
        // charge, counts as not running.
        running = running && cable_position > shortest_cable && cable_position < longest && delivered > 0.0f;
        if (args.scene != nullptr)
            args.scene->set_rope_rest_length(rope, cable_position);
        output_float.value = cable_position;
    }

    const float span = tick_values[1] - tick_values[0];
    // f goes from 0 to 0.5 across the speed range; an empty range gives 0 instead of a division by
    // zero. With tick_values 1 and 5, speed 3 gives f = 0.25, and a supply factor of 0.5 then
    // makes the two sound values 0.75 and 0.625.
    const float f = span > 0.0f ? std::clamp((speed - tick_values[0]) / span, 0.0f, 1.0f) * 0.5f : 0.0f;
    const float e = electric.get_supply_factor(false);
    update_joint_sound(args, winch_sound, running, running ? 0.5f + f : 0.0f, running ? f * e + 0.5f : 0.0f);
}
