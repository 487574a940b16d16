/*
 * Moves fluid through a hull's open doors, either between two compartments or between one
 * compartment and the sea. exchange_opening finds the opening's height span in the world and what
 * lies on each side, and hands the two-compartment case to exchange_between. The flow is the
 * door's rate times the covered share of the opening, capped by half the difference in level so
 * that one step does not overshoot. The compartments' bottom and top and the hull's water state
 * must be current before a call.
 */
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_oil.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// A compartment whose surface cells all lie in one layer along the world's vertical has no
// height; the exchange divides by it, so it counts as one voxel high there.
constexpr float least_height = 0.25f;
// Amounts of fluid that spill into the sea as oil: oil, diesel and jet fuel.
constexpr uint32_t oil_kinds[3] = {5, 1, 2};

float level(const c_vehicle_compartment& c)
{
    return c.water_level();
}

float height(const c_vehicle_compartment& c)
{
    return std::max(c.top - c.bottom, least_height);
}

void refill(c_vehicle_compartment& c)
{
    c.refresh_fill();
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// From the fuller compartment into the other, the levels meeting halfway at most.
void exchange_between(c_vehicle_compartment* x, c_vehicle_compartment* y, float low, float high, float rate)
{
    float lx = level(*x);
    float ly = level(*y);
    if (!(lx > low && lx > ly))
    {
        if (!(ly > low && ly > lx))
            return;
        std::swap(x, y);
        std::swap(lx, ly);
    }
    // high must lie above low, which exchange_opening ensures. With low 1, high 3 and lx 2, a is
    // 0.5. Levels 2 and 1 with volumes per height of 4 and 6 cap q at 0.5 * 4 = 2; the last two
    // terms stop x at empty and y at full.
    const float a = clamp01((lx - low) / (high - low));
    const float q = std::min({a * rate, (lx - ly) * 0.5f * std::min(y->capacity() / height(*y), x->capacity() / height(*x)),
                              x->contents.vol_total, y->capacity() - y->contents.vol_total});
    if (!(q > 0.0f))
        return;
    const float before = x->contents.vol_total;
    x->contents.vol_total -= q;
    y->contents.vol_total += q;
    // y's total already includes q, which makes this a mean weighted by volume: 2 units joining 6
    // give a share of 0.25, so temp and rad move a quarter of the way to x's.
    const float share = q / y->contents.vol_total;
    y->contents.temp += (x->contents.temp - y->contents.temp) * share;
    y->contents.rad += (x->contents.rad - y->contents.rad) * share;
    const float moved = q / before;
    for (uint32_t i = 0; i < fluid_volume::fluid_type_count; ++i)
    {
        const float m = x->contents.vol[i] * moved;
        x->contents.vol[i] -= m;
        y->contents.vol[i] += m;
    }
    refill(*x);
    refill(*y);
}

} // namespace

