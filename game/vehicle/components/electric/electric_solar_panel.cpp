/*
 * Turns sunlight into charge once per update for an undamaged panel. The clock gives both the
 * brightness and the sun's direction, the block's placement gives the direction the panel faces,
 * and a weather sample at the body dims the result. The factors are multiplied, so a zero in one
 * of them means no charge. What is made goes straight into the charge stored behind electric_a.
 */
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/world/c_weather_sample.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The solar panel: sunlight on its face, by the time of day, the sun's path and the weather,
// becomes charge.

namespace
{

constexpr double two_pi = 6.283185307179586;
// The sun's path is tilted off the vertical by this angle, radians.
constexpr double sun_tilt = 2.0;

} // namespace

void c_scene_vehicle_component_electric::update_solar_panel(const vehicle_component_update_args& args)
{
    if (damage > 0 || args.world == nullptr || args.world->clock == nullptr)
        return;
    const c_vehicle_world_clock& clock = *args.world->clock;
    const uint32_t day = clock.get_ticks_per_day();
    // A day of zero ticks would divide by zero; t = 0 stands for midnight instead, where daylight
    // is 0 and nothing is made.
    const double t = day != 0 ? double(clock.get_tick_of_day()) / double(day) : 0.0;
    // 1 at noon, 0 before six and after eighteen.
    const double daylight = std::clamp(1.0 - std::fabs(0.5 - t) * 4.0, 0.0, 1.0);

    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const float up = (definition->mirror_flags & 2u) != 0 ? -1.0f : 1.0f;
    const mm_vec3 normal = point.to_world({0.0f, up, 0.0f});

    // Centres the half-day on noon: t = 0.25 gives -0.25, 0.375 gives -0.125 and 0.5 gives 0, so
    // theta sweeps from -90 to just under 90 degrees. The night repeats the same sweep, but
    // daylight is 0 then.
    const double q = std::fmod(t + 0.25, 0.5) - 0.25;
    const double theta = two_pi * q;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double k = 1.0 - c;
    // The turning axis is (0, ay, ax), and dividing by the root of 1 + 0.25 makes it unit length,
    // as the rotation formula needs. r1 and r2 are the turned y and z axes.
    const double ax = 1.0 / std::sqrt(1.25);
    const double ay = -0.5 / std::sqrt(1.25);
    const double r1[3] = {-s * ax, k * ay * ay + c, k * ax * ay};
    const double r2[3] = {s * ay, k * ax * ay, k * ax * ax + c};
    const double light[3] = {-std::sin(sun_tilt) * r1[0] + std::cos(sun_tilt) * r2[0],
                             -std::sin(sun_tilt) * r1[1] + std::cos(sun_tilt) * r2[1],
                             -std::sin(sun_tilt) * r1[2] + std::cos(sun_tilt) * r2[2]};
    // The light points away from the sun, hence the minus. At noon it is about (0, -0.91, -0.42),
    // so a panel facing straight up gets 0.91; one facing away is clamped to 0.
    const double exposure =
        std::clamp(-(light[0] * normal.x + light[1] * normal.y + light[2] * normal.z), 0.0, 1.0);

    float rain = 0.0f;
    float fog = 0.0f;
    if (args.world->weather != nullptr)
    {
        c_weather_sample sample;
        // At the body: its centre of mass, which is the block less its lever arm.
        const mm_vec3_f64 body_at = {point.position.x - point.offset.x, point.position.y - point.offset.y,
                                     point.position.z - point.offset.z};
        args.world->weather->sample_at_position(sample, body_at, true);
        rain = sample.rain;
        fog = sample.fog;
    }
    // Rain and fog each take their share: at 0.5 both, a quarter remains. Without weather both
    // stay 0 and take nothing.
    const float made = float((1.0 - rain) * (1.0 - fog) * exposure * panel_output * daylight);
    if (float* stored = electric_slot_stored_charge(electric_a); stored != nullptr && made > 0.0f)
        *stored += made;
}
