/*
 * Each tick turns the logic inputs into an angle or a spread, charges for the turn, lets fluid out
 * of port 1 at the nozzle and shapes spray from the water that left. The pose lives in
 * input_rotation, which the barrel matrix reads, so the tick stores the new pose before it asks
 * for that matrix. Drawing uses the same matrix, which keeps the spray in line with the visible
 * barrel. Strip 0 stays open from tick to tick while water flows and is released once it stops.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_random.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/render/water_bubbles_emit_box.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_spray_effect.h"

#include <algorithm>
#include <cmath>

// The water cannon on its yaw and pitch mount, or the spray nozzle with its spread: it only
// emits, at most 0.01 units a tick, and throws what it emits as spray and bubbles.

namespace
{

constexpr double half_pi = 1.5707963267948966;
// An angle or spread that moves less than this draws no power.
constexpr float turn_threshold = 0.001f;

} // namespace

// The product applies pitch first, about a hinge half a metre from the pivot, and then yaw, so the
// pitch axis turns with the mount. With a pivot of (0, 1, 0) cells, no turn and a y sign of 1, the
// barrel's origin lies at y = 0.25 + 0.5 = 0.75 m.
mm_mat4_f64 c_scene_vehicle_component_water::get_cannon_barrel_matrix() const
{
    const mm_vec3_s32 pivot = definition != nullptr ? definition->dynamic_body_position : mm_vec3_s32{};
    const double sy = definition != nullptr ? double(definition->get_mirror_signs().y) : 1.0;
    const mm_mat4_f64 mount = math_mat4_f64_mul(
        math_mat4_f64_make_translation(pivot.x * 0.25, pivot.y * 0.25, pivot.z * 0.25),
        math_mat4_f64_make_rotation_y(double(input_rotation.x)));
    return math_mat4_f64_mul(mount, math_mat4_f64_mul(math_mat4_f64_make_translation(0.0, 0.5 * sy, 0.0),
                                                      math_mat4_f64_make_rotation_x(double(input_rotation.y))));
}

void c_scene_vehicle_component_water::update_cannon(const vehicle_component_update_args& args,
                                                    const component_world_point& at)
{
    const bool infinite = game_settings_get_game_mode_settings().infinite_batteries;
    float a = 0.0f;
    float b = 0.0f;
    // With damage or no supply both inputs stay 0, so the mount returns to centre and the spread
    // closes; the flow further down does not depend on either.
    if (damage == 0 && (infinite || input_electric.get_supply_factor(false) > 0.0f))
    {
        a = input_pivot.value;
        b = input_pitch.value;
    }
    // A bound pitch node marks the two-axis mount. Without one, x is a spread from 0 to 1 and y
    // stays 0.
    const bool two_axis = input_pitch.node != nullptr;
    mm_vec2 target;
    if (two_axis)
        target = {math_clamp_or_low(a, -1.0f, 1.0f) * float(yaw_inverted ? -half_pi : half_pi),
                  math_clamp_or_low(b, -1.0f, 1.0f) * (pitch_inverted ? 1.0f : -1.0f)};
    else
        target = {math_clamp_or_low(a, 0.0f, 1.0f), 0.0f};
    // Turning costs power once; holding an angle costs nothing.
    if (std::fabs(target.x - input_rotation.x) > turn_threshold ||
        std::fabs(target.y - input_rotation.y) > turn_threshold)
    {
        if (!infinite && input_electric.island != nullptr)
            electric_slot_draw(input_electric, electric_draw);
    }
    // Stored only after the comparison above, which needs the previous pose. The whole turn
    // happens in one tick.
    input_rotation = target;

    const mm_vec3 rise = at.to_world({0.0f, 0.5f, 0.0f});
    const mm_vec3_f64 nozzle{at.position.x + rise.x, at.position.y + rise.y, at.position.z + rise.z};
    const double surface = water_surface_height(args, nozzle);
    const float depth = nozzle.y < surface ? float(surface - nozzle.y) : 0.0f;
    fluid_volume outside = water_fresh_moved();
    fluid_volume moved = water_fresh_moved();
    fluid_1.flow_to_environment(nozzle.x, nozzle.y, nozzle.z, 0.01f, outside, depth, 1.0f, true, false,
                                all_fluids_mask, moved);

    // Only fresh and sea water count towards the spray; a flow of other fluids alone ends the
    // strip.
    const float w = moved.vol[fluid_type_fresh_water] + moved.vol[fluid_type_sea_water];
    if (w <= 0.001f)
    {
        if (c_jet_strip* strip = jet_strips[0].get())
            strip->released = 1;
        jet_strips[0] = {};
        return;
    }
    // The early return keeps the root's argument above zero. At 0.01 units moved, u is
    // sqrt(0.009), about 0.095.
    const float u = std::sqrt(w - 0.001f);
    // The port's pressure over that of the water outside sets the throw: an excess of 50 gives 1,
    // and 100 or more gives the ceiling of 2.
    const float k = math_clamp_or_low((fluid_1.get_pressure(nozzle.x, nozzle.y, nozzle.z) - depth) / 50.0f, 0.0f, 2.0f);

    const mm_vec3_s32 signs = definition->get_mirror_signs();
    mm_vec3_f64 start = nozzle;
    mm_vec3 direction;
    float c = u;
    if (two_axis)
    {
        const mm_mat4_f64 barrel = get_cannon_barrel_matrix();
        const mm_vec3_f64 tip = math_mat4_f64_transform_point(barrel, {0.0, 0.0, 0.2 * signs.z});
        // Rotated without the translation, since this is a direction and not a place; it keeps its
        // length of 0.2, which scales the velocities below.
        const mm_vec3_f64 axis = math_mat4_f64_rotate_vec3(barrel, {0.0, 0.0, 0.2 * signs.z});
        const mm_vec3 offset = at.to_world({float(tip.x), float(tip.y), float(tip.z)});
        start = {at.position.x + offset.x, at.position.y + offset.y, at.position.z + offset.z};
        direction = at.to_world({float(axis.x), float(axis.y), float(axis.z)});
    }
    else
    {
        direction = at.to_world({0.0f, float(signs.y), 0.0f});
        const float spread = input_rotation.x;
        if (spread > 0.01f)
        {
            const float q1 = float(mm_rand() % 32768) / 32767.0f;
            const float q2 = float(mm_rand() % 32768) / 32767.0f;
            // A fresh random tilt each tick makes the cone: at spread 1 each sideways part lies
            // between -0.5 and 0.5, and c falls to half of u.
            const mm_vec3 sideways = at.to_world({spread * (q1 - 0.5f), 0.0f, spread * (q2 - 0.5f)});
            direction = {direction.x + sideways.x, direction.y + sideways.y, direction.z + sideways.z};
            c = (1.0f - spread * 0.5f) * u;
        }
    }

    if (args.bubbles != nullptr)
        water_bubbles_emit_box(*args.bubbles, c * 6.0f, start, water_scaled(direction, 0.4f * c * k * 6.0f),
                               {0.06f, 0.06f, 0.06f});
    c_vehicle_world_spray_effect* spray = body != nullptr ? body->jets.get() : nullptr;
    if (spray == nullptr)
        return;
    if (jet_strips[0].get() == nullptr)
        jet_strips[0] = spray->add_jet_strip();
    // Tested again because the slot may still be empty after the request for a strip.
    if (c_jet_strip* strip = jet_strips[0].get())
        spray->jet_strip_add_point(*strip, 1.0f, start, water_scaled(direction, c * k * 20.0f), 0, -1);
}
