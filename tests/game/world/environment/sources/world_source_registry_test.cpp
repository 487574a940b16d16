/*
 * Drives the source registry directly, without its per-tick update, to pin how entries are made,
 * merged, looked up and released. Oil and fallout are stored as octree items, so the tests read
 * them by list position through payload_of. Adding near an existing entry can enlarge it instead
 * of making another, which is why list sizes are checked before contents. Other sources come back
 * as shared handles to entries the registry also holds.
 */
#include "engine/foundation/lua/c_lua_script.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <limits>

namespace
{
uint32_t registry_oil_count(c_world_source_registry& sources)
{
    return sources.oil_deposits.size();
}

// The reference points at the registry's own entry, not a copy, and i must be below the list size.
const oil_spill_source& registry_oil(c_world_source_registry& sources, uint32_t i)
{
    return *mm_aabb_octree<oil_spill_source>::payload_of(sources.oil_deposits.get(i));
}

const fallout_point& registry_fallout(c_world_source_registry& sources, uint32_t i)
{
    return *mm_aabb_octree<fallout_point>::payload_of(sources.fallout.get(i));
}
} // namespace

TEST(world_source_registry, oil_drops_within_100_m_gather_into_one_deposit)
{
    struct oil_case
    {
        double apart;
        uint32_t deposits;
    };
    // Both deposits have a reach of 200, so they overlap in either case and the distance alone
    // decides. At 50 the second adds its 20 to the first's 30, giving one of 50; at 150 both stay
    // and the first keeps 30.
    for (const oil_case& c : {oil_case{50.0, 1}, oil_case{150.0, 2}})
    {
        c_world_source_registry sources;
        sources.add_oil_deposit({1000, -50, 2000}, 30, 200);
        sources.add_oil_deposit({1000 + c.apart, -50, 2000}, 20, 200);
        ASSERT_EQ(registry_oil_count(sources), c.deposits) << c.apart;
        const oil_spill_source& first = registry_oil(sources, 0);
        EXPECT_EQ(first.amount, c.deposits == 1 ? 50.0f : 30.0f);
        EXPECT_EQ(first.capacity, first.amount);
    }
}

TEST(world_source_registry, fallout_within_100_m_grows_the_point_further_makes_a_new_one)
{
    c_world_source_registry sources;
    sources.add_to_accumulation_point({0, 0, 0}, 1.0f);
    sources.add_to_accumulation_point({90, 0, 0}, 2.0f);
    ASSERT_EQ(sources.fallout.size(), 1u);
    EXPECT_EQ(registry_fallout(sources, 0).rad, 3.0f);
    EXPECT_EQ(registry_fallout(sources, 0).radius, 200.0f);
    // This is 110 from the first addition, so it starts a point of its own, although the first
    // point's radius of 200 covers the spot.
    sources.add_to_accumulation_point({0, 0, 110}, 4.0f);
    ASSERT_EQ(sources.fallout.size(), 2u);
    EXPECT_EQ(registry_fallout(sources, 1).rad, 4.0f);

    // A position that is not a number cannot be indexed: nothing is made.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    sources.add_to_accumulation_point({nan, 0, 0}, 1.0f);
    sources.add_oil_deposit({0, nan, 0}, 1.0f, 10.0f);
    // The position is valid here; the negative reach is what gets the deposit refused.
    sources.add_oil_deposit({0, 0, 0}, 1.0f, -10.0f);
    EXPECT_EQ(sources.fallout.size(), 2u);
    EXPECT_TRUE(sources.oil_deposits.empty());

    // The host's clear-radiation event leaves nothing to find.
    sources.clear_fallout();
    EXPECT_TRUE(sources.fallout.empty());
    mm_queue<mm_aabb_octree_item*> found;
    sources.query_fallout(found, {0, 0, 0});
    EXPECT_TRUE(found.empty());
}

TEST(world_source_registry, the_richest_deposit_in_reach_is_found_and_empty_ones_met_are_dropped)
{
    c_world_source_registry sources;
    // The deposits lie more than 100 apart so that none merge. From z = 10 the distances are 10,
    // 110, 290 and 120 against reaches of 50, 150, 50 and 150: only the third is out of reach.
    sources.add_oil_deposit({0, 0, 0}, 10, 50);
    sources.add_oil_deposit({0, 0, 120}, 40, 150);
    sources.add_oil_deposit({0, 0, 300}, 90, 50);
    sources.add_oil_deposit({0, 0, -110}, 5, 150);
    // The last is emptied by a rig; the one at 300 m holds more but lies out of reach.
    const_cast<oil_spill_source&>(registry_oil(sources, 3)).amount = 0.0f;

    oil_spill_source* found = sources.find_richest_oil_deposit({0, 0, 10});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->amount, 40.0f);
    EXPECT_EQ(static_cast<vehicle_world_oil_deposit*>(found), sources.find_oil_deposit({0, 0, 10}));
    // Searching removed the emptied deposit it met, so a list index kept from before a search may
    // no longer hold. The others keep their order: the one of 90 is still at index 2.
    ASSERT_EQ(registry_oil_count(sources), 3u);
    EXPECT_EQ(registry_oil(sources, 2).amount, 90.0f);
    EXPECT_EQ(sources.find_richest_oil_deposit({0, 0, 1000}), nullptr);
}

