/*
 * Checks how a door on one body seals against a ring on another, and how water sprays through an
 * open door. The seal tests shift the second body by writing its transform, call update_door_seals
 * and then read the door's state, the events in each peer's list and the sounds queued in the
 * pool. The polygon tests cover area, random points and plane clipping by themselves, and the last
 * test reaches a spray polygon through update_opening_sprays, with the same two-body fixture
 * supplying the hull and the door.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/assemblies/spray_polygon.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "support/positional_pool_fixture.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Two one-cube bodies of a vehicle in a physics world (never stepped): a door of the first
// faces the ring of the second.
struct two_bodies
{
    two_bodies()
    {
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
        for (hull_fixture* f : {&a, &b})
        {
            f->add_box({0, 0, 0}, {0, 0, 0});
            f->body.compute_center_of_mass(f->body.center_of_mass, f->body.mass);
            collision_voxel_set set;
            f->body.collect_collision_voxels(set);
            set.merge_regions();
            mm_mat4_f64 start;
            math_mat4_f64_translation(start) = {50.0, 5.0, 50.0};
            f->body.create_physics(scene, set, start);
        }
        // Applied again so that the creation of both bodies takes effect before a test touches
        // their physics objects.
        scene.apply_queued_events();
        auto* ring = new vehicle_turret_ring();
        ring->body = &b.body;
        ring->step_1 = {1, 0, 0};
        ring->step_2 = {0, 1, 0};
        ring->extent_1 = ring->extent_2 = 1;
        b.body.turrets.push_back_owned(ring);
        auto* record = new vehicle_door_seal();
        // Ring and door span the same one-by-one square along x and y, so their corners coincide
        // at offset zero and the offset alone decides whether they line up.
        record->facing = ring;
        record->edge_1 = {1, 0, 0};
        record->edge_2 = {0, 1, 0};
        record->length_1 = record->length_2 = 1;
        record->vehicle_id = 3;
        // The first body owns the record from here on; door is a borrowed pointer into it.
        a.body.door_seals.push_back_owned(record);
        door = record;
        // One peer that has joined, one still loading and a local one: the tests expect door
        // events in the first list alone.
        sink.peers.push_back({&joined, 0});
        sink.peers.push_back({&loading, 1});
        sink.peers.push_back({&local, 0, true});
    }
    ~two_bodies()
    {
        // The constraint ties the two bodies together, so it goes first, while both are still in
        // the world. The scene is the first member declared and so the last destroyed, after the
        // bodies that refer to it.
        if (door->constraint != nullptr)
            scene.destroy_constraint_fixed(door->constraint);
        door->constraint = nullptr;
        for (hull_fixture* f : {&a, &b})
            f->body.remove_from_world(resources, scene, nullptr);
        scene.apply_queued_events();
    }
    // The second body's place along x from the first's.
    void set_offset(double x) { math_mat4_f64_translation(b.body.physics_object->transform).x = 50.0 + x; }

    mm_physics_scene scene;
    c_resource_manager_deferred resources;
    hull_fixture a, b;
    vehicle_door_seal* door = nullptr;
    c_network_message_sink sink;
    c_server_to_client_event_list joined, loading, local;
};

// The cast is unchecked: the caller must know that event i exists and has this type, which is why
// the tests assert the list's size first.
const c_server_to_client_event_update_door_seal_state& seal_event(const c_server_to_client_event_list& list,
                                                                  uint32_t i)
{
    return *static_cast<const c_server_to_client_event_update_door_seal_state*>(list.events.get(i));
}

TEST(body_door_seals, corners_line_up_within_0_07_m)
{
    for (const auto& [offset, open] : {std::pair{0.07, 0}, std::pair{0.071, 1}, std::pair{0.0, 0}})
    {
        SCOPED_TRACE(offset);
        two_bodies t;
        // The door starts in the state opposite to the expected one, so each row forces a change
        // and with it one event. The limit itself counts as lined up: 0.07 closes the door, 0.071
        // opens it.
        t.door->is_open = 1 - open;
        t.set_offset(offset);
        t.a.body.update_door_seals(t.scene, &t.sink, nullptr);
        EXPECT_EQ(t.door->is_open, open);
        ASSERT_EQ(t.joined.events.size(), 1u);
        EXPECT_EQ(seal_event(t.joined, 0).flag, open != 0);
        EXPECT_TRUE(t.loading.events.empty());
        EXPECT_TRUE(t.local.events.empty());
    }
}

class body_door_seal_sounds : public positional_pool_fixture, public testing::Test
{
};

// A requested seal waits for the corners to line up, then makes the constraint, tells the
// joined peers and plays the seal sound; clearing the request unseals at once.
TEST_F(body_door_seal_sounds, a_requested_seal_waits_for_alignment_and_a_cleared_one_unseals_at_once)
{
    two_bodies t;
    t.a.body.door_seal_sound = tone("seal.wav", 6000);
    t.a.body.door_unseal_sound = tone("unseal.wav", 6000);
    t.a.body.unique_id = 12;
    t.door->seal_requested = 1;
    t.set_offset(0.071);
    t.a.body.update_door_seals(t.scene, &t.sink, &pool);
    EXPECT_EQ(t.door->sealed, 0);
    EXPECT_EQ(t.door->constraint, nullptr);
    EXPECT_EQ(pool.pending.size(), 0u);

    // Once aligned, the waiting request goes through in a single update, which sends two events:
    // one for the corners lining up and one for the seal.
    t.set_offset(0.07);
    t.a.body.update_door_seals(t.scene, &t.sink, &pool);
    EXPECT_EQ(t.door->sealed, 1);
    EXPECT_NE(t.door->constraint, nullptr);
    EXPECT_EQ(pool.pending.size(), 1u);
    // Open, then lined up, then sealed.
    ASSERT_EQ(t.joined.events.size(), 3u);
    const auto& sealed = seal_event(t.joined, 2);
    EXPECT_TRUE(sealed.is_sealed);
    EXPECT_FALSE(sealed.flag);
    EXPECT_EQ(sealed.vehicle_id, 3u);
    EXPECT_EQ(sealed.body_id, 12u);
    EXPECT_EQ(sealed.opening_index, 0u);
    EXPECT_TRUE(t.loading.events.empty());

    // Sealed, it stays so wherever the bodies drift.
    t.set_offset(0.5);
    t.a.body.update_door_seals(t.scene, &t.sink, &pool);
    EXPECT_EQ(t.door->sealed, 1);
    EXPECT_EQ(t.joined.events.size(), 3u);

    // The bodies are still 0.5 apart, but unsealing needs no alignment: one update drops the
    // constraint, queues the second sound and sends a single event.
    t.door->seal_requested = 0;
    t.a.body.update_door_seals(t.scene, &t.sink, &pool);
    EXPECT_EQ(t.door->sealed, 0);
    EXPECT_EQ(t.door->constraint, nullptr);
    EXPECT_EQ(pool.pending.size(), 2u);
    ASSERT_EQ(t.joined.events.size(), 4u);
    EXPECT_FALSE(seal_event(t.joined, 3).is_sealed);
}

spray_polygon square(double y0, double y1)
{
    spray_polygon p;
    p.push_back({0.0, y0, 0.0});
    p.push_back({1.0, y0, 0.0});
    p.push_back({1.0, y1, 0.0});
    p.push_back({0.0, y1, 0.0});
    return p;
}

TEST(spray_polygons, areas_points_and_clipping)
{
    EXPECT_FLOAT_EQ(polygon_area(square(0.0, 1.0)), 1.0f);
    spray_polygon two;
    two.push_back({0.0, 0.0, 0.0});
    two.push_back({1.0, 0.0, 0.0});
    EXPECT_EQ(polygon_area(two), 0.0f);
    // A single point has no area to draw from, so the random point must be that point itself; an
    // empty polygon has none to give and returns false.
    spray_polygon one;
    one.push_back({1.0, 2.0, 3.0});
    mm_vec3_f64 p;
    ASSERT_TRUE(polygon_random_point(one, p));
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_EQ(p.z, 3.0);
    EXPECT_FALSE(polygon_random_point(spray_polygon{}, p));
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_TRUE(polygon_random_point(square(0.0, 1.0), p));
        EXPECT_TRUE(p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0 && p.z == 0.0);
    }
    const struct
    {
        double high, low;
        float area;
    } slabs[] = {{0.75, 0.25, 0.5f}, {3.0, 2.0, 0.0f}, {0.5, -4.0, 0.5f}};
    for (const auto& s : slabs)
    {
        spray_polygon clipped = square(0.0, 1.0);
        // A plane keeps the points whose dot product with its normal is at most the distance, so
        // the lower bound is passed with both signs flipped. For 0.75 and 0.25 that leaves y from
        // 0.25 to 0.75, area 0.5; the slab from 2 to 3 misses the square and leaves nothing.
        polygon_clip_by_plane(clipped, {{0.0, 1.0, 0.0}, s.high});
        polygon_clip_by_plane(clipped, {{0.0, -1.0, 0.0}, -s.low});
        EXPECT_NEAR(polygon_area(clipped), s.area, 1e-6f) << s.high;
    }
}

// An open door between a compartment and the sea sprays through the slab between the two
// levels only when they differ by more than 0.1 and the slab cuts the aperture.
TEST(spray_polygons, an_opening_sprays_between_levels_that_differ)
{
    // The compartment is 1 high, so fill is also the height of its level. At 0.5 the slab is 0.5
    // high and the aperture 1 wide, which gives area 0.5. At 0.1 the difference does not pass the
    // limit, and an aperture from 2 to 3 lies above the slab.
    const struct
    {
        float fill;
        float aperture_low, aperture_high;
        bool sprays;
        float area;
    } rows[] = {{0.1f, -1.0f, 1.0f, false, 0.0f}, {0.5f, -1.0f, 1.0f, true, 0.5f}, {0.5f, 2.0f, 3.0f, false, 0.0f}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.fill);
        two_bodies t;
        c_scene_vehicle_body& body = t.a.body;
        // The first body sits with its centre of mass at the sea's level.
        math_mat4_f64_translation(body.physics_object->transform) = {50.0, 0.0, 50.0};
        auto* hold = new c_vehicle_compartment();
        hold->bottom = 0.0f;
        hold->top = 1.0f;
        hold->fill = r.fill;
        hold->contents.vol[6] = 1.0f;
        // The volume above is written directly, so the total has to be refreshed to match it.
        hold->contents.update_total();
        body.hull.compartments.push_back_owned(hold);
        auto* opening = new c_vehicle_compartment_opening();
        opening->first = hold;
        opening->door = t.door;
        t.door->is_open = 1;
        t.door->normal = {1, 0, 0};
        const mm_vec3& c = body.center_of_mass;
        // The corners follow the outline in order, in a plane of constant x to match the door's
        // normal. Their heights are relative to the centre of mass and so to the sea's level.
        opening->corners[0] = {c.x, c.y + r.aperture_low, c.z};
        opening->corners[1] = {c.x, c.y + r.aperture_low, c.z + 1.0f};
        opening->corners[2] = {c.x, c.y + r.aperture_high, c.z + 1.0f};
        opening->corners[3] = {c.x, c.y + r.aperture_high, c.z};
        body.hull.openings.push_back_owned(opening);
        flat_world world;
        body.update_opening_sprays(world.services);
        EXPECT_NEAR(polygon_area(opening->spray_polygon), r.area, 1e-5f);
        EXPECT_EQ(world.particles.emitters.size(), r.sprays ? 1u : 0u);
        if (r.sprays)
        {
            EXPECT_EQ(world.particles.emitters[0].get()->effect_index, 15u);
            EXPECT_GT(static_cast<flat_world_emitter*>(world.particles.emitters[0].get())->emit_count, 0u);
        }
    }
}

} // namespace
