#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_jet_strip_list.h"

#include "support/geometry_vertices.h"
#include "support/vec_expect.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// A real Bullet world with one static box whose faces span x 9..11, y 4..6, z -1..1, and a
// jet list over it.
class jet_strip_list_scene : public testing::Test
{
protected:
    void SetUp() override
    {
        box = scene.create_box({10.0, 5.0, 0.0}, {1.0f, 1.0f, 1.0f}, 0.0f, 0, 0, false, false);
        scene.apply_queued_events();
    }
    void TearDown() override
    {
        scene.destroy_box(box);
        scene.apply_queued_events();
    }

    // A strip of one flying point: a strip's only point is let go at once.
    mm_shared_data<c_jet_strip> jet_flying_point(const mm_vec3_f64& at, const mm_vec3& velocity, uint8_t collide = 1)
    {
        mm_shared_data<c_jet_strip> strip = jets.add_strip(collide);
        jet_strip_add_point(*strip.get(), 1.0f, at, velocity, 0, {});
        jet_strip_add_point(*strip.get(), 1.0f, at, velocity, 0, {});
        EXPECT_EQ(strip.get()->points.size(), 1u);
        EXPECT_EQ(strip.get()->points.get(0).state, jet_point_flying);
        return strip;
    }

    void update(uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
            jets.update(scene, hits);
    }

    world_scene scene;
    mm_physics_scene_object_box* box = nullptr;
    c_jet_strip_list jets;
    water_spray_hit_list hits;
};

jet_point jet_point_at(const mm_vec3_f64& at, uint32_t state, uint32_t life)
{
    jet_point point;
    point.position = at;
    point.state = state;
    point.life = life;
    point.width = 1.0f;
    return point;
}

} // namespace

// Sprayed sideways away from the box, a point keeps half the given velocity, loses a tick of
// life each update and bends down 0.01 m per tick each tick only while above the sea.
TEST_F(jet_strip_list_scene, flying_points_fall_only_above_the_sea)
{
    const mm_shared_data<c_jet_strip> above = jet_flying_point({0.0, 50.0, 0.0}, {-2.0f, 0.0f, 0.0f});
    const mm_shared_data<c_jet_strip> below = jet_flying_point({0.0, -50.0, 0.0}, {-2.0f, 0.0f, 0.0f});
    for (uint32_t tick = 1; tick <= 5; ++tick)
    {
        update();
        const jet_point& a = above.get()->points.get(0);
        const jet_point& b = below.get()->points.get(0);
        EXPECT_NEAR(a.velocity.y, -0.01f * float(tick), 1e-6f) << tick;
        EXPECT_EQ(b.velocity.y, 0.0f) << tick;
        EXPECT_EQ(b.velocity.x, -1.0f);
        EXPECT_EQ(b.position.x, -double(tick));
        EXPECT_EQ(b.position.y, -50.0);
        EXPECT_EQ(a.life, 300u - tick);
    }
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(jets.count_points(), 2u);
}

// A point whose next four steps reach the box lands at the end of that segment; the box has
// no owner record, so no hit is reported. Without the collide byte it flies through.
TEST_F(jet_strip_list_scene, a_point_landing_on_an_unowned_box_reports_nothing)
{
    const mm_shared_data<c_jet_strip> hitting = jet_flying_point({7.0, 5.0, 0.0}, {2.0f, 0.0f, 0.0f});
    const mm_shared_data<c_jet_strip> ghost = jet_flying_point({7.0, 5.0, 0.5}, {2.0f, 0.0f, 0.0f}, 0);
    update();
    const jet_point& landed = hitting.get()->points.get(0);
    EXPECT_EQ(landed.state, jet_point_landed);
    expect_near(landed.position, {11.0, 5.0, 0.0});
    EXPECT_EQ(landed.life, 299u);
    EXPECT_EQ(ghost.get()->points.get(0).state, jet_point_flying);
    EXPECT_EQ(ghost.get()->points.get(0).position.x, 8.0);
    EXPECT_TRUE(hits.empty());
    update();
    EXPECT_EQ(landed.life, 291u) << "a landed point fades 8 ticks a tick";
}

