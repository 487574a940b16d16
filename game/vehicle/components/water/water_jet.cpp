/*
 * Couples a shaft-driven rotor to the water: the rotor's speed lowers the pressure that port 1
 * meets at the outlet, the sea water moved sets the thrust, and that load slows the rotor for the
 * next tick. The thrust is then shared among three outlets by the deflector positions, and each
 * share pushes the body and feeds its own strip and emitter. Impulses are applied on the server
 * only, while the spray does not depend on that role. The order matters: flow needs the new rotor
 * speed, and thrust needs the flow.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/c_vehicle_world_spray_effect.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The water-jet drive: its shaft spins a rotor that draws sea water in and throws it out of
// three outlets, the straight one steered and two deflected ones that push the other way.

namespace
{

constexpr float outside_amount = 20.0f;
constexpr float impulse_limit = 100.0f;
constexpr uint32_t effect_jet_spray = 17;

} // namespace

void c_scene_vehicle_component_water::update_jet(const vehicle_component_update_args& args,
                                                 const component_world_point& at)
{
    // Runs before the early return, so a rotor with no pipe or inside a compartment still loses 1%
    // a tick when no shaft drives it.
    rotor_speed *= 0.99f;
    if (torque_value.island != nullptr)
    {
        torque_value.mass = 50.0f;
        // The shaft is given the damped speed as demand, and its flow then replaces the rotor's
        // speed.
        torque_value.demand = rotor_speed;
        rotor_speed = torque_value.flow;
    }
    if (!fluid_1.is_connected() || compartment != nullptr)
        return;

    // The outlet: the definition's pivot turned with the block.
    const mm_vec3_s32 pivot = definition->dynamic_body_position;
    const mm_vec3 reach = at.to_world({float(pivot.x) * 0.25f, float(pivot.y) * 0.25f, float(pivot.z) * 0.25f});
    const mm_vec3_f64 outlet{at.position.x + reach.x, at.position.y + reach.y, at.position.z + reach.z};
    const double surface = water_surface_height(args, outlet);
    fluid_volume outside;
    outside.init();
    outside.vol_total = outside_amount;
    // The outside is a single fluid, sea water below the surface or air above it, so an outlet out
    // of the water cannot take in sea water.
    outside.vol[outlet.y < surface ? fluid_type_sea_water : fluid_type_air] = outside_amount;
    const float depth = outlet.y < surface ? float(surface - outlet.y) : 0.0f;
    fluid_volume moved = water_fresh_moved();
    // Speed acts as suction: at speed 10 and depth 2 the outside pressure is 2 - 50 = -48 and the
    // rate factor is 10 / 20 = 0.5. A rotor turning backwards gets a factor of 0.
    fluid_1.flow_to_environment(outlet.x, outlet.y, outlet.z, outside_amount, outside, depth - rotor_speed * 5.0f,
                                math_clamp_or_low(rotor_speed / 20.0f, 0.0f, 1.0f), false, false, all_fluids_mask,
                                moved);

    const float g = math_clamp_or_low(moved.vol[fluid_type_sea_water] / 0.1f, 0.0f, 1.0f);
    // Uses the speed from before the load is taken off. At speed 30 with 0.05 units of sea water
    // moved, g is 0.5 and thrust is 1.5; the next line then slows the rotor to 27.
    const float thrust = math_clamp_or_low(std::fabs(rotor_speed) * 0.1f * g, 0.0f, 6.0f);
    rotor_speed = (1.0f - 0.2f * g) * rotor_speed;

    // Steering needs no power, unlike the deflectors, which keep their last position when the
    // supply fails.
    const float steer = math_clamp_or_low(input_pivot.value, -1.0f, 1.0f);
    const bool infinite = game_settings_get_game_mode_settings().infinite_batteries;
    // The deflectors move only with a tenth of their power or more.
    if (infinite || (input_electric.island != nullptr && electric_slot_draw(input_electric, electric_draw) > 0.1f))
        input_rotation = {math_clamp_or_low(input_pitch.value, 0.0f, 1.0f),
                          math_clamp_or_low(input_pitch_2.value, 0.0f, 1.0f)};

    const mm_vec3_s32 signs = definition->get_mirror_signs();
    const float sx = float(signs.x);
    const float sy = float(signs.y);
    const float sz = float(signs.z);
    const mm_vec3 directions[3] = {at.to_world({0.0f, sy, 0.5f * steer * sz}),
                                   at.to_world({-0.8f * sx, -0.4f * sy, 0.0f}),
                                   at.to_world({0.8f * sx, -0.4f * sy, 0.0f})};
    // The weights sum to 1, so deflecting only redistributes the thrust. With x = 1 and y = 0 they
    // are 0.5, 0.5 and 0. With both at 1 the straight outlet gets nothing, the sideways parts of
    // the other two cancel and the push reverses.
    const float weights[3] = {((1.0f - input_rotation.y) + (1.0f - input_rotation.x)) * 0.5f,
                              input_rotation.x * 0.5f, input_rotation.y * 0.5f};
    // The outlet's lever arm from the body's centre of mass.
    const mm_vec3 lever{at.offset.x + reach.x, at.offset.y + reach.y, at.offset.z + reach.z};
    c_vehicle_world_spray_effect* spray = body != nullptr ? body->jets.get() : nullptr;
    c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
    for (uint32_t i = 0; i < 3; ++i)
    {
        const mm_vec3& d = directions[i];
        // The negative factor pushes the body against the outflow, at the outlet's lever arm so
        // that it also turns it.
        if (network_is_server() && args.scene != nullptr && args.physics_object != nullptr)
            args.scene->apply_impulse_threshold(args.physics_object, water_scaled(d, weights[i] * thrust * -180000.0f),
                                                jet_impulse_result, lever, impulse_limit, args.island_mass);
        // An outlet without enough sea water or weight releases its strip, but its emitter handle
        // stays for later use.
        if (moved.vol[fluid_type_sea_water] <= 0.01f || weights[i] <= 0.01f)
        {
            if (c_jet_strip* strip = jet_strips[i].get())
                strip->released = 1;
            jet_strips[i] = {};
            continue;
        }
        if (spray != nullptr)
        {
            if (jet_strips[i].get() == nullptr)
                jet_strips[i] = spray->add_jet_strip();
            // The cannon passes its throw velocity here; the jet passes zero and leaves the motion
            // to the particles.
            if (c_jet_strip* strip = jet_strips[i].get())
                spray->jet_strip_add_point(*strip, 1.0f, outlet, {}, 0, -1);
        }
        if (particles == nullptr)
            continue;
        c_vehicle_world_emitter* emitter = spray_emitters[i].get();
        // A held emitter is reused only while it still runs the jet spray effect; otherwise a new
        // one takes its place.
        if (emitter == nullptr || emitter->effect_index != effect_jet_spray)
            spray_emitters[i] = particles->create_emitter(d, effect_jet_spray);
        if (c_vehicle_world_emitter* jet = spray_emitters[i].get())
        {
            const mm_vec3_f64 from{outlet.x + d.x * 0.125, outlet.y + d.y * 0.125, outlet.z + d.z * 0.125};
            const mm_vec3 axes[3] = {at.to_world({1.0f, 0.0f, 0.0f}), at.to_world({0.0f, 1.0f, 0.0f}),
                                     at.to_world({0.0f, 0.0f, 1.0f})};
            jet->emit(from, water_scaled(d, weights[i] * thrust * 0.05f), {0.25f, 0.0f, 0.25f}, g,
                      g > 0.2f ? g : 0.0f, axes, 1.0f);
        }
    }
}