TEST(world_source_registry, a_lua_state_receives_the_deposits_in_list_order)
{
    c_world_source_registry sources;
    sources.add_oil_deposit({1.5, -20, 3}, 12.5f, 40);
    sources.add_oil_deposit({500, -30, 0}, 2, 60);
    c_lua_script script;
    ASSERT_TRUE(script.open(0, {}, 1u << 20));
    lua_State* state = script.state;
    sources.push_oil_deposit_table(state);
    ASSERT_TRUE(lua_istable(state, -1));
    EXPECT_EQ(luaL_len(state, -1), 2);
    struct field_case
    {
        lua_Integer index;
        const char* key;
        double expected;
    };
    // The Lua list counts from 1, and oil is the amount times ten: 12.5 becomes 125 and 2 becomes
    // 20.
    const field_case fields[] = {{1, "x", 1.5}, {1, "y", -20}, {1, "z", 3},   {1, "r", 40},
                                 {1, "oil", 125}, {2, "x", 500}, {2, "oil", 20}};
    for (const field_case& f : fields)
    {
        lua_rawgeti(state, -1, f.index);
        lua_getfield(state, -1, f.key);
        EXPECT_EQ(lua_tonumber(state, -1), f.expected) << f.index << f.key;
        // The entry and its field were both pushed; popping two puts the list table back at -1 for
        // the next round.
        lua_pop(state, 2);
    }
    lua_pop(state, 1);
}

TEST(world_source_registry, transponders_are_shared_adopted_or_made)
{
    c_world_source_registry sources;
    // Saved for the whole vehicle: its block takes the entry over with its body and voxel.
    mm_shared_data<vehicle_world_transponder> saved =
        sources.add_transponder(7, vehicle_world_transponder::whole_vehicle, {});
    // No entry exists yet for body 2 at this voxel, so the whole-vehicle entry is adopted and
    // rewritten instead of a second one being made. The earlier handle sees the change, since both
    // share the entry.
    mm_shared_data<vehicle_world_transponder> block = sources.add_transponder(7, 2, {1, -3, 4});
    EXPECT_EQ(block.get(), saved.get());
    EXPECT_EQ(sources.transponders.size(), 1u);
    EXPECT_EQ(block.get()->body_index, 2u);
    EXPECT_EQ(block.get()->voxel_position.z, 4);
    EXPECT_TRUE(block.get()->active);
    EXPECT_EQ(sources.add_transponder(7, 2, {1, -3, 4}).get(), saved.get());
    // A different body index is enough for a new entry, because no whole-vehicle entry is left to
    // adopt.
    EXPECT_NE(sources.add_transponder(7, 3, {1, -3, 4}).get(), saved.get());
    EXPECT_EQ(sources.transponders.size(), 2u);

    mm_shared_data<vehicle_world_transponder> item = sources.add_item_transponder(40);
    EXPECT_EQ(sources.add_item_transponder(40).get(), item.get());
    EXPECT_NE(sources.add_item_transponder(41).get(), item.get());
    EXPECT_EQ(sources.transponders.size(), 4u);
    // Item transponders share the list with those of vehicles: vehicle_id is 0 and body_index
    // carries the item's id.
    EXPECT_EQ(item.get()->vehicle_id, 0u);
    EXPECT_EQ(item.get()->body_index, 40u);
}

TEST(world_source_registry, field_intensity_is_value_over_distance_in_radii_at_most_one)
{
    c_world_source_registry sources;
    EXPECT_EQ(sources.get_field_intensity({0, 0, 0}), 0.0f);
    sources.field_sources.push_back({{10, 0, 0}, 0.5f, 10.0f});
    struct field_case
    {
        double distance;
        float expected;
    };
    // With value 0.5 and radius 10, a distance of 20 is 2 radii, so 0.5 / 2 = 0.25; 100 is 10
    // radii, giving 0.05. At 2 the quotient would be 2.5 and is cut to 1, and distance 0 gives 1
    // as well.
    for (const field_case& c : {field_case{20, 0.25f}, field_case{2, 1.0f}, field_case{0, 1.0f},
                                field_case{100, 0.05f}})
        EXPECT_FLOAT_EQ(sources.get_field_intensity({10, c.distance, 0}), c.expected) << c.distance;
    // A source of no value adds nothing, even at its own position.
    c_world_source_registry still;
    still.field_sources.push_back({{0, 0, 0}, 0.0f, 10.0f});
    EXPECT_EQ(still.get_field_intensity({5, 0, 0}), 0.0f);
}