// A landed point of life 5 reaches 0 in one update and stays until an update finds it at the
// front; the strip goes at the update after it is empty.
TEST_F(jet_strip_list_scene, a_spent_landed_point_is_removed_once_it_is_at_the_front)
{
    const mm_shared_data<c_jet_strip> strip = jets.add_strip(1);
    strip.get()->points.push_back(jet_point_at({0.0, 1.0, 0.0}, jet_point_landed, 9));
    strip.get()->points.push_back(jet_point_at({0.0, 1.0, 1.0}, jet_point_landed, 5));
    update();
    EXPECT_EQ(strip.get()->points.get(0).life, 1u);
    EXPECT_EQ(strip.get()->points.get(1).life, 0u);
    update();
    EXPECT_EQ(strip.get()->points.size(), 2u) << "not at the front yet";
    update();
    EXPECT_EQ(strip.get()->points.size(), 0u);
    EXPECT_EQ(jets.strips.size(), 1u);
    update();
    EXPECT_EQ(jets.strips.size(), 0u);
}

// The head point follows the nozzle while it stays within 3 m of the point before it and is
// left flying beyond; a strip's first point is let go at the second spray.
TEST(jet_strip_list, a_nozzle_drags_its_head_point_up_to_three_metres)
{
    struct jet_drag_case
    {
        double distance;
        uint32_t head_state;
    };
    const jet_drag_case cases[] = {{0.0, jet_point_open}, {2.0, jet_point_open}, {3.0, jet_point_open},
                                   {3.001, jet_point_flying}, {50.0, jet_point_flying}};
    for (const jet_drag_case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        c_jet_strip strip;
        jet_strip_add_point(strip, 1.0f, {0.0, 0.0, 0.0}, {}, 0, {});
        EXPECT_EQ(strip.points.get(0).state, jet_point_open);
        jet_strip_add_point(strip, 1.0f, {0.0, 0.0, 0.0}, {}, 0, {});
        ASSERT_EQ(strip.points.size(), 1u);
        EXPECT_EQ(strip.points.get(0).state, jet_point_flying);

        jet_strip_add_point(strip, 1.0f, {0.0, 0.5, 0.0}, {}, 0, {});
        ASSERT_EQ(strip.points.size(), 2u);
        EXPECT_EQ(strip.points.get(1).state, jet_point_open);
        jet_strip_add_point(strip, 2.0f, {c.distance, 0.0, 0.0}, {4.0f, 0.0f, 0.0f}, 1, mm_color8{1, 2, 3, 4});
        ASSERT_EQ(strip.points.size(), 2u);
        const jet_point& head = strip.points.get(1);
        EXPECT_EQ(head.state, c.head_state);
        EXPECT_EQ(head.position.x, c.distance);
        EXPECT_EQ(head.velocity.x, 2.0f);
        EXPECT_EQ(head.width, 2.0f);
        EXPECT_EQ(head.own_colour, 1);
        EXPECT_EQ(head.colour.b, 3);
        EXPECT_GE(head.random_a, -0.5f);
        EXPECT_LE(head.random_a, 0.5f);
    }
}

