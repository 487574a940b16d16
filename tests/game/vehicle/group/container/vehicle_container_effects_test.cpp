/*
 * Fills a vehicle container with entries in four different states and checks which bodies its
 * walks over hulls, sprays and foam trails reach. Every body gets a spray and a trail from the
 * flat test world. The sprays count their updates, while hulls and trails are compared by address,
 * so a skipped body, a double visit or a wrong order shows up.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "tests/support/flat_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using entry_type = c_vehicle_local_container_entry;

// Entries in every state, their bodies given the water records the world would attach.
struct container_with_effects
{
    c_vehicle_local_container container;
    flat_world world;

    // An entry of the id in the state with `bodies` bodies.
    entry_type* add(uint32_t id, int32_t state, uint32_t bodies)
    {
        entry_type* entry = container.create_entry(id, mm_mat4_f64{}, mm_string(""), {}, false, 0, false, false,
                                                   mm_string(""), false, false);
        // The state is set by hand with no load running, so even a loading entry can be given
        // bodies and then be seen to be skipped.
        entry->state = state;
        for (uint32_t i = 0; i < bodies; ++i)
        {
            c_scene_vehicle_body* body = entry->group->add_body(i + 1);
            body->jets = world.particles.create_spray_effect();
            body->foam_trail_record = world.particles.create_foam_trail();
            // The body keeps the record as well as this plain pointer taken from it. The walk
            // hands out the pointer, so the two have to be set together.
            body->foam_trail = body->foam_trail_record.get();
        }
        return entry;
    }

    // The body argument is the index in the group, starting at 0, and not the id passed to
    // add_body, which starts at 1. The cast relies on add having taken the spray from the flat
    // world.
    static flat_world_spray* spray(const entry_type* entry, uint32_t body)
    {
        return static_cast<flat_world_spray*>(entry->group->bodies.get(body)->jets.get());
    }
};

} // namespace

// Hydro states come from spawned vehicles with bodies only, in entry then body order. The
// effect walks (spray ticks and foam trails) take every vehicle but the ones the load worker
// is filling; a spray's hits reach the caller's list.
TEST(vehicle_container_effects, hydro_states_from_spawned_vehicles_and_effects_from_all_not_loading)
{
    container_with_effects c;
    entry_type* spawned = c.add(1, entry_type::state_spawned, 2);
    entry_type* loading = c.add(2, entry_type::state_loading, 1);
    entry_type* requested = c.add(3, entry_type::state_requested, 1);
    // Spawned but without bodies, so it must add nothing to the lists.
    c.add(4, entry_type::state_spawned, 0);
    entry_type* created = c.add(5, entry_type::state_created, 1);
    entry_type* last = c.add(6, entry_type::state_spawned, 1);

    mm_queue<c_vehicle_hull_model*> states;
    c.container.collect_body_hydro_states(states);
    // These are addresses of the hulls inside the bodies, so the collected list has to point at
    // them and not at copies.
    const std::vector<c_vehicle_hull_model*> expected{&spawned->group->bodies.get(0)->hull,
                                                      &spawned->group->bodies.get(1)->hull,
                                                      &last->group->bodies.get(0)->hull};
    ASSERT_EQ(states.size(), expected.size());
    for (uint32_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(states.get(i), expected[i]) << i;

    // The hit is placed on a vehicle that is only requested, which shows that hits are passed on
    // from vehicles that have not spawned yet.
    container_with_effects::spray(requested, 0)->report_hit = true;
    container_with_effects::spray(requested, 0)->hit = {3, 0, {1.0, 2.0, 3.0}};
    mm_physics_scene scene;
    water_spray_hit_list hits;
    c.container.update_body_effects(scene, hits);
    // Each row gives the exact number of updates for one spray, so ticking a spray twice fails
    // just as skipping it does.
    const struct
    {
        const entry_type* entry;
        uint32_t body;
        uint32_t updates;
    } rows[] = {{spawned, 0, 1}, {spawned, 1, 1}, {loading, 0, 0}, {requested, 0, 1}, {created, 0, 1}, {last, 0, 1}};
    for (const auto& row : rows)
        EXPECT_EQ(container_with_effects::spray(row.entry, row.body)->updates, row.updates)
            << row.entry->vehicle_id << "/" << row.body;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.get(0).vehicle_id, 3u);
    EXPECT_EQ(hits.get(0).point.z, 3.0);

    mm_queue<c_vehicle_world_foam*> trails;
    c.container.collect_foam_trails(trails);
    // Six bodies carry a trail and one of them belongs to the loading vehicle, which leaves five.
    // The two of the first vehicle take indices 0 and 1, so the requested one follows at 2.
    ASSERT_EQ(trails.size(), 5u);
    EXPECT_EQ(trails.get(0), spawned->group->bodies.get(0)->foam_trail);
    EXPECT_EQ(trails.get(2), requested->group->bodies.get(0)->foam_trail);
    EXPECT_EQ(trails.get(4), last->group->bodies.get(0)->foam_trail);
}