TEST(world_source_registry, drill_points_are_refused_under_the_lock_unless_forced)
{
    c_world_source_registry sources;
    sources.refuse_sound_sources = true;
    sources.add_sound_source({1, 2, 3}, 4.0f);
    EXPECT_TRUE(sources.sound_sources.empty());
    // This call gets past the same lock that refused add_sound_source. It takes the radius first,
    // and the list keeps it squared: 4 becomes 16.
    sources.add_noise_point(4.0f, {1, 2, 3});
    sources.refuse_sound_sources = false;
    sources.add_sound_source({5, 6, 7}, 3.0f);
    ASSERT_EQ(sources.sound_sources.size(), 2u);
    EXPECT_EQ(sources.sound_sources.get(0).radius_squared, 16.0f);
    EXPECT_EQ(sources.sound_sources.get(1).position.z, 7.0);
    EXPECT_EQ(sources.sound_sources.get(1).age, 0u);
}

TEST(world_source_registry, fire_appliers_light_put_out_and_explode)
{
    c_particle_system particles;
    c_world_source_registry sources;
    mm_shared_data<world_fire_source> handle = sources.add_fire(particles, 2.5f);
    world_fire_source& fire = *handle.get();
    EXPECT_EQ(fire.radius, 2.5f);
    // The effect handles refer to lists inside particles, which is declared first and so is
    // destroyed after the registry and the fire handle.
    EXPECT_EQ(fire.fire_effect.owner, &particles.fire_lists);
    EXPECT_EQ(fire.flare_effect.owner, &particles.flare_lists);

    c_world_source_registry::set_fire_magnitude(fire, 0.1f);
    c_world_source_registry::set_fire_lit(fire, true);
    EXPECT_EQ(fire.magnitude, world_fire_source::lit_magnitude_floor);
    EXPECT_EQ(fire.burning_level, 1.0f);
    c_world_source_registry::set_fire_magnitude(fire, 0.75f);
    c_world_source_registry::set_fire_lit(fire, true);
    EXPECT_EQ(fire.magnitude, 0.75f);

    fire.marked = 1;
    c_world_source_registry::set_fire_lit(fire, false);
    EXPECT_EQ(fire.magnitude, 0.0f);
    EXPECT_EQ(fire.burning_level, 0.0f);
    EXPECT_EQ(fire.marked, 0);
    EXPECT_EQ(fire.lit, 0);

    // Only an explosive fire is set up to go off.
    c_world_source_registry::set_fire_explode(fire);
    EXPECT_EQ(fire.lit, 0);
    EXPECT_EQ(fire.magnitude, 0.0f);
    fire.explosive = 1;
    fire.explosion_threshold = 0.9f;
    // For an explosive fire this sets the stage: it is lit, with its magnitude raised to the
    // threshold of 0.9.
    c_world_source_registry::set_fire_explode(fire);
    EXPECT_EQ(fire.lit, 1);
    EXPECT_EQ(fire.burning_level, 1.0f);
    EXPECT_EQ(fire.magnitude, 0.9f);
}

TEST(world_source_registry, entries_live_while_a_handle_holds_them)
{
    c_world_source_registry sources;
    mm_shared_data<c_heat_volume> heat = sources.add_heat_volume();
    mm_shared_data<world_presence_volume> presence = sources.add_presence_volume();
    mm_shared_data<world_transmitter> transmitter = sources.add_transmitter();
    mm_shared_data<world_radar_entry> radar = sources.add_radar();
    mm_shared_data<world_marker_point> marker = sources.add_marker_point({1, 2, 3}, 9);
    mm_shared_data<vehicle_world_radiation_source> radiation = sources.add_radiation_source({4, 5, 6}, 2.0f, nullptr);
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = mm_vec3_f64{10, 0, 0};
    // The box keeps the inverse transform, so a box placed at 10 along x shows a translation of
    // -10.
    mm_shared_data<world_oriented_box> box = sources.add_oriented_box(at, {-1, -1, -1}, {1, 1, 1}, 3);

    EXPECT_EQ(heat.get()->temperature, 40.0f);
    EXPECT_EQ(presence.get()->radius, 1.0f);
    EXPECT_EQ(transmitter.get()->key, -1);
    EXPECT_EQ(radar.get()->range, 20.0f);
    EXPECT_EQ(marker.get()->value, 9);
    EXPECT_EQ(radiation.get()->strength, 2.0f);
    EXPECT_EQ(math_mat4_f64_translation(box.get()->inverse_transform).x, -10.0);
    for (uint32_t n : {sources.heat_volumes.size(), sources.presence_volumes.size(), sources.transmitters.size(),
                       sources.radars.size(), sources.marker_points.size(), sources.radiation_sources.size(),
                       sources.oriented_boxes.size()})
        EXPECT_EQ(n, 1u);
    // One reference is the registry's list, the other the local handle; at a count of 1 only the
    // registry would be left holding it.
    EXPECT_EQ(heat.get_block()->count.load(), 2u);

    std::shared_ptr<vehicle_drill_rod_string> rod = sources.add_drill_rod();
    EXPECT_EQ(sources.get_string_count(), 1u);
    EXPECT_EQ(sources.get_string(0), rod);
    EXPECT_EQ(sources.get_string(1), nullptr);
    EXPECT_EQ(rod->string_id, drill_rod_state::no_pseudo_id);
    EXPECT_EQ(rod->rod_count, 1u);
}
