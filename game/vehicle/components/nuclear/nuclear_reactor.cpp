#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>

// One tick of a reactor housing: it steers its fuel rod's reaction with the control rods and
// neighbouring housings coupled to it, cools the rod with the liquid of its compartment and
// reports the rod's temperature.

namespace
{

// The two probe points along the housing's axis, in voxels, that tell how deep it stands.
constexpr double probe_high = 11.0;
constexpr double probe_low = 2.0;
// Four fully inserted control rods take this share of the excess reaction a tick.
constexpr float control_damping = 0.04f;
constexpr float neighbour_follow = 0.998f;

} // namespace

void c_scene_vehicle_component_nuclear::update_reactor(const vehicle_component_update_args& args)
{
    join_ready = damage == 0 && !switch_input.value;
    c_scene_vehicle_component_nuclear* rod = partner;
    if (rod == nullptr)
    {
        number_output_1.value = 0.0f;
        return;
    }
    const float fuel_level = rod->fuel_factor * 0.1f;
    rod->react_next = (rod->react - fuel_level) * 0.999f + fuel_level;

    float inserted = 0.0f;
    float neighbours = 0.0f;
    for (const c_vehicle_component_coupling& coupling : coupling_records)
    {
        c_scene_vehicle_component_nuclear* other =
            coupling.partner != nullptr ? coupling.partner->as_nuclear() : nullptr;
        if (other == nullptr)
            continue;
        if (other->get_nuclear_kind() == kind_control_rod)
            inserted += other->insert * 0.25f;
        else if (other->get_nuclear_kind() == kind_reactor && other->partner != nullptr)
            neighbours += other->partner->react;
    }
    // Neighbouring reactions pull this one toward their sum.
    rod->react_next = (rod->react_next - neighbours) * neighbour_follow + neighbours;
    rod->react_next = (1.0f - inserted * control_damping) * (rod->react_next - fuel_level) + fuel_level;
    cool_rod(*rod, args);
    number_output_1.value = rod->temperature;
}

void c_scene_vehicle_component_nuclear::cool_rod(c_scene_vehicle_component_nuclear& rod,
                                                 const vehicle_component_update_args&)
{
    if (compartment == nullptr)
        return;
    fluid_volume& fluid = compartment->contents;
    const float total = fluid.vol_total;
    if (!(total > 1.0f))
        return;
    const mm_vec3_s32& v = voxel_position;
    // The housing's axis: its local y in body axes.
    const double axis[3] = {double(rotation[3]), double(rotation[4]), double(rotation[5])};
    const mm_vec3_f64 high = body_voxel_world_point(
        body, {v.x + probe_high * axis[0], v.y + probe_high * axis[1], v.z + probe_high * axis[2]});
    const mm_vec3_f64 low = body_voxel_world_point(
        body, {v.x + probe_low * axis[0], v.y + probe_low * axis[1], v.z + probe_low * axis[2]});
    const float lo = float(std::min(high.y, low.y));
    const float hi = float(std::max(high.y, low.y));
    const float surface = compartment->water_level();
    const float submerged = math_clamp_or_low((surface - lo) / (hi + 0.00015f - lo), 0.0f, 1.0f);
    if (!(submerged > 0.0f))
        return;
    const float liquid = fluid.liquid_total();
    const float water = liquid - fluid.vol[8] - fluid.vol[9];
    const float k = liquid / total * 0.001f * submerged;
    const float rod_temperature = rod.temperature;
    rod.temperature += water / 100.0f * k * (fluid.temp - rod.temperature);
    fluid.temp += k * (rod_temperature - fluid.temp);
    fluid.rad += rod.react_next * 0.001f / total;
}
