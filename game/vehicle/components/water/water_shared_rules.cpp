/*
 * Supplies the sea height, free room and empty records that the water blocks rely on, along with a
 * two-port chamber exchange. The exchange lets the stronger port flow first, then the weaker one,
 * through the same mixture.
 */
#include "game/vehicle/components/water/water_shared_rules.h"

#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/vehicle_world.h"

#include <utility>

namespace
{

// A world without a sea keeps every point in the air.
constexpr double no_sea_height = -1.0e9;

// One bit per fluid type: three types would give 8 - 1 = 7, binary 111.
constexpr uint32_t every_fluid = (1u << fluid_volume::fluid_type_count) - 1u;

} // namespace

double water_surface_height(const vehicle_component_update_args& args, const mm_vec3_f64& point)
{
    if (args.world == nullptr || args.world->ocean == nullptr)
        return no_sea_height;
    return args.world->ocean->get_surface_height(point);
}

float water_room(float capacity, const fluid_volume& mixture)
{
    // An overfull store, or a NaN total, fails the test below and gives 0.
    const float room = capacity - mixture.vol_total;
    return room > 0.0f ? room : 0.0f;
}

fluid_volume water_fresh_moved()
{
    fluid_volume moved;
    moved.init();
    return moved;
}

void water_chamber_pass(c_vehicle_fluid_slot& a, c_vehicle_fluid_slot& b, const mm_vec3_f64& at, float capacity,
                        fluid_volume& mixture, e_water_chamber_rule rule, float openness)
{
    const bool exchanger = rule == water_chamber_exchanger;
    const float pa = exchanger ? a.get_pressure(at.x, at.y, at.z) * 0.9f : a.get_pressure(at.x, at.y, at.z) + 1.0f;
    const float pb = exchanger ? b.get_pressure(at.x, at.y, at.z) * 0.9f : b.get_pressure(at.x, at.y, at.z) + 1.0f;
    c_vehicle_fluid_slot* feeding = &a;
    c_vehicle_fluid_slot* fed = &b;
    float feeding_pressure = pa;
    float fed_pressure = pb;
    // Equal pressures swap too, so port b feeds on a tie.
    if (!(pa > pb))
    {
        std::swap(feeding, fed);
        std::swap(feeding_pressure, fed_pressure);
    }
    // With raw pressures 5 and 2, a store compares 6 and 3: the feeding port meets -3 and the fed
    // one 3. An exchanger scales them to 4.5 and 1.8 and passes 1.8 in and 4.5 out.
    const float in_pressure = exchanger ? fed_pressure : fed_pressure - feeding_pressure;
    const float out_pressure = exchanger ? feeding_pressure : feeding_pressure - fed_pressure;

    fluid_volume moved = water_fresh_moved();
    feeding->flow_to_environment(at.x, at.y, at.z, water_room(capacity, mixture), mixture, in_pressure, openness,
                                 false, false, every_fluid, moved);
    // The exchange clamps the factor to 0..1.
    const float out_factor = (exchanger ? mixture.vol_total * 0.5f : 0.5f) * openness;
    // The exchanger's factor uses the total left after the first flow: 1.2 units give 0.6 at full
    // openness. The room is worked out again for the same reason.
    moved = water_fresh_moved();
    fed->flow_to_environment(at.x, at.y, at.z, water_room(capacity, mixture), mixture, out_pressure, out_factor, false,
                             false, every_fluid, moved);
}
