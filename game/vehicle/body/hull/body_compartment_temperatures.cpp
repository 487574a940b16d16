/*
 * Drifts the temperature of each compartment's contents toward its surroundings and converts
 * between oil and its fuels according to that temperature. The environment is sampled rarely and
 * feeds a blended ambient value, which is advanced every tick and pulls the contents along. Tanks
 * of two component types get the same conversion, but their temperature is not changed here; they
 * come from a cached list of the body's water components.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

namespace
{

constexpr uint32_t fluid_diesel = 1;
constexpr uint32_t fluid_jet_fuel = 2;
constexpr uint32_t fluid_oil = 5;

// Heat cracks oil into diesel and jet fuel; cooled, they settle back into oil. One step of
// 0.02 per tick at most.
void refine(fluid_volume& fluid)
{
    // Both directions keep the sum of the three fluids: 0.02 of oil becomes 0.01 of each fuel, and
    // back. The amount checks keep every slot from going negative, so a remainder smaller than one
    // step stays unconverted. Exactly 300 counts as cooled.
    if (fluid.temp > 300.0f)
    {
        if (fluid.vol[fluid_oil] >= 0.02f)
        {
            fluid.vol[fluid_oil] -= 0.02f;
            fluid.vol[fluid_diesel] += 0.01f;
            fluid.vol[fluid_jet_fuel] += 0.01f;
        }
    }
    else if (fluid.vol[fluid_diesel] >= 0.01f && fluid.vol[fluid_jet_fuel] >= 0.01f)
    {
        fluid.vol[fluid_diesel] -= 0.01f;
        fluid.vol[fluid_jet_fuel] -= 0.01f;
        fluid.vol[fluid_oil] += 0.02f;
    }
}

} // namespace

void c_scene_vehicle_body::update_compartment_temperatures(const vehicle_world& world)
{
    const uint32_t tick = world.clock != nullptr ? world.clock->get_tick_total() : 0;
    // The physics object sits at the centre of mass; without one the body's place in its
    // vehicle stands in.
    const mm_mat4_f64 frame =
        physics_object != nullptr ? physics_object->transform : math_mat4_f64_from_mat4(local_transform);
    const mm_vec3 origin = physics_object != nullptr ? center_of_mass : mm_vec3{};
    for (uint32_t i = 0; i < hull.get_compartment_count(); ++i)
    {
        c_vehicle_compartment& compartment = *hull.get_compartment(i);
        c_math_blend_value<float>& ambient = compartment.inflow_temperature;
        // Spreads the sampling over 16 ticks: compartment 3 samples at ticks 13, 29 and so on.
        // Without a clock the tick stays 0, so just the compartments whose index is a multiple of
        // 16 sample.
        if ((i + tick) % 16 == 0 && world.environment != nullptr)
        {
            const mm_vec3& c = compartment.surfaces.centre;
            const mm_vec3_f64 centre = math_mat4_f64_transform_point(
                frame, {double(c.x - origin.x), double(c.y - origin.y), double(c.z - origin.z)});
            const float temperature = world.environment->get_temperature(centre);
            if (temperature != ambient.target)
                ambient.set_target(temperature);
        }
        ambient.update();
        // Closes a hundred-thousandth of the gap per tick: contents 100 degrees colder than the
        // ambient value warm by 0.001.
        compartment.contents.temp += (ambient.get() - compartment.contents.temp) * 1e-5f;
        refine(compartment.contents);
    }
    for (c_scene_vehicle_component_water* tank : water_components())
    {
        if (tank->definition == nullptr)
            continue;
        const int32_t kind = tank->definition->water_component_type;
        if (kind == 8 || kind == 20)
            refine(tank->contained_volume);
    }
}

// Rebuilds the list when the flag is cleared or the component count differs. A change that keeps
// the count, such as swapping one component for another, has to clear water_components_valid, or
// the old pointers stay in the list. The returned reference shows the new contents after a later
// rebuild.
const mm_queue<c_scene_vehicle_component_water*>& c_scene_vehicle_body::water_components()
{
    // The count catches a list changed around the body's own methods.
    if (!water_components_valid || water_components_count != components.size())
    {
        water_components_cache.clear();
        for (c_scene_vehicle_component_base* component : components)
            if (c_scene_vehicle_component_water* tank = component->as_water())
                water_components_cache.push_back(tank);
        water_components_valid = true;
        water_components_count = components.size();
    }
    return water_components_cache;
}
