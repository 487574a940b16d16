/*
 * Moves fluid through the holes that join a body's compartments to each other and to the outside.
 * Each update first prunes the breaches, then lets the member with the highest level in each one
 * feed the others. Transfers between compartments and out of the body go through move_share, which
 * also reports the oily part so that what leaves can be added to the world's oil. Totals and fill
 * are refreshed after every transfer, because the next member's amount is worked out from them.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_oil.h"

#include <algorithm>

namespace
{

// Level of the outside when there is no ocean or the breach lies above it. The source search
// starts from the same value, so a dry outside is never picked as source.
constexpr float outside_volume_level = -1000.0f;
constexpr float flow_per_hole = 0.0003f;
constexpr uint32_t fluid_diesel = 1;
constexpr uint32_t fluid_jet_fuel = 2;
constexpr uint32_t fluid_oil = 5;
constexpr uint32_t fluid_sea_water = 6;

// Needed after any direct write to contents.vol, since the flow code limits and divides by
// vol_total.
void refresh(c_vehicle_compartment& c)
{
    c.contents.update_total();
    c.refresh_fill();
}

// The share `fraction` of every fluid of the source; moved into `destination` when given.
// Returns the oil, diesel and jet fuel taken.
float move_share(c_vehicle_compartment& source, c_vehicle_compartment* destination, float fraction)
{
    // The clamp stops a slot from going negative: asking for 0.0006 of a held 0.0002 gives a
    // fraction of 3, which becomes 1 and empties the source.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    float oils = 0.0f;
    for (uint32_t k = 0; k < fluid_volume::fluid_type_count; ++k)
    {
        const float moved = source.contents.vol[k] * fraction;
        source.contents.vol[k] -= moved;
        if (destination != nullptr)
            destination->contents.vol[k] += moved;
        if (k == fluid_oil || k == fluid_diesel || k == fluid_jet_fuel)
            oils += moved;
    }
    refresh(source);
    if (destination != nullptr)
        refresh(*destination);
    return oils;
}

} // namespace

// Searching first keeps each key unique within the breach. The queue takes ownership of a new
// member, which starts without holes and is deleted by the next upkeep unless one is added before
// then.
vehicle_breach_member& vehicle_body_breach::find_or_add_member(int32_t key)
{
    for (vehicle_breach_member* member : members)
        if (member->key == key)
            return *member;
    auto* member = new vehicle_breach_member();
    member->key = key;
    members.push_back_owned(member);
    return *member;
}

// The upkeep loops run from the back so that a removal does not shift the indexes still to be
// visited. They run even without a physics object; only the flow needs its transform. Every breach
// that stays has at least two members, which the division by members.size() - 1 relies on.
void c_scene_vehicle_body::update_breaches(const vehicle_world& world, uint32_t oil_owner)
{
    // Upkeep: repaired holes close; a breach needs two sides to stay.
    for (uint32_t b = breaches.size(); b-- > 0;)
    {
        vehicle_body_breach& breach = *breaches.get(b);
        for (uint32_t m = breach.members.size(); m-- > 0;)
        {
            vehicle_breach_member& member = *breach.members.get(m);
            for (uint32_t h = member.holes.size(); h-- > 0;)
            {
                const c_scene_vehicle_component_base* block = find_component_at_voxel(member.holes.get(h).voxel);
                if (block == nullptr || block->damage == 0)
                    member.holes.erase(h);
            }
            if (member.holes.empty())
                breach.members.remove_at(m);
        }
        if (breach.members.size() <= 1)
            breaches.remove_at(b);
    }
    if (physics_object == nullptr)
        return;

    const mm_mat4_f64& transform = physics_object->transform;
    const uint32_t compartment_count = hull.get_compartment_count();
    // A negative key becomes a huge unsigned value, so any key that is not a compartment index
    // yields null, which the flow treats as the outside.
    auto compartment_of = [&](int32_t key) -> c_vehicle_compartment* {
        return uint32_t(key) < compartment_count ? hull.get_compartment(uint32_t(key)) : nullptr;
    };
    const mm_vec3_f64 body_position = math_mat4_f64_translation(transform);
    for (vehicle_body_breach* breach : breaches)
    {
        const mm_vec3_f64 at = math_mat4_f64_transform_point(
            transform, {breach->position.x, breach->position.y, breach->position.z});
        float sea_level = outside_volume_level;
        if (world.ocean != nullptr)
        {
            const double surface = world.ocean->get_surface_height(at);
            // The box of the breach's cells: wholly above the sea, the outside holds no water.
            double lowest = HUGE_VAL;
            for (uint32_t corner = 0; corner < 8; ++corner)
            {
                // The three bits of the corner number pick min or max per axis. Voxels are 0.25 m
                // apart, so voxel 8 with the centre of mass at 0.5 lies at 8 * 0.25 - 0.5 = 1.5.
                const mm_vec3_s32 v = {(corner & 1) ? breach->voxel_max.x : breach->voxel_min.x,
                                       (corner & 2) ? breach->voxel_max.y : breach->voxel_min.y,
                                       (corner & 4) ? breach->voxel_max.z : breach->voxel_min.z};
                const mm_vec3_f64 p = math_mat4_f64_transform_point(
                    transform, {double(v.x) * 0.25 - center_of_mass.x, double(v.y) * 0.25 - center_of_mass.y,
                                double(v.z) * 0.25 - center_of_mass.z});
                lowest = std::min(lowest, p.y);
            }
            if (lowest <= surface)
                sea_level = float(surface);
        }

        vehicle_breach_member* source = nullptr;
        float source_level = outside_volume_level;
        for (vehicle_breach_member* member : breach->members)
        {
            const c_vehicle_compartment* c = compartment_of(member->key);
            const float level = c != nullptr ? c->water_level() : sea_level;
            if (level > source_level)
            {
                source = member;
                source_level = level;
            }
        }
        if (source == nullptr)
            continue;
        c_vehicle_compartment* from = compartment_of(source->key);
        // Four holes give 0.0012, and with three members each of the two receivers is offered
        // 0.0006. A compartment gives no more than it holds; the sea has no such limit.
        float amount = float(source->holes.size()) * flow_per_hole;
        if (from != nullptr)
            amount = std::min(amount, from->contents.vol_total);
        const float share = amount / float(breach->members.size() - 1);
        if (!(share > 0.00001f))
            continue;
        for (vehicle_breach_member* member : breach->members)
        {
            if (member == source)
                continue;
            c_vehicle_compartment* to = compartment_of(member->key);
            if (to != nullptr)
            {
                // Limited to the free space left; what a full compartment refuses is not offered
                // to the others.
                const float o = std::min(share, to->capacity() - to->contents.vol_total);
                if (!(o > 0.0f))
                    continue;
                if (from != nullptr)
                {
                    // Tested for each receiver, as earlier ones in this loop may have emptied the
                    // source.
                    if (from->contents.vol_total > 0.0f)
                        move_share(*from, to, o / from->contents.vol_total);
                    continue;
                }
                to->contents.vol[fluid_sea_water] += o;
                if (world.oil != nullptr)
                {
                    const float w = std::min(o, world.oil->get_oil_at(body_position) * o / 20.0f);
                    if (w > 0.0f)
                    {
                        to->contents.vol[fluid_oil] += w;
                        world.oil->add_oil(body_position, oil_owner, -w);
                    }
                }
                refresh(*to);
            }
            else if (from != nullptr && from->contents.vol_total > 0.0f)
            {
                // The fluid leaves the body for good; just its oil, diesel and jet fuel reach the
                // world's oil.
                const float spilled = move_share(*from, nullptr, share / from->contents.vol_total);
                if (spilled > 0.0f && world.oil != nullptr)
                    world.oil->add_oil(body_position, oil_owner, spilled);
            }
        }
    }
}
