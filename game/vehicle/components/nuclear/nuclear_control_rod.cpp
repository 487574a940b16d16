#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cmath>

// One tick of a control rod: it travels toward its number input at a fixed rate, reporting
// its insertion; its motor runs while it moves. A damaged rod stays where it is.

namespace
{

// Below this step the rod counts as still.
constexpr float moving_step = 0.0001f;
constexpr float motor_pitch = 0.75f;

} // namespace

void c_scene_vehicle_component_nuclear::update_control_rod(const vehicle_component_update_args& args)
{
    if (damage > 0)
        return;
    const float target = math_clamp_or_low(number_input.value, 0.0f, 1.0f);
    const float step = math_clamp_or_low(target - insert, -insert_step, insert_step);
    insert += step;
    number_output_1.value = insert;
    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    loop_sound.edit().update(std::fabs(step) > moving_step, position, 1.0f, motor_pitch, 0.0f);
}
