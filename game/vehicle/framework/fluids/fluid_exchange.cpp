// Fluid moves between networks, and between a network and an outside store, only through
// the two exchanges here. Each call moves what the last balance granted the port and asks
// for the next grant from the pressure difference it sees.

#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <algorithm>

namespace
{

// Liquids weigh on the pressure below a network's mean height; the gases (air, exhaust,
// steam) do not. Summed in this order.
constexpr uint32_t liquid_types[] = {6, 0, 1, 2, 5, 8, 9};

// Mixing by volume is skipped at or below this combined volume.
constexpr float mix_threshold = 0.001f;

float clamp_unit(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Moves the fraction k of every masked type from source to destination; the moved record
// takes the moved volumes, negated with `negate`.
void transfer(fluid_volume& source, fluid_volume& destination, float k, uint32_t type_mask, fluid_volume& moved,
              bool negate)
{
    for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
    {
        if ((type_mask >> t & 1u) == 0)
            continue;
        float amount = source.vol[t] * k;
        source.vol[t] = std::max(0.0f, source.vol[t] - amount);
        destination.vol[t] = std::max(0.0f, destination.vol[t] + amount);
        moved.vol[t] = negate ? -amount : amount;
    }
    source.update_total();
    destination.update_total();
    moved.update_total();
}

// Temperature and radiation of the destination after `amount` (> 0) of the moved fluid
// joined it, weighted by the volume it held before and the volume that came in. With
// nearly nothing in total, the destination keeps its values, or with `take_moved` adopts
// the moved fluid's.
void mix_into(fluid_volume& destination, float amount, const fluid_volume& moved, bool take_moved)
{
    float before = std::max(0.0f, destination.vol_total - amount);
    float combined = before + amount;
    if (combined > mix_threshold)
    {
        destination.temp = (before * destination.temp + amount * moved.temp) / combined;
        destination.rad = (before * destination.rad + amount * moved.rad) / combined;
    }
    else if (take_moved)
    {
        destination.temp = moved.temp;
        destination.rad = moved.rad;
    }
}

// The network's pressure at world height y: a fill term that is 0 at half fill, -998 empty
// and 998 full, plus one unit per metre below the members' mean height times the share of
// liquid. (After each balance the position sum holds the members' mean position.)
float fluid_network_pressure(const fluid_network& network, double y)
{
    const fluid_volume& volume = network.volume;
    float c = clamp_unit(volume.vol_total);
    float fill = c > 0.5f ? 1.0f / std::max(0.001f, 1.0f - c) - 2.0f : 2.0f - 1.0f / std::max(0.001f, c);
    float liquid = 0.0f;
    if (volume.vol_total > 0.0f)
    {
        float sum = 0.0f;
        for (uint32_t t : liquid_types)
            sum += volume.vol[t];
        liquid = sum / volume.vol_total;
    }
    float height = float(network.position_sum.y - y);
    return height * liquid + fill;
}

// Any pressure into 0..1, with 0 at 0.5.
float fluid_pressure_compress(float pressure)
{
    return pressure > 0.0f ? 1.0f - 1.0f / (pressure + 2.0f) : -1.0f / (pressure - 2.0f);
}

} // namespace

float c_vehicle_fluid_slot::get_pressure(double, double y, double) const
{
    return island != nullptr ? fluid_network_pressure(*island, y) : 0.0f;
}

void c_vehicle_fluid_slot::flow_to_environment(double, double y, double, float max_outflow, fluid_volume& outside,
                                               float outside_pressure, float openness, bool out_only, bool in_only,
                                               uint32_t type_mask, fluid_volume& moved_volume)
{
    if (island == nullptr)
        return;
    fluid_volume& inside = island->volume;

    float pressure = fluid_network_pressure(*island, y);
    float d = 0.5f * std::clamp(fluid_pressure_compress(pressure) - fluid_pressure_compress(outside_pressure),
                                -1.0f, 1.0f);
    if (out_only && d < 0.0f)
        d = 0.0f;
    else if (in_only)
        d = std::min(0.0f, d);
    demand = d * clamp_unit(openness);

    float granted = flow;
    flow = 0.0f;
    bool outflow = granted > 0.0f && (out_only || !in_only);
    bool inflow = granted < 0.0f && (in_only || !out_only);

    if (outflow && inside.vol_total > 0.0f)
    {
        float amount = std::min({granted, inside.vol_total, max_outflow});
        moved_volume.temp = inside.temp;
        moved_volume.rad = inside.rad;
        transfer(inside, outside, amount / inside.vol_total, type_mask, moved_volume, false);
        mix_into(outside, moved_volume.vol_total, moved_volume, false);
    }
    else if (inflow && outside.vol_total > 0.0f)
    {
        float amount = std::max({granted, -outside.vol_total, -1.0f});
        moved_volume.temp = outside.temp;
        moved_volume.rad = outside.rad;
        transfer(outside, inside, -amount / outside.vol_total, type_mask, moved_volume, true);
        mix_into(inside, -moved_volume.vol_total, moved_volume, false);
    }
    moved = moved_volume.vol_total;
}

void c_vehicle_fluid_slot::flow_to_slot(c_vehicle_fluid_slot& b, double, double ay, double, double, double by,
                                        double, float head_pressure, float openness, bool one_way,
                                        uint32_t type_mask, fluid_volume& moved_volume)
{
    c_vehicle_fluid_slot& a = *this;
    if (a.island != nullptr && b.island != nullptr && a.island != b.island)
    {
        fluid_volume& volume_a = a.island->volume;
        fluid_volume& volume_b = b.island->volume;

        float head = head_pressure * 0.5f;
        float pressure_a = fluid_network_pressure(*a.island, ay);
        float pressure_b = fluid_network_pressure(*b.island, by);
        float d = 0.5f * std::clamp(fluid_pressure_compress(pressure_a + head) -
                                        fluid_pressure_compress(pressure_b - head),
                                    -1.0f, 1.0f);
        if (one_way)
            d = std::max(0.0f, d);
        a.demand = d * clamp_unit(openness);
        b.demand = -(d * clamp_unit(openness));

        float granted_a = a.flow;
        float granted_b = b.flow;
        a.flow = 0.0f;
        b.flow = 0.0f;
        // Fluid moves only where the balance granted matching flows on both sides, and
        // never more than the smaller grant.
        float amount = 0.0f;
        if (granted_a > 0.0f && granted_b < 0.0f)
            amount = std::min(granted_a, -granted_b);
        else if (granted_a < 0.0f && granted_b > 0.0f)
            amount = std::max(granted_a, -granted_b);

        if (amount > 0.0f && volume_a.vol_total > 0.0f)
        {
            amount = std::min(amount, volume_a.vol_total);
            moved_volume.temp = volume_a.temp;
            moved_volume.rad = volume_a.rad;
            transfer(volume_a, volume_b, amount / volume_a.vol_total, type_mask, moved_volume, false);
            mix_into(volume_b, moved_volume.vol_total, moved_volume, true);
        }
        else if (amount < 0.0f && !one_way && volume_b.vol_total > 0.0f)
        {
            amount = std::max(amount, -volume_b.vol_total);
            moved_volume.temp = volume_b.temp;
            moved_volume.rad = volume_b.rad;
            transfer(volume_b, volume_a, -amount / volume_b.vol_total, type_mask, moved_volume, true);
            mix_into(volume_a, -moved_volume.vol_total, moved_volume, true);
        }
    }
    a.moved = moved_volume.vol_total;
    b.moved = -moved_volume.vol_total;
}
