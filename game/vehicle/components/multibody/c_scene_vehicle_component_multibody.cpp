/*
 * Sets up a jointed block and makes the physics joint between its two bodies. The parent part does
 * the work: it reads the child's voxel position for the second pivot and pairs the two torque
 * slots, so child must be set and the nodes bound before link_child_torque. create_constraint
 * describes the joint's point and axes once from each body's centre of mass, then makes a slider
 * or a hinge by the definition's constraint type. destroy_constraint chooses by the same type, so
 * the definition must not change in between.
 */
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include <cmath>
#include <numbers>

namespace
{

mm_mat3_s32 rotation_of(const c_scene_vehicle_component_base& component)
{
    mm_mat3_s32 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = component.rotation[i];
    return r;
}

// R · v in body axes, then the voxel's place in metres, relative to a centre of mass.
mm_vec3_f64 pivot(const mm_mat3& r, const mm_vec3& v, const mm_vec3_s32& voxel, const mm_vec3& center)
{
    // The matrix is stored column by column, so the x row reads entries 0, 3 and 6. A voxel is
    // 0.25 metres: with no rotation, an offset of 0.125, voxel 4 and a centre at 0.5 give 0.125 +
    // 1.0 - 0.5 = 0.625.
    return {double(r.m[0] * v.x + r.m[3] * v.y + r.m[6] * v.z) + double(voxel.x) * 0.25 - double(center.x),
            double(r.m[1] * v.x + r.m[4] * v.y + r.m[7] * v.z) + double(voxel.y) * 0.25 - double(center.y),
            double(r.m[2] * v.x + r.m[5] * v.y + r.m[8] * v.z) + double(voxel.z) * 0.25 - double(center.z)};
}

mm_mat4_f64 frame(const mm_mat3& f, const mm_vec3_f64& at)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation(m, f);
    math_mat4_f64_translation(m) = at;
    return m;
}

uint8_t bit(uint8_t flags, int32_t i)
{
    return uint8_t((flags >> i) & 1u);
}

} // namespace

c_scene_vehicle_component_multibody::c_scene_vehicle_component_multibody()
{
    for (mm_shared_data<float>& value : shared_values)
        value.construct_f32();
    contained_volume.init();
}

void c_scene_vehicle_component_multibody::bind_logic_nodes()
{
    // The index counts within one mode and type, which is why only the second on/off input asks
    // for index 1.
    input_1_axis.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_bool_0.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_bool_1.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_float_0.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    fluid.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    torque.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    if (definition != nullptr && (definition->flags & flag_oil_rig) != 0)
        coupling.definition = definition->find_coupling("oil_rig", "pumpjack", 1);
}

void c_scene_vehicle_component_multibody::register_slots()
{
    slots.clear();
    c_vehicle_logic_slot* const logic_ports[] = {&input_1_axis, &input_bool_0, &input_bool_1, &output_float_0};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
    slots.add_fluid_slot(&fluid, this);
    slots.add_electric_slot(&electric, this, false);
    slots.add_torque_slot(&torque, this);
}

void c_scene_vehicle_component_multibody::build_couplings()
{
    couplings.clear();
    if (definition != nullptr && (definition->flags & flag_oil_rig) != 0)
        couplings.push_back(&coupling);
}

void c_scene_vehicle_component_multibody::reset_state()
{
    prev_rotation = 0.0f;
    total_rotation = 0.0f;
    axis_value = 0.0f;
    tick_flags[0] = tick_flags[1] = 0;
    for (mm_shared_data<float>& value : shared_values)
        if (float* v = value.get())
            *v = 0.0f;
    contained_volume.clear();
}

void c_scene_vehicle_component_multibody::attach_runtime(c_audio_positional_manager* pool)
{
    sound.bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("multibody")) : nullptr);
}

void c_scene_vehicle_component_multibody::detach_runtime()
{
    sound.unbind();
}

void c_scene_vehicle_component_multibody::link_child_torque()
{
    if (child == nullptr)
        return;
    // The limit is set even when no pair is made; the partners are linked both ways, and only if
    // both parts have a torque node.
    torque.torque_limit = child_torque_limit;
    if (torque.node != nullptr && child->torque.node != nullptr)
    {
        torque.partner = &child->torque;
        child->torque.partner = &torque;
    }
}

