/*
 * Appends the part's name and then one line per figure that suits its type, skipping figures whose
 * network is absent. The values are read as the tick left them in the part and on its islands;
 * nothing is recalculated here beyond scaling for display.
 */
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

// The hover text of an engine part: the shaft's speed, a cylinder's mixture and exhaust,
// a coolant manifold's jacket; the ports' lines only at the higher detail.

namespace
{

// The break comes before the value, so the text never ends in an empty line.
void append_line(mm_string& out, float value, const char* format)
{
    out.append(mm_string("\n"));
    out.append(mm_string::construct_format_float(value, format));
}

} // namespace

void c_scene_vehicle_component_modular_engine::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    get_name_at(out, point);
    const int32_t type = get_module_type();
    if (engine_module_is_shaft_root(type) && engine_island != nullptr)
        append_line(out, engine_island->crank_speed, "%.0f RPS");
    if ((type == engine_module_cylinder || type == engine_module_cylinder_3 || type == engine_module_cylinder_5) &&
        manifold_island != nullptr)
    {
        append_line(out, air_fuel_ratio, "Air:Fuel Ratio %.1f");
        // Maps the mixture from 0..1 to -1..1, negative being lean and positive rich. The most
        // efficient mixture, 0.6, therefore shows as 0.20, not as 0.
        append_line(out, 2.0f * mixture - 1.0f, "Stoichiometric %.2f");
        append_line(out, 100.0f * efficiency, "Efficiency %.1f%%");
        append_line(out, 100.0f * exhaust_flow, "Exhaust %.0f%%");
        append_line(out, manifold_island->temperature, "Manifold %.fC");
    }
    if (type == engine_module_coolant_manifold && manifold_island != nullptr)
    {
        append_line(out, 10.0f * manifold_island->coolant.vol_total, "%.1fL");
        append_line(out, manifold_island->coolant.temp, "Coolant %.fC");
        append_line(out, 100.0f * manifold_island->wear, "Coolant Scaling %.0f%%");
    }
    if (detail <= 1)
        return;
    mm_string lines;
    get_slot_tooltip(lines);
    out.append(lines);
}