// Nothing drags the open head of a strip that was let go, by its flag or by its holder
// dropping the handle: it flies, fades and the strip goes. A held strip keeps its head.
TEST_F(jet_strip_list_scene, a_let_go_strip_fades_out_and_goes)
{
    struct jet_release_case
    {
        const char* name;
        bool set_flag;
        bool keep_handle;
        bool goes;
    };
    const jet_release_case cases[] = {{"released by its flag", true, true, true},
                                      {"its holder dropped the handle", false, false, true},
                                      {"still held", false, true, false}};
    for (const jet_release_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_jet_strip_list list;
        mm_shared_data<c_jet_strip> strip = list.add_strip(0);
        jet_strip_add_point(*strip.get(), 1.0f, {0.0, 10.0, 0.0}, {}, 0, {});
        jet_strip_add_point(*strip.get(), 1.0f, {0.0, 10.0, 0.0}, {}, 0, {});
        jet_strip_add_point(*strip.get(), 1.0f, {0.0, 10.5, 0.0}, {}, 0, {});
        ASSERT_EQ(strip.get()->points.back()->state, jet_point_open);
        if (c.set_flag)
            strip.get()->released = 1;
        if (!c.keep_handle)
            strip = {};
        for (uint32_t tick = 0; tick < 400 && !list.strips.empty(); ++tick)
            list.update(scene, hits);
        EXPECT_EQ(list.strips.empty(), c.goes);
        if (!c.goes)
        {
            ASSERT_EQ(list.count_points(), 1u);
            EXPECT_EQ(list.strips.get(0).get()->points.get(0).state, jet_point_open);
        }
    }
}

// Each unused point within max(3, m × size × 2) of a fire takes 0.06 / size off its magnitude
// and unsets its burning flag, once; the position is queued as the magnitude reaches 0.
TEST(jet_strip_list, seventeen_points_put_out_a_fire_of_magnitude_one)
{
    c_jet_strip_list jets;
    const mm_shared_data<c_jet_strip> strip = jets.add_strip(1);
    for (uint32_t i = 0; i < 17; ++i)
        strip.get()->points.push_back(jet_point_at({2.0, 0.0, double(i) * 0.1}, jet_point_landed, 100));
    const mm_vec3_f64 fire{0.0, 0.0, 0.8};
    float magnitude = 1.0f;
    uint8_t burning = 1;
    mm_queue<mm_vec3_f64> doused;

    // Sixteen leave a little fire.
    strip.get()->points.get(16).used = 1;
    jets.douse_fire(fire, magnitude, burning, 1.0f, doused);
    EXPECT_NEAR(magnitude, 0.04f, 1e-5f);
    EXPECT_EQ(burning, 0);
    EXPECT_TRUE(doused.empty());

    strip.get()->points.get(16).used = 0;
    burning = 1;
    jets.douse_fire(fire, magnitude, burning, 1.0f, doused);
    EXPECT_EQ(magnitude, 0.0f);
    ASSERT_EQ(doused.size(), 1u);
    EXPECT_EQ(doused.get(0).z, 0.8);

    // Every point is used now: nothing more happens, and a fire already out is not queued.
    magnitude = 0.0f;
    burning = 1;
    jets.douse_fire(fire, magnitude, burning, 1.0f, doused);
    EXPECT_EQ(burning, 1);
    EXPECT_EQ(doused.size(), 1u);

    // Past 3 m (and past m × size × 2) a point does nothing.
    c_jet_strip_list far;
    far.add_strip(1).get()->points.push_back(jet_point_at({3.0, 0.0, 0.0}, jet_point_landed, 100));
    const mm_shared_data<c_jet_strip> big = far.add_strip(1);
    big.get()->points.push_back(jet_point_at({0.0, 0.0, 3.9}, jet_point_landed, 100));
    magnitude = 1.0f;
    far.douse_fire({0.0, 0.0, 0.0}, magnitude, burning, 1.0f, doused);
    EXPECT_EQ(magnitude, 1.0f);
    magnitude = 1.0f;
    far.douse_fire({0.0, 0.0, 0.0}, magnitude, burning, 2.0f, doused);
    EXPECT_NEAR(magnitude, 0.94f, 1e-6f) << "a fire of size 2 reaches 4 m, and loses 0.03 a point";
}

