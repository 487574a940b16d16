/*
 * Keeps fallout points and oil deposits, each both in an octree for lookup by place and in a plain
 * list for walking through. Additions first look for a record close by and feed it, and only make
 * a new one when there is none. Both kinds of insert go through one helper, which is where bad
 * positions and sizes are turned away. Index and list hold the same item pointers, so whatever
 * removes a record must take it out of both. The field strength query stands apart and scans its
 * sources directly.
 */
#include "game/world/environment/sources/c_world_source_registry.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

namespace
{
// A box of zero size, so that a box query answers which items hold this one point.
mm_aabb_f64 registry_point_box(const mm_vec3_f64& position)
{
    return {position, position};
}

// Among the items whose box holds the position, the one whose point lies nearest and within
// `reach` (the first found on a tie); null for none.
template <typename P>
mm_aabb_octree_item* registry_nearest_within(const mm_aabb_octree<P>& index, const mm_vec3_f64& position,
                                             double reach)
{
    mm_queue<mm_aabb_octree_item*> found;
    // Only items whose own box holds the position are candidates: a deposit with a radius of 5 is
    // not found from 8 away along an axis, however large `reach` is.
    index.query_box(found, registry_point_box(position));
    mm_aabb_octree_item* nearest = nullptr;
    double best = reach * reach;
    for (mm_aabb_octree_item* item : found)
    {
        const double d2 = math_vec3_f64_distance_squared(position, mm_aabb_octree<P>::payload_of(item)->pos);
        // The comparison is strict, so a point at exactly `reach` does not count. Squared
        // distances spare a root for each item.
        if (d2 < best)
        {
            best = d2;
            nearest = item;
        }
    }
    return nearest;
}

// Centre (10, 0, -5) with half size 2 gives the corners (8, -2, -7) and (12, 2, -3).
mm_aabb_f64 registry_cube(const mm_vec3_f64& centre, double half_size)
{
    return {{centre.x - half_size, centre.y - half_size, centre.z - half_size},
            {centre.x + half_size, centre.y + half_size, centre.z + half_size}};
}

bool registry_finite(const mm_vec3_f64& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Indexes a copy of the record in a cube of the half size round its position and lists the
// item; false, keeping nothing, when the cube is not made of real numbers.
template <typename P>
bool registry_index_insert(mm_aabb_octree<P>& index, mm_queue<mm_aabb_octree_item*>& list, const P& record,
                           double half_size)
{
    // A negative half size would put the lower corner above the upper one. Zero is accepted and
    // gives a box that is a single point.
    if (!registry_finite(record.pos) || !std::isfinite(half_size) || half_size < 0.0)
        return false;
    const mm_aabb_f64 box = registry_cube(record.pos, half_size);
    // The index gets its own heap copy of the record, so later changes must go through the item's
    // payload, not through the caller's `record`.
    mm_aabb_octree_item* item = index.insert(box.min, box.max, new P(record));
    if (item == nullptr)
        return false;
    // Listed only after the index took it, so the list has no entry without an indexed record.
    list.push_back(item);
    return true;
}
} // namespace

// The box size is passed apart from the point's own `radius`: a point may carry another radius
// than the cube it is indexed under.
bool c_world_source_registry::insert_fallout(const fallout_point& point, double half_size)
{
    return registry_index_insert(fallout_index, fallout, point, half_size);
}

// The box is the cube round the deposit's sphere, so a query at a point inside the radius cannot
// miss the deposit.
bool c_world_source_registry::insert_oil_deposit(const oil_spill_source& deposit)
{
    return registry_index_insert(oil_index, oil_deposits, deposit, double(deposit.radius));
}

void c_world_source_registry::add_to_accumulation_point(const mm_vec3_f64& position, float amount)
{
    if (mm_aabb_octree_item* near = registry_nearest_within(fallout_index, position, accumulation_reach))
    {
        // Only the radiation grows; the point keeps its place and radius, so repeated releases
        // nearby do not shift it.
        mm_aabb_octree<fallout_point>::payload_of(near)->rad += amount;
        return;
    }
    fallout_point made;
    made.pos = position;
    made.radius = fallout_point::default_radius;
    made.rad = amount;
    insert_fallout(made, fallout_point::default_radius);
}

void c_world_source_registry::add_oil_deposit(const mm_vec3_f64& position, float amount, float radius)
{
    if (mm_aabb_octree_item* near = registry_nearest_within(oil_index, position, accumulation_reach))
    {
        oil_spill_source* found = mm_aabb_octree<oil_spill_source>::payload_of(near);
        // Amount and capacity rise together: a deposit with 3 left of 10 that is given 5 holds 8
        // of 15. The `radius` argument has no effect on a deposit that already exists.
        found->amount += amount;
        found->capacity += amount;
        return;
    }
    oil_spill_source made;
    made.pos = position;
    made.radius = radius;
    made.amount = amount;
    made.capacity = amount;
    insert_oil_deposit(made);
}

// Also prunes: empty deposits that reach the position are deleted on the way. The result points
// into the index's payload, so it may be changed in place but must not be kept past the deposit's
// removal.
oil_spill_source* c_world_source_registry::find_richest_oil_deposit(const mm_vec3_f64& position)
{
    mm_queue<mm_aabb_octree_item*> found;
    oil_index.query_box(found, registry_point_box(position));
    oil_spill_source* richest = nullptr;
    for (mm_aabb_octree_item* item : found)
    {
        oil_spill_source* deposit = mm_aabb_octree<oil_spill_source>::payload_of(item);
        const double reach = deposit->radius;
        // The index tests cubes, and a cube's corner lies about 1.73 times the radius from its
        // centre, so the true distance is checked here. A deposit of radius 0 never passes.
        if (math_vec3_f64_distance_squared(position, deposit->pos) >= reach * reach)
            continue;
        if (deposit->amount <= 0.0f)
        {
            // The item leaves both holders. The loop runs over the separate `found` list, so the
            // removal does not disturb it.
            oil_deposits.remove_value(item);
            oil_index.remove(item);
            continue;
        }
        if (richest == nullptr || deposit->amount > richest->amount)
            richest = deposit;
    }
    return richest;
}

void c_world_source_registry::push_oil_deposit_table(lua_State* state) const
{
    // The new table is left on top of the stack for the caller, an empty one if there are no
    // deposits.
    lua_createtable(state, int(oil_deposits.size()), 0);
    for (uint32_t i = 0; i < oil_deposits.size(); ++i)
    {
        const oil_spill_source* deposit = mm_aabb_octree<oil_spill_source>::payload_of(oil_deposits.get(i));
        lua_createtable(state, 0, 5);
        lua_pushnumber(state, lua_Number(deposit->pos.x));
        lua_setfield(state, -2, "x");
        lua_pushnumber(state, lua_Number(deposit->pos.y));
        lua_setfield(state, -2, "y");
        lua_pushnumber(state, lua_Number(deposit->pos.z));
        lua_setfield(state, -2, "z");
        lua_pushnumber(state, lua_Number(deposit->radius));
        lua_setfield(state, -2, "r");
        // Scripts see ten times the stored amount: 2.5 is pushed as 25.
        lua_pushnumber(state, lua_Number(deposit->amount * 10.0f));
        lua_setfield(state, -2, "oil");
        // Lua arrays start at 1, so deposit 0 goes to slot 1. This also pops the inner table,
        // leaving the outer one on top for the next round.
        lua_rawseti(state, -2, lua_Integer(i) + 1);
    }
}

void c_world_source_registry::clear_fallout()
{
    // The list holds pointers to the index's items, so the two are emptied together.
    fallout.clear();
    fallout_index.clear_node(fallout_index.root());
}

void c_world_source_registry::clear_oil_deposits()
{
    oil_deposits.clear();
    oil_index.clear_node(oil_index.root());
}

// Tests boxes only. In a cube of half size 200 a corner is about 346 from the point, so a caller
// that needs a true radius must measure the distance itself.
void c_world_source_registry::query_fallout(mm_queue<mm_aabb_octree_item*>& out, const mm_vec3_f64& position) const
{
    fallout_index.query_box(out, registry_point_box(position));
}

// The strongest single source counts, not the sum. Strength is value times radius over distance:
// value 0.5 and radius 10 give 0.25 at distance 20. The result is held to 0 to 1, however close
// the position is.
float c_world_source_registry::get_field_intensity(const mm_vec3_f64& position) const
{
    float strongest = 0.0f;
    for (const vehicle_world_field_source& source : field_sources)
    {
        const double distance = math_vec3_f64_distance(position, source.position);
        // At the source itself the quotient is infinite: the field is full there.
        const float intensity =
            distance > 0.0 ? float(double(source.value) / (distance / double(source.radius))) : 1.0f;
        strongest = std::max(strongest, intensity);
    }
    return strongest <= 0.0f ? 0.0f : std::min(strongest, 1.0f);
}
