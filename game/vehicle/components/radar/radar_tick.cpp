/*
 * Runs the radar's tick from one of two phases, picked by its kind: beacon locators from
 * post_update, the others from update. An inactive tick drops the targets, while an active one
 * pays its charge, moves the sweep and scans when the counter is due. Both end in write_outputs.
 * The sweep angle, the counter and the target list carry over between ticks.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <cmath>
#include <cstdint>

// One tick of a radar: power, the drain, the sweep, a scan every `scan_interval` active
// ticks and the outputs, which repeat the last scan's targets with fresh noise.

namespace
{

constexpr float two_pi = 6.2831855f;
constexpr float sweep_pi = 3.1415927f;
// Charge a tick per metre of definition range.
constexpr float drain_per_metre = 0.01f / 100000.0f;

// Uniform in [0, 1] from the shared 15-bit generator.
float noise_draw()
{
    return float(mm_rand() & 0x7FFF) / 32767.0f;
}

} // namespace

// register_with_body puts the radar on both phase lists, so this test and its opposite in
// post_update keep it from ticking twice.
void c_scene_vehicle_component_radar::update(const vehicle_component_update_args& args)
{
    if (get_radar_kind() == kind_beacon_locator)
        return;
    tick(args.world, args.scene, args.message_sink, args.physics_object, args.center_of_mass, args.vehicle_id);
}

void c_scene_vehicle_component_radar::post_update(const vehicle_component_post_update_args& args)
{
    if (get_radar_kind() != kind_beacon_locator)
        return;
    tick(args.world, args.scene, args.message_sink, args.physics_object, args.center_of_mass, args.vehicle_id);
}

void c_scene_vehicle_component_radar::tick(const vehicle_world* world, mm_physics_scene* scene,
                                           c_network_message_sink* sink, mm_physics_scene_object* body_object,
                                           const mm_vec3& center_of_mass, uint32_t vehicle_id)
{
    const float p = get_powered_factor();
    // Any supply other than exactly 0 is enough, and p does not scale the sweep or the scan. Any
    // damage at all stops the radar.
    const bool active = p != 0.0f && input_on_off.value && damage == 0;
    if (!active)
        clear_targets();
    else
    {
        // The drain follows the definition's range, not effective_range, so the field of view does
        // not change it. A range of 20000 costs 0.002 a tick.
        const float range = definition != nullptr ? definition->radar_range : 20000.0f;
        // Takes nothing with "infinite_batteries" or without a network.
        electric_slot_draw(input_electric, range * drain_per_metre);

        const int32_t kind = get_radar_kind();
        if (kind != kind_beacon_locator)
        {
            // Radians per tick: a radar_speed of 0.05 at a sweep speed of 0.5 gives 0.025.
            const float step = (definition != nullptr ? definition->radar_speed : 0.05f) * m_sweep_speed.value;
            switch (m_sweep_mode)
            {
            case sweep_mode_clockwise:
                m_sweep_angle += step;
                break;
            case sweep_mode_anticlockwise:
                m_sweep_angle -= step;
                break;
            case sweep_mode_sweep:
                // With a limit of 0.25 the direction flips once the angle is beyond about 1.571
                // radians on either side.
                m_sweep_angle += m_sweeping_clockwise ? step : -step;
                // The angle may pass the limit by one step before it turns back.
                if (std::fabs(m_sweep_angle) > m_sweep_limit.value * 2.0f * sweep_pi)
                    m_sweeping_clockwise = !m_sweeping_clockwise;
                break;
            // A static radar holds the angle it has; it is not brought back to zero.
            default:
                break;
            }
        }

        ++m_interval_counter;
        // The counter is raised before the test, so an interval of 1 scans on every active tick.
        // Widening both sides to 64 bits avoids mixing signed and unsigned values.
        if (int64_t(m_interval_counter) >= int64_t(scan_interval))
        {
            m_interval_counter = 0;
            target_positions.clear();
            const mm_mat4_f64 body_world = body_object != nullptr ? body_object->transform : mm_mat4_f64{};
            const mm_mat4_f64 block_world = get_block_world(body_world, center_of_mass);
            if (kind == kind_beacon_locator)
                find_beacons(world, scene, block_world);
            else
                scan(world, scene, sink, block_world, vehicle_id);
        }
    }
    // Stands outside the branches so that the outputs are also refreshed on inactive ticks, after
    // clear_targets.
    write_outputs();
}

void c_scene_vehicle_component_radar::write_outputs()
{
    // Built apart and handed over whole: a port without a block makes none for zeros.
    c_vehicle_logic_data_composite listed{};
    c_vehicle_logic_data_composite tracked{};
    tracked.values[0] = tracking.tracking_signal_x;
    tracked.values[1] = tracking.tracking_signal_y;
    output_tracking.set_value(tracked);
    for (uint32_t j = 0; j < targets.size() && j < max_targets; ++j)
    {
        radar_target& target = targets.get(j);
        // Each target takes one bool and four numbers: target 2 sets bit 2 and fills values 8 to
        // 11.
        listed.bools |= 1u << j;
        float* numbers = listed.values + 4 * j;
        // Distance noise is proportional, about 1% each way, so 1000 m reads 990 to 1010. The
        // angles get a fixed error of up to 0.001 turns.
        numbers[0] = target.distance * (0.99f + 0.01999998f * noise_draw());
        numbers[1] = target.azimuth + (0.002f * noise_draw() - 0.001f);
        numbers[2] = target.elevation + (0.002f * noise_draw() - 0.001f);
        numbers[3] = target.age;
        // Raised after it is output, so the first report carries the age the scan gave. The noise
        // is not stored, so it does not build up.
        target.age += 1.0f;
    }
    output_targets.set_value(listed);
    // The angle is not wrapped, so one and a half turns clockwise reads 1.5.
    output_float.value = m_sweep_angle / two_pi;
}
