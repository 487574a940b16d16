// One simulation tick (1/60 s) of a jet engine part. Air and heat move one link per tick
// through exchange_with_neighbours; the speed is shared afterwards by post_update.

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec3_f64_offset.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/keep_world_emitter.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/component_burst.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// A mask with every bit set, which draw_fuel passes as the set of fluid kinds the flow may touch.
constexpr uint32_t all_kinds = 0xFFFFFFFFu;
// Index of jet fuel in fluid_volume::vol; draw_fuel reads this entry alone.
constexpr uint32_t kind_jet_fuel = 2;
// A vectoring nozzle turns at most 3 degrees a tick.
constexpr float max_nozzle_turn = 0.05235988f;
constexpr float impulse_maximum = 100.0f;

mm_vec3 scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

// The mask keeps 15 bits, so the result runs from 0 to 1 with both ends possible.
float random_unit()
{
    return float(mm_rand() & 0x7fff) / 32767.0f;
}

// Jet fuel drawn out of the port's network, up to `limit`.
float draw_fuel(c_vehicle_fluid_slot& port, const mm_vec3_f64& at, float limit)
{
    // Both volumes must be initialised before the call. The mask admits all kinds but only the jet
    // fuel entry is returned, so callers have to scale their effect by the result rather than
    // assume they got the full limit.
    fluid_volume outside;
    outside.init();
    fluid_volume moved;
    moved.init();
    port.flow_to_environment(at.x, at.y, at.z, limit, outside, -10.0f, 1.0f, true, false, all_kinds, moved);
    return moved.vol[kind_jet_fuel];
}

} // namespace