void c_vehicle_hull_model::exchange_opening(c_vehicle_compartment_opening& opening, uint32_t index,
                                            const vehicle_world& world)
{
    vehicle_door_seal* door = opening.door;
    if (door == nullptr || door->is_open == 0)
        return;

    float low = HUGE_VALF;
    float high = -HUGE_VALF;
    mm_vec3_f64 centre{};
    for (const mm_vec3& corner : opening.corners)
    {
        const mm_vec3_f64 w = math_mat4_f64_transform_point(world_transform, {corner.x, corner.y, corner.z});
        low = std::min(low, float(w.y));
        high = std::max(high, float(w.y));
        centre = {centre.x + w.x * 0.25, centre.y + w.y * 0.25, centre.z + w.z * 0.25};
    }
    // The margin gives a flat-lying opening a span too: corners all at height 2 become 1.875 to
    // 2.125. The 0.1 minimum keeps the divisions by high - low defined.
    low -= 0.125f;
    high = std::max(high + 0.125f, low + 0.1f);
    const float rate = float(door->length_1) * float(door->length_2) * 15.625f / 60.0f;

    c_vehicle_compartment* x = opening.first;
    c_vehicle_compartment* y = opening.second;
    if (door->joins_partner != 0 && door->partner != nullptr)
    {
        if (door->partner->is_open == 0)
            return;
        // x becomes the compartment on this door's side, y the one on the partner's. If the
        // partner leads to no compartment, y stays null and the sea branch below is taken.
        x = x != nullptr ? x : y;
        const c_vehicle_compartment_opening* other = door->partner->opening;
        y = other == nullptr ? nullptr : other->first != nullptr ? other->first : other->second;
    }
    if (x != nullptr && y != nullptr)
    {
        exchange_between(x, y, low, high, rate);
        return;
    }
    c_vehicle_compartment* c = x != nullptr ? x : y;
    if (c == nullptr)
        return;

    float e = 0.0f;
    // With neither a sampled height nor an ocean, the outside level is minus infinity and the
    // compartment can only drain.
    if (!water.get_height(centre.x, centre.z, e))
        e = world.ocean != nullptr ? float(world.ocean->get_surface_height(centre)) : -HUGE_VALF;
    const float g = level(*c);
    const float h = height(*c);
    const float capacity = c->capacity();
    fluid_volume& fluid = c->contents;
    if (e > g)
    {
        const float a = clamp01((e - low) / (high - low));
        if (!(a > 0.0f))
            return;
        // At most half the free room, because the oil added below can be as much as q again. With
        // capacity 10, height 2, fill 0.8 and a difference of 1, the caps are 2 and 5, so q stays
        // within 1.
        const float q = std::min(a * rate, 0.5f * std::min((1.0f - c->fill) * capacity, (e - g) / h * capacity));
        if (!(q > 0.0f))
            return;
        fluid.vol_total += q;
        fluid.vol[6] += q;
        if (world.oil != nullptr)
        {
            const float oil = world.oil->get_oil_at(centre);
            const float intake = std::min(q, oil * q / 20.0f);
            if (intake > 0.0f)
            {
                fluid.vol_total += intake;
                fluid.vol[5] += intake;
                world.oil->add_oil(centre, door->vehicle_id, -intake);
            }
        }
        c_math_blend_value<float>& blend = c->inflow_temperature;
        const uint32_t tick = world.clock != nullptr ? world.clock->get_tick_total() : 0;
        // An opening asks for the ambient temperature on one tick in 16, shifted by index to
        // spread the queries: index 3 asks at ticks 13 and 29.
        if ((tick + index) % 16 == 0 && world.environment != nullptr)
        {
            const float ambient = world.environment->get_temperature(centre);
            if (ambient != blend.target)
                blend.set_target(ambient);
        }
        blend.update();
        fluid.temp += (blend.get() - fluid.temp) * q / fluid.vol_total;
        refill(*c);
        return;
    }

    const float b = clamp01((g - low) / (high - low));
    // Drains towards the higher of the sea and the opening's lower edge, so fluid below the edge
    // stays inside.
    const float q = std::min({b * rate, (g - std::max(e, low)) / h * capacity * 0.5f, fluid.vol_total});
    if (!(q > 0.0f) || !(fluid.vol_total > 0.0f))
        return;
    const float scale = (fluid.vol_total - q) / fluid.vol_total;
    float spilled = 0.0f;
    // Has to run before the amounts are scaled. Draining 2 of 10 gives a scale of 0.8, so a fifth
    // of each oil kind counts as spilled.
    for (uint32_t k : oil_kinds)
        spilled += fluid.vol[k] * (1.0f - scale);
    fluid.vol_total *= scale;
    for (float& amount : fluid.vol)
        amount *= scale;
    if (spilled > 0.0f && world.oil != nullptr)
        world.oil->add_oil(centre, door->vehicle_id, spilled);
    if (fluid.rad > 0.0001f && world.sources != nullptr)
        world.sources->add_to_accumulation_point(centre, fluid.rad * fluid.vol_total);
    refill(*c);
}
