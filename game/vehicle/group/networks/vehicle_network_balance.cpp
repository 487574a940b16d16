/*
 * Runs the per-tick exchange within and between a vehicle's fluid, torque and electric networks.
 * balance_networks turns port demands into flows, spreads each shaft's momentum to the shafts
 * geared to it and gathers stored charge into shared pools. finish_network_balance then settles
 * the shaft speeds and tells the ports the results, and return_electric_charge hands the pools
 * back to the stores. The electric networks must stay in place from the first step to the last,
 * because active_pool may point into another network.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Per tick a grant moves by at most this much away from zero.
constexpr float fluid_slew = 0.001f;
constexpr float fluid_flow_factor = 0.6f;
// Reach lost per gear link passed; below the cut-off a link carries nothing further.
constexpr float torque_link_loss = 0.95f;
constexpr float torque_reach_cutoff = 0.001f;
// Ratios met again around a loop may differ this much before the train jams.
constexpr float torque_jam_low = 0.9f;
constexpr float torque_jam_high = 1.1f;
// A store lends the pool the charge of at most this many capacity units per tick.
constexpr float electric_pool_units = 10.0f;

void balance_fluid(fluid_network& network)
{
    network.position_sum = {};
    for (c_vehicle_fluid_slot* slot : network.members)
    {
        const c_scene_vehicle_component_base* owner = slot->owner;
        if (owner == nullptr)
            continue;
        const mm_vec3_s32& v = owner->voxel_position;
        const mm_vec3_f64 point = body_voxel_world_point(owner->body, {double(v.x), double(v.y), double(v.z)});
        network.position_sum = {network.position_sum.x + point.x, network.position_sum.y + point.y,
                                network.position_sum.z + point.z};
    }
    // A network without members keeps its sum at zero.
    if (network.members.size() != 0)
    {
        const double count = double(float(network.members.size()));
        network.position_sum = {network.position_sum.x / count, network.position_sum.y / count,
                                network.position_sum.z / count};
    }

    const float fill = network.volume.vol_total;
    float draw = 0.0f;
    float supply = 0.0f;
    for (const c_vehicle_fluid_slot* slot : network.members)
    {
        if (slot->demand > 0.0f)
            draw += slot->demand;
        else
            supply -= slot->demand;
    }
    // fill is taken as 0 to 1, so 1 - fill is the room left. Supply beyond it shrinks alike for
    // each supplier: fill 0.9 and supply 0.4 give a scale of 0.1 / 0.4 = 0.25. Draws are cut the
    // same way by what is there.
    const float supply_scale = supply > 0.0f && supply > 1.0f - fill ? (1.0f - fill) / supply : 1.0f;
    const float draw_scale = draw > 0.0f && draw > fill ? fill / draw : 1.0f;

    for (c_vehicle_fluid_slot* slot : network.members)
    {
        const float r = slot->demand;
        float g = 0.0f;
        if (r < 0.0f)
            g = r * supply_scale * fluid_flow_factor;
        else if (r > 0.0f)
            g = r * draw_scale * fluid_flow_factor;
        // A flow may fall to zero at once but grows, or passes zero, by at most the slew. From
        // 0.005, a wanted 0.02 gives 0.006, 0.002 is taken as it is, and -0.02 gives -0.001.
        const float previous = slot->flow_limit;
        if (previous > 0.0f)
            g = std::min(std::max(g, -fluid_slew), previous + fluid_slew);
        else
            g = std::min(std::max(g, previous - fluid_slew), fluid_slew);
        slot->flow = g;
        slot->flow_limit = g;
        // A request lasts one tick; a port that wants to keep flowing has to ask again.
        slot->demand = 0.0f;
    }
}

struct torque_visit
{
    torque_network* network;
    float ratio;
};

struct torque_step
{
    c_vehicle_torque_slot* slot;
    float reach;
    float ratio;
};

void queue_partners(std::vector<torque_step>& queue, const torque_network& network, float reach, float ratio)
{
    for (c_vehicle_torque_slot* member : network.members)
    {
        if (member->partner != nullptr)
            queue.push_back({member->partner, member->factor * reach * torque_link_loss, member->ratio * ratio});
    }
}

void propagate_torque(torque_network& root)
{
    // The shaft itself weighs 1 at its old speed, so the mean is defined without members too:
    // speed 2 with one member of mass 3 and demand 6 gives (2 + 18) / 4 = 5.
    root.inertia = 1.0f;
    float sum = root.speed;
    for (const c_vehicle_torque_slot* member : root.members)
    {
        root.inertia += member->mass;
        sum += member->mass * member->demand;
    }
    root.speed = sum / root.inertia;

    std::vector<torque_visit> visited{{&root, 1.0f}};
    std::vector<torque_step> queue;
    queue_partners(queue, root, 1.0f, 1.0f);
    for (size_t head = 0; head < queue.size(); ++head)
    {
        // Copied, because queue_partners can grow the vector and move its elements.
        const torque_step step = queue[head];
        torque_network* network = step.slot->island;
        // A gear of ratio 0 would feed an endless inertia; it carries nothing.
        if (network == nullptr || !(step.reach > torque_reach_cutoff) || step.ratio == 0.0f)
            continue;
        const auto seen = std::find_if(visited.begin(), visited.end(),
                                       [network](const torque_visit& v) { return v.network == network; });
        if (seen != visited.end())
        {
            // Compares with the ratio of the first path that reached this shaft: 2 against 2.1
            // gives 0.95 and passes, 2 against 1 gives 2 and jams. Opposite signs give a negative
            // value and jam too.
            const float agreement = seen->ratio / step.ratio;
            if (agreement < torque_jam_low || agreement > torque_jam_high)
            {
                // Wipes the torque gathered so far on the reached shafts, the root included, and
                // loads them with the root's inertia, which pulls their speeds towards zero when
                // the balance is finished.
                for (torque_visit& jammed : visited)
                {
                    jammed.network->torque_in = 0.0f;
                    jammed.network->inertia_in += root.inertia;
                }
                return;
            }
            continue;
        }
        visited.push_back({network, step.ratio});
        const float sign = step.ratio >= 0.0f ? 1.0f : -1.0f;
        // The ratio is the driven speed over the root's. Root speed 5, inertia 4, ratio 2 and
        // reach 0.95 add torque 19 and inertia 1.9, and 19 / 1.9 = 10 is the speed the shaft is
        // pulled towards.
        network->torque_in += sign * root.speed * root.inertia * step.reach;
        network->inertia_in += root.inertia * step.reach / std::fabs(step.ratio);
        queue_partners(queue, *network, step.reach, step.ratio);
    }
}

// Stores of no capacity stay out of the pool.
bool pools(const c_vehicle_electric_slot& slot)
{
    return slot.is_storage && slot.capacity > 0.0f;
}

// Lets the networks reachable through partner ports share the root's pool. A store of capacity 40
// at charge 0.8 lends 10 units: the pool gains 8, and the store drops by 0.8 × 10 / 40 to 0.6.
void pool_electric(electric_network& root)
{
    root.active_pool = &root.pool;
    root.pool = {};
    std::vector<electric_network*> queue{&root};
    std::vector<electric_network*> visited;
    for (size_t head = 0; head < queue.size(); ++head)
    {
        electric_network* network = queue[head];
        if (network == nullptr || std::find(visited.begin(), visited.end(), network) != visited.end())
            continue;
        network->active_pool = &root.pool;
        for (c_vehicle_electric_slot* member : network->members)
        {
            if (member->partner != nullptr)
                queue.push_back(member->partner->island);
            if (member->is_storage && !pools(*member))
                member->charge = 0.0f;
            if (!pools(*member))
                continue;
            const float units = std::min(member->capacity, electric_pool_units);
            root.pool.weighted_capacity += units;
            root.pool.weighted_charge += member->charge * units;
            member->charge -= member->charge * units / member->capacity;
        }
        visited.push_back(network);
    }
}

float pool_level(const electric_network::charge_pool& pool)
{
    return pool.weighted_capacity > 0.0f ? pool.weighted_charge / pool.weighted_capacity : 0.0f;
}

} // namespace

void c_scene_vehicle_group::balance_networks()
{
    for (fluid_network* network : fluid_networks)
        balance_fluid(*network);
    for (torque_network* network : torque_networks)
        propagate_torque(*network);
    for (electric_network* network : electric_networks)
    {
        // A network reached from an earlier root already has its pool; pooling it again would take
        // charge from its stores twice.
        if (network->active_pool == nullptr)
            pool_electric(*network);
    }
}

void c_scene_vehicle_group::finish_network_balance()
{
    for (torque_network* network : torque_networks)
    {
        // Waits until the shafts have been propagated, because propagation reads the speeds
        // overwritten here.
        const float total = network->inertia_in + network->inertia;
        network->speed = (network->inertia * network->speed + network->torque_in) / total;
        network->total_inertia = total;
        network->torque_in = 0.0f;
        network->inertia_in = 0.0f;
        for (c_vehicle_torque_slot* member : network->members)
        {
            member->flow = network->speed;
            member->island_mass = total;
        }
    }
    for (electric_network* network : electric_networks)
    {
        if (network->active_pool == nullptr)
            continue;
        const float level = pool_level(*network->active_pool);
        for (c_vehicle_electric_slot* member : network->members)
            member->island_charge = level;
    }
}

void c_scene_vehicle_group::return_electric_charge()
{
    for (electric_network* network : electric_networks)
    {
        if (network->active_pool == nullptr)
            continue;
        const float level = pool_level(*network->active_pool);
        for (c_vehicle_electric_slot* member : network->members)
        {
            if (!member->is_storage)
                continue;
            if (!pools(*member))
            {
                member->charge = 0.0f;
                continue;
            }
            // Uses the same units as the lending: at a level of 0.5 a store of capacity 40 left at
            // 0.6 gets 0.5 × 10 / 40 = 0.125 and ends at 0.725.
            const float units = std::min(member->capacity, electric_pool_units);
            // A level made non-finite by a component is not handed on to the stores.
            member->charge = math_clamp_or_low(member->charge + level * units / member->capacity, 0.0f, 1.0f);
        }
        // Null again so that the next balance pools this network anew.
        network->active_pool = nullptr;
    }
}