// Each part type has its own case, which reads what the neighbour exchange brought in, changes
// rps, air and heat, and leaves the results in air_out and temp_out. The logic outputs and
// rps_prev are written after the switch, so an early break out of a case still publishes values.
void c_scene_vehicle_component_jet_engine::update(const vehicle_component_update_args& args)
{
    const int32_t type = get_part_type();
    if (type >= jet_engine_part_intake && type <= jet_engine_part_nozzle)
    {
        const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
        const bool damage_on = game_settings_get_difficulty_settings().vehicle_damage;
        const component_world_point point =
            component_world_point_get(*this, args.physics_object, args.center_of_mass);
        const mm_vec3_f64& at = point.position;
        const double position[3] = {at.x, at.y, at.z};
        const mm_vec3& v = point.velocity;
        // Bits 0, 1 and 2 mirror x, y and z. The signs go into the local axes before to_world, so
        // a value of 3 gives sx = -1, sy = -1 and sz = 1, and a mirrored part pushes and glows
        // along its mirrored axis.
        const uint8_t flip = definition->mirror_flags;
        const float sx = (flip & 1) != 0 ? -1.0f : 1.0f;
        const float sy = (flip & 2) != 0 ? -1.0f : 1.0f;
        const float sz = (flip & 4) != 0 ? -1.0f : 1.0f;
        const bool host = network_is_server();
        const vehicle_world* world = args.world;
        c_vehicle_world_particles* particles = world != nullptr ? world->particles : nullptr;
        // Forces are applied on the server only, and need both a scene and a body; elsewhere the
        // call does nothing while the rest of the tick still runs. The force acts at point.offset,
        // whatever origin the visual effects use.
        const auto push = [&](const mm_vec3& force) {
            if (!host || args.scene == nullptr || args.physics_object == nullptr)
                return;
            // The result object is made on the first push and kept in the member for later ticks.
            if (impulse_result.get() == nullptr)
                impulse_result.construct_vec3();
            args.scene->apply_impulse_threshold(args.physics_object, force, impulse_result, point.offset,
                                                impulse_maximum, args.island_mass);
        };

        switch (type)
        {
        case jet_engine_part_intake:
        {
            // An intake inside a compartment gets no airflow and does nothing.
            if (compartment != nullptr)
                break;
            exchange_with_neighbours();
            const mm_vec3 d = point.to_world({0.0f, sy, 0.0f});
            // Only the part of the velocity along the intake's axis counts: 50 along it gives
            // air_out 5, flying sideways gives 0 and moving backwards gives a negative value.
            const float airspeed = math_vec3_dot(d, v);
            const float intensity = world != nullptr && world->sources != nullptr
                                        ? world->sources->get_field_intensity(at)
                                        : 0.0f;
            // Factor on the speed from the local field: intensity 0 gives 1, 0.5 gives about 0.93,
            // and 0.99 or more gives 0.01 to the power 0.1, about 0.63. The floor of 0.01 keeps
            // the base of the power positive. It is applied once a tick, so even a mild field
            // slows the engine quickly.
            const float k = std::pow(std::clamp(std::max(1.0f - intensity, 0.01f), 0.0f, 1.0f), 0.1f);
            prop_rotation_prev = prop_rotation;
            air_out = airspeed * 0.1f;
            prop_rotation += rps * 5.0f / 60.0f;
            // Large intakes also act as fans. Speed above 5 bleeds off at a tenth of the excess
            // per second and pushes along the axis: at rps 15 the excess is 10, so the tick costs
            // about 0.017 rps and pushes with 26000.
            if (definition->force_emitter_blade_physics_length > 0.75f && rps - 5.0f > 0.0f)
            {
                const float excess = rps - 5.0f;
                rps -= excess * 0.1f / 60.0f;
                push(scaled(d, excess * 2600.0f));
            }
            if (damage_on)
            {
                // The water surface lies above the intake, so it is swallowing water.
                if (world != nullptr && world->ocean != nullptr && world->ocean->get_surface_height(at) > at.y)
                {
                    // Damage spreads through the linked parts only when a still undamaged intake
                    // goes under while spinning; the test on damage keeps this from repeating
                    // every tick under water.
                    if (rps > 0.5f && damage == 0)
                        spread_damage(damage + 1);
                    // A fifth of the speed goes each tick, leaving about a tenth after 10 ticks.
                    rps *= 0.8f;
                }
                rps *= k;
            }
            break;
        }
        case jet_engine_part_starter:
        {
            float e = 0.0f;
            if (input_bool.value)
            {
                // Charge is drawn only while the switch is on, and the speed gained follows what
                // the draw returns.
                e = electric_slot_draw(electric_port, 0.1f);
                rps += e * 0.01f;
            }
            // The 1% loss applies with the switch off too. Were e to stay at 1 and nothing else
            // act, the speed would settle at 0.99, since (0.99 + 0.01) × 0.99 = 0.99.
            rps *= 0.99f;
            exchange_with_neighbours();
            // Compression drives the air gained across the starter towards 100 × rps.
            temp_out = temp_in;
            // Moving c lowers one side and raises the other, so the gap closes by 40% a tick. With
            // rps 1 and 50 on both sides, c is 20, leaving 30 and 70, and the work costs 0.002
            // rps. When the gap exceeds 100 × rps, c turns negative: air runs back and speeds the
            // shaft up.
            const float c = (rps * 100.0f - (air_out - air_in)) * 0.2f;
            air_in -= c;
            air_out += c;
            rps -= c * 1e-4f;
            sounds.edit().update(type, input_bool.value && e > 0.01f, rps, position);
            break;
        }
        case jet_engine_part_combustor:
        {
            exchange_with_neighbours();
            // The most fuel this speed can burn in a tick; it is also the divisor for q below,
            // which is why the branch requires it to be above 0.
            const float demand = rps * 2e-4f;
            float burned = 0.0f;
            if (demand > 0.0f && rps > 0.5f)
            {
                // Fuel wanted is the throttle share of demand, cut further while air_in is below
                // 10. At rps 100, throttle 0.5 and air_in 5, demand is 0.02 and want is 0.005.
                const float want = std::clamp(input_f32.value, 0.0f, 1.0f) * demand *
                                   std::min(1.0f, std::max(0.0f, air_in) / 10.0f);
                float q = 0.0f;
                if (mode.infinite_fuel)
                {
                    // No fuel is drawn here, but burned is still set because the sound uses it to
                    // tell whether the flame is lit.
                    burned = want;
                    q = want / demand;
                }
                else
                {
                    const float fuel = draw_fuel(input_fluid, at, want);
                    if (fuel > 0.0f)
                    {
                        burned = fuel;
                        // Based on the fuel really received, so a starved line weakens the burn in
                        // proportion.
                        q = burned / demand;
                    }
                }
                // Carrying on the example above, q is 0.25, so air_out is 5 + 100 × 0.25 × 1600 =
                // 40005 and temp_out rises by 2.5. Without fuel q is 0 and both values pass
                // through unchanged.
                air_out = air_in + rps * q * 1600.0f;
                temp_out = temp_in + rps * q * 0.1f;
            }
            else
            {
                air_out = air_in;
                temp_out = temp_in;
            }
            // The air has been carried over into air_out, so it must not stay here to be counted
            // again.
            air_in = 0.0f;
            // Overspeed above 200 sets the part alight and damages the linked parts; the fire test
            // makes this happen once rather than each tick.
            if (mode.engine_overheating && damage_on && rps > 200.0f && fire == 0)
            {
                fire = 1;
                spread_damage(damage + 1);
            }
            sounds.edit().update(type, burned > 0.0f, rps, position);
            break;
        }
        case jet_engine_part_turbine:
        {
            exchange_with_neighbours();
            const float air = air_in;
            // Half the air does the work and moves on, the other half stays in air_in for the next
            // tick. With 40000 in, an undamaged turbine gains 20000 × 7.5e-5 = 1.5 rps and keeps
            // 20000; a damaged one passes air but gains no speed.
            const float half = air * 0.5f;
            if (damage == 0)
                rps += half * 7.5e-5f;
            // The share of speed turned into charge grows with rps and stops at 2% from rps 200.
            // At rps 100 it is 1%, so the shaft loses 1 and yields 1 × electric_magnitude; below
            // 200 the yield thus grows with the square of the speed.
            const float m = std::min(0.02f, rps / 10000.0f);
            const float generated = std::fabs(rps) * definition->electric_magnitude * m;
            rps *= 1.0f - m;
            if (generated > 0.0f)
                if (float* stored = electric_slot_stored_charge(electric_port))
                    *stored += generated;
            temp_out = temp_in;
            air_out = air - half;
            air_in = air * 0.5f;
            sounds.edit().update(type, rps > 0.0f, rps, position);
            // When the shaft is on a torque network, the turbine offers its speed and then takes
            // the network's flow as its own, never below 0. This comes after generation and sound,
            // which use the speed from before the swap.
            if (torque_port.island != nullptr)
            {
                torque_port.demand = rps;
                torque_port.mass = 160.0f;
                rps = std::max(0.0f, torque_port.flow);
            }
            break;
        }
        case jet_engine_part_nozzle:
        {
            exchange_with_neighbours();
            mm_vec3 axis_a = point.to_world({0.0f, sy, 0.0f});
            mm_vec3 axis_b = point.to_world({sx, 0.0f, 0.0f});
            mm_vec3 axis_c = point.to_world({0.0f, 0.0f, sz});
            mm_vec3_f64 origin = at;
            mm_vec3 thrust_local{0.0f, -sy, 0.0f};
            // A vectoring nozzle blows along local z turned about y, a fixed one along local y, so
            // all three axes, the effect origin and the thrust are replaced here.
            if ((definition->flags & flag_vectoring) != 0)
            {
                prop_rotation_prev = prop_rotation;
                const float target = std::clamp(input_f32_2.value, -1.0f, 1.0f) * std::numbers::pi_v<float>;
                const float turn = std::clamp(target - prop_rotation, -max_nozzle_turn, max_nozzle_turn);
                // No charge is asked once the nozzle is on target. The draw scales the step, so a
                // weak supply turns it slower; half a turn takes at least 60 ticks if the draw
                // yields 1.
                if (turn != 0.0f)
                    prop_rotation += electric_slot_draw(electric_port, 0.01f) * turn;
                // Mirroring one of x and z reverses the turn, mirroring both cancels out.
                const float phi = prop_rotation * sz * sx;
                const float c = std::cos(phi), s = std::sin(phi);
                // Rows (c, 0, -s), (0, 1, 0), (s, 0, c), stored by columns.
                nozzle_rotation.m[0] = c, nozzle_rotation.m[1] = 0.0f, nozzle_rotation.m[2] = s;
                nozzle_rotation.m[3] = 0.0f, nozzle_rotation.m[4] = 1.0f, nozzle_rotation.m[5] = 0.0f;
                nozzle_rotation.m[6] = -s, nozzle_rotation.m[7] = 0.0f, nozzle_rotation.m[8] = c;
                // Thrust is the exact opposite of axis_a, the way the exhaust leaves. At phi 0 and
                // no mirroring they are (0, 0, -1) and (0, 0, 1).
                thrust_local = {-sz * s, 0.0f, -sz * c};
                axis_a = point.to_world({sz * s, 0.0f, sz * c});
                axis_b = point.to_world({sx * c, 0.0f, -sx * s});
                axis_c = point.to_world({0.0f, sy, 0.0f});
                origin = math_vec3_f64_offset(at, axis_c, 0.625f);
            }
            const mm_vec3 direction = point.to_world(thrust_local);
            temp_out = temp_in;
            // Copied before air_in is cleared below, because the flame's strength is taken from
            // air_out.
            air_out = air_in;

            // Up to 1000 the air gives no thrust and stays in air_in. Above it everything is
            // spent: 41000 gives an excess of 40000 and a thrust of 1280000.
            if (air_in > 1000.0f)
            {
                const float excess = air_in - 1000.0f;
                air_in = 0.0f;
                mm_vec3 thrust = scaled(direction, excess * 32.0f);
                if (input_bool.value)
                {
                    // The afterburner adds up to half the thrust again, in step with the fuel
                    // received: the full 0.001 gives 1.5 times, half of it 1.25 times.
                    const float fuel = draw_fuel(input_fluid, at, 0.001f);
                    if (fuel > 0.0f)
                        thrust = scaled(thrust, fuel / 0.001f * 0.5f + 1.0f);
                }
                // On a nozzle this input holds thrust back: 0 leaves it whole, 0.25 leaves 75% and
                // 1 leaves none. It applies after the afterburner, so it cuts that share too.
                thrust = scaled(thrust, std::clamp(1.0f - input_f32.value, 0.0f, 1.0f));
                push(thrust);
            }

            const bool hot = temp_out > 0.001f;
            if (particles != nullptr)
            {
                const mm_vec3_f64 glow_at = math_vec3_f64_offset(origin, axis_a, 0.25f);
                const uint32_t flame_effect = damage != 0 ? 3 : 2;
                const uint32_t smoke_effect = damage != 0 ? 5 : 4;
                // Set back by one tick of travel along the velocity.
                const mm_vec3_f64 emit_at =
                    math_vec3_f64_offset(math_vec3_f64_offset(origin, axis_a, 0.125f), v, -1.0f / 60.0f);
                const mm_vec3 spread{0.25f, 0.0f, 0.25f};
                const mm_vec3 axes[3] = {axis_a, axis_b, axis_c};
                float magnitude = 0.0f;
                if (hot)
                {
                    const c_flash_light* light = flame_light.get();
                    if (light == nullptr || light->expired != 0)
                        flame_light = particles->add_flash_light(glow_at, {5.0f, 5.0f, 1.0f}, 30.0f, 30);
                    // Starts at 0.1 with no air and is full at 7.2e7; 8e6 gives 0.2.
                    magnitude = std::clamp(air_out / 8e7f + 0.1f, 0.0f, 1.0f);
                    keep_world_emitter(flame_emitter, *particles, axis_a, flame_effect);
                    if (!particles->emission_paused && flame_emitter.get() != nullptr)
                        flame_emitter.get()->emit(emit_at, v, spread, 0.1f, magnitude, axes, 1.0f);
                    keep_world_emitter(smoke_emitter, *particles, axis_a, smoke_effect);
                }
                if (c_flash_light* light = flame_light.get(); light != nullptr && light->expired == 0)
                {
                    // Saved before the new position is written, or both would hold the same point.
                    light->previous_position = light->position;
                    light->position = glow_at;
                    // Stays at 1 while the nozzle is hot and drops only as it cools below the
                    // threshold. At 0.0005 x is 0.5, so the light is half as bright and its range
                    // flickers between 10 and 30.
                    const float x = std::clamp(temp_out / 0.001f, 0.0f, 1.0f);
                    light->colour = {5.0f * x, 5.0f * x, x};
                    light->range = x * (20.0f + 40.0f * random_unit());
                }
                // A magnitude of 0 closes the smoke's strip once the nozzle cools.
                if (!particles->emission_paused && smoke_emitter.get() != nullptr)
                    smoke_emitter.get()->emit(emit_at, v, spread, 0.1f, magnitude, axes, 1.0f);
            }

            // Damage may have spread here from another part. Setting fire also ends the condition,
            // so the burst plays once.
            if (fire == 0 && damage != 0)
            {
                fire = 1;
                component_burst(particles, sounds.get().pool, fire_sound, origin, v, 1.0f, at);
            }

            if (input_bool.value && hot)
            {
                // The first tick only creates the link at level 0; after that the level climbs by
                // 0.01, reaching full after 100 ticks.
                if (afterburner_link.get() != nullptr)
                    afterburner_level = std::min(1.0f, afterburner_level + 0.01f);
                else if (particles != nullptr)
                {
                    afterburner_link = particles->add_exhaust_link(origin, axis_a, 0.0f);
                    afterburner_level = 0.0f;
                }
            }
            else if (afterburner_link.get() != nullptr)
            {
                // The flame shrinks at the same rate when the switch goes off or the nozzle cools,
                // and the link is let go only at 0, so it does not vanish at full size.
                afterburner_level = std::max(0.0f, afterburner_level - 0.01f);
                if (afterburner_level <= 0.0f)
                    afterburner_link.release();
            }
            if (c_exhaust_link* link = afterburner_link.get())
            {
                link->position = origin;
                link->direction = axis_a;
                // Full level gives a size that flickers between 2 and 2.8.
                link->size = afterburner_level * (2.0f + 0.79999995f * random_unit());
            }
            sounds.edit().update(type, input_bool.value && hot, rps, position);
            break;
        }
        default:
            break;
        }
    }

    // Intakes put the speed on the second output, while the other types put heat there and the
    // speed on the third.
    if (type == jet_engine_part_intake)
    {
        output_f32_1.value = air_out;
        output_f32_2.value = rps;
    }
    else if (type >= jet_engine_part_starter && type <= jet_engine_part_nozzle)
    {
        output_f32_1.value = air_out;
        output_f32_2.value = temp_out;
        output_f32_3.value = rps;
    }
    // sum_connected_rps adds up rps_prev, so the copy must come after every change to rps in this
    // tick.
    rps_prev = rps;
}