void c_scene_vehicle_component_multibody::create_constraint(mm_physics_scene& scene,
                                                            mm_physics_scene_object* parent_object,
                                                            mm_physics_scene_object* child_object,
                                                            const mm_vec3& parent_center, const mm_vec3& child_center)
{
    if (definition == nullptr || child == nullptr)
        return;
    // Clients follow the host's sub-bodies, except for the oil rig's pumpjack.
    if (!network_is_server() && (definition->flags & flag_oil_rig) == 0)
        return;
    const mm_mat3_s32 r = rotation_of(*this);
    const mm_mat3 rf = math_mat3_from_mat3_s32(r);
    // The child's own rotation is not read: both offsets and both frames use this part's rotation.
    const mm_vec3_f64 a = pivot(rf, definition->constraint_pos_parent, voxel_position, parent_center);
    const mm_vec3_f64 b = pivot(rf, definition->constraint_pos_child, child->voxel_position, child_center);
    joined_body_object = child_object;
    const uint8_t flip = definition->mirror_flags;
    const int32_t axis = definition->constraint_axis;

    if (definition->constraint_type == 1)
    {
        // The slider runs along its frame's x axis.
        mm_mat3_s32 k;
        // One quarter turn in whole numbers: c is 0 and s is 1.
        const int32_t c = math_quarter_turn_cos(1);
        const int32_t s = math_quarter_turn_sin(1);
        if (axis == 0)
        {
            // A slide is reversed only by a mirror along its own axis, so a single flip bit
            // decides in each case.
            reversed = bit(flip, 0);
        }
        else if (axis == 1)
        {
            // The first three entries become the frame's x axis, here (0, 1, 0), so the slide
            // follows the part's y axis.
            k = {{c, s, 0, -s, c, 0, 0, 0, 1}};
            reversed = bit(flip, 1);
        }
        else if (axis == 2)
        {
            k = {{c, 0, -s, 0, 1, 0, s, 0, c}};
            reversed = bit(flip, 2);
        }
        const mm_mat3 f = math_mat3_from_mat3_s32(math_mat3_s32_mul(r, k));
        constraint = scene.create_constraint_slider(parent_object, child_object, frame(f, a), frame(f, b), false);
        // The range is split evenly about the middle: a range of 2 lets the slide run from -1 to
        // 1.
        const float half = definition->constraint_range_of_motion * 0.5f;
        scene.set_constraint_slider_linear_limits(constraint, -half, half);
        // Equal angular limits lock the slider against turning about its axis.
        scene.set_constraint_slider_angular_limits(constraint, 0.0f, 0.0f);
        return;
    }
    if (definition->constraint_type != 0)
        return;

    // The hinge turns about its frame's z axis.
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    const float cs = std::cos(quarter);
    const float sn = std::sin(quarter);
    mm_mat3 m;
    if (axis == 0)
    {
        m = {{cs, 0.0f, -sn, 0.0f, 1.0f, 0.0f, sn, 0.0f, cs}};
        // A mirror reverses the turn unless it lies along the hinge axis, and two such mirrors
        // cancel out. For this axis flip bits 1 and 2 matter: a flip of 2 gives 1, and a flip of 6
        // gives 1 ^ 1 = 0.
        reversed = bit(flip, 2) ^ bit(flip, 1);
    }
    else if (axis == 1)
    {
        // This frame's z is body -y, so an unmirrored hinge already turns the other way.
        m = {{1.0f, 0.0f, 0.0f, 0.0f, cs, sn, 0.0f, -sn, cs}};
        // Equal bits give 1: flip 0 gives 1, flip 1 gives 0 and flip 5 gives 1 again.
        reversed = bit(flip, 0) == bit(flip, 2) ? 1 : 0;
    }
    else if (axis == 2)
    {
        reversed = bit(flip, 0) ^ bit(flip, 1);
    }
    const mm_mat3 f = math_mat3_mul(rf, m);
    constraint = scene.create_constraint_hinge(parent_object, child_object, frame(f, a), frame(f, b), false);
    const uint32_t flags = definition->flags;
    // Only a hinge driven to a position gets limits; with the velocity flag, or without the motor
    // flag, it turns freely.
    if ((flags & flag_hinge_limited) != 0 && (flags & flag_hinge_unlimited) == 0)
    {
        // The range counts whole turns across both sides. A range of 0.5 gives 0.5 * 0.5 * 2 * pi,
        // a quarter turn, so the hinge runs from -90 to 90 degrees, or from 0 to 90 with the
        // from-zero flag.
        const float high = definition->constraint_range_of_motion * 0.5f * 2.0f * std::numbers::pi_v<float>;
        const float low = (flags & flag_hinge_from_zero) != 0 ? 0.0f : -high;
        scene.set_constraint_hinge_angular_limits(constraint, low, high);
    }
}

void c_scene_vehicle_component_multibody::destroy_constraint(mm_physics_scene& scene)
{
    if (constraint == nullptr)
        return;
    if (definition != nullptr && definition->constraint_type == 0)
        scene.destroy_constraint_hinge(constraint);
    else if (definition != nullptr && definition->constraint_type == 1)
        scene.destroy_constraint_slider(constraint);
    // Clearing both pointers makes a second call do nothing and sends draw back to prev_rotation.
    constraint = nullptr;
    joined_body_object = nullptr;
}