TEST(jet_strip_list, count_points_counts_every_strip)
{
    c_jet_strip_list jets;
    for (uint32_t n : {1u, 0u, 3u})
    {
        const mm_shared_data<c_jet_strip> strip = jets.add_strip(0);
        for (uint32_t i = 0; i < n; ++i)
            strip.get()->points.push_back(jet_point_at({}, jet_point_flying, 10));
    }
    EXPECT_EQ(jets.count_points(), 4u);
    EXPECT_EQ(jets.get_strip_count(), 3u);
    EXPECT_EQ(jets.get_strip_point_count(2), 3u);
    EXPECT_EQ(jets.get_strip_point(2, 1).kind, jet_point_flying);
}

// Four quads between each pair of points with life, sized by age; the geometry gets a vertex
// update only when a quad was written.
TEST(jet_strip_list, quads_between_points_and_an_update_only_with_quads)
{
    c_resource_manager_deferred resources;
    c_jet_strip_list jets;
    jets.create_geometry(resources);
    const uint32_t made = resources.queued_count();
    const mm_vec3 up{0.0f, 1.0f, 0.0f};
    const mm_vec3 right{1.0f, 0.0f, 0.0f};
    const mm_color8 white{255, 255, 255, 255};
    jets.build_quads(resources, up, right, white, 1.0f);
    EXPECT_EQ(resources.queued_count(), made) << "no points, no vertex update";

    const mm_shared_data<c_jet_strip> strip = jets.add_strip(0);
    jet_point first = jet_point_at({0.0, 0.0, 0.0}, jet_point_flying, 150);
    first.random_a = 0.25f;
    first.random_b = -0.25f;
    first.own_colour = 1;
    first.colour = {10, 20, 30, 40};
    strip.get()->points.push_back(first);
    strip.get()->points.push_back(jet_point_at({4.0, 0.0, 0.0}, jet_point_flying, 0));
    strip.get()->points.push_back(jet_point_at({8.0, 0.0, 0.0}, jet_point_flying, 300));
    jets.build_quads(resources, up, right, white, 1.0f);
    EXPECT_EQ(jets.quad_count, 4u) << "the pair from a point without life is skipped";
    EXPECT_EQ(resources.queued_count(), made + 1);

    jet_geometry_data data(4 * c_jet_strip_list::quad_room, 0);
    ASSERT_EQ(jets.write_quads(data, up, right, white, 1.0f), 4u);
    // b = 0.5: half-size 8 × (1 - 0.25) = 6, corners at half of it along -R, +U, +R, -U.
    expect_near(geometry_vertex_position(data, 0), {-3.0f, 0.0f, 0.0f});
    expect_near(geometry_vertex_position(data, 1), {0.0f, 3.0f, 0.0f});
    // The third quad sits halfway to the next point.
    expect_near(geometry_vertex_position(data, 10), {5.0f, 0.0f, 0.0f});
    EXPECT_EQ(geometry_vertex_float(data, 0, 16), -0.5f);
    EXPECT_EQ(geometry_vertex_float(data, 2, 20), 0.5f);
    EXPECT_EQ(geometry_vertex_float(data, 9, 24), 0.5f + 0.25f);
    EXPECT_EQ(geometry_vertex_float(data, 9, 28), -0.25f + 0.5f);
    EXPECT_EQ(geometry_vertex_float(data, 9, 32), 0.25f);
    EXPECT_EQ(strip.get()->points.get(0).age, 0.25f);
    mm_color8 colour;
    std::memcpy(&colour, data.vertices.data + 12, 4);
    EXPECT_EQ(colour.g, 20) << "the point's own colour";

    // However many points, at most 1024 quads.
    for (uint32_t i = 0; i < 400; ++i)
        strip.get()->points.push_back(jet_point_at({0.0, double(i), 0.0}, jet_point_flying, 200));
    EXPECT_EQ(jets.write_quads(data, up, right, white, 1.0f), c_jet_strip_list::quad_room);
    jets.release_geometry(resources);
    EXPECT_TRUE(jets.geometry.empty());
}
