#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>

// The pressure sensor's plunger: a ball that sits in front of the block on a slider and
// is pushed back by whatever presses on it.

namespace
{

constexpr float plunger_mass = 1.0f;
constexpr uint32_t plunger_group = 33;
constexpr uint32_t plunger_mask = 0xFFFFFFFFu;
constexpr float plunger_motor_speed = 10.0f;
constexpr double quarter_turn = 1.5707963267948966;
constexpr double half_turn = 3.141592653589793;

} // namespace

void c_scene_vehicle_component_logic_gate::create_physics(mm_physics_scene& scene,
                                                          mm_physics_scene_object* body_object,
                                                          const mm_vec3* body_center)
{
    if (get_logic_type() != logic_gate_pressure_sensor || body_object == nullptr || body_center == nullptr ||
        sensing().pressure_plunger != nullptr)
        return;
    const bool mirrored_y = definition != nullptr && (definition->mirror_flags & 2u) != 0;
    const double s = mirrored_y ? -1.0 : 1.0;

    // The block's rotation (row i of `rotation` is its axis i: column i here) and its rest
    // point in the body frame, out along its up axis, or down when mirrored in y.
    mm_mat4_f64 local;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            local.m[column * 4 + row] = double(rotation[column * 3 + row]);
    const double out = s * double(plunger_rest_distance);
    math_mat4_f64_translation(local) = {
        double(voxel_position.x) * 0.25 - double(body_center->x) + double(rotation[3]) * out,
        double(voxel_position.y) * 0.25 - double(body_center->y) + double(rotation[4]) * out,
        double(voxel_position.z) * 0.25 - double(body_center->z) + double(rotation[5]) * out};
    const mm_mat4_f64 placed = math_mat4_f64_mul(body_object->get_transform(), local);

    sensing_state& state = sensing_for_write();
    mm_physics_scene_object_sphere*& pressure_plunger = state.pressure_plunger;
    physics_user_record& pressure_plunger_owner = state.pressure_plunger_owner;
    pressure_plunger = scene.create_sphere(math_mat4_f64_translation(placed), plunger_radius, plunger_mass,
                                           plunger_group, plunger_mask, false);
    pressure_plunger_owner = body != nullptr ? body->user_record : physics_user_record{};
    pressure_plunger_owner.owner = this;
    pressure_plunger->user_data = &pressure_plunger_owner;
    scene.set_transform(pressure_plunger, placed);

    // The slider runs along its frames' first axis: a quarter turn about z lays it on the
    // block's up axis, a further half turn on its down axis when mirrored.
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_z(turn, mirrored_y ? quarter_turn + half_turn : quarter_turn);
    const mm_mat4_f64 in_body = math_mat4_f64_mul(local, turn);
    // The plunger travels into the block's own cell, so the two must not collide.
    mm_physics_constraint*& pressure_plunger_slider = state.pressure_plunger_slider;
    pressure_plunger_slider = scene.create_constraint_slider(body_object, pressure_plunger, in_body, turn, true);
    scene.set_constraint_slider_linear_limits(pressure_plunger_slider, -plunger_travel, 0.0f);
    scene.set_constraint_slider_angular_limits(pressure_plunger_slider, 0.0f, 0.0f);
    // A negative or NaN resistance from a file gives a motor without force.
    const float resistance = std::max(0.0f, tuning().pressure_sensor_resistance.value);
    scene.set_constraint_slider_power(pressure_plunger_slider, true, resistance, plunger_motor_speed);
}

void c_scene_vehicle_component_logic_gate::destroy_physics(mm_physics_scene& scene)
{
    if (!keeps_sensing_state())
        return;
    sensing_state& state = sensing_for_write();
    state.pressure_plunger_owner.owner = nullptr;
    if (state.pressure_plunger_slider != nullptr)
    {
        scene.destroy_constraint_slider(state.pressure_plunger_slider);
        state.pressure_plunger_slider = nullptr;
    }
    if (state.pressure_plunger != nullptr)
    {
        scene.destroy_sphere(state.pressure_plunger);
        state.pressure_plunger = nullptr;
    }
}

bool c_scene_vehicle_component_logic_gate::is_plunger_pressed() const
{
    const mm_physics_constraint* slider = sensing().pressure_plunger_slider;
    return slider != nullptr && slider->get_value() < -plunger_pressed_depth;
}
