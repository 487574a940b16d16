#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_particle_system.h"

#include "support/geometry_vertices.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

mm_color8 streak_vertex_colour(const streak_geometry_data& data, uint32_t vertex)
{
    mm_color8 colour;
    std::memcpy(&colour, data.vertices.data + uint64_t(vertex) * 28 + 12, 4);
    return colour;
}

} // namespace

// A wheel's spark of 0.5 s: drawn at half brightness from the start, moving speed / 60 a tick
// and gone after 30 ticks, when the system drops the emptied list though its holder keeps it.
TEST(streak_lists, a_half_second_streak_is_drawn_at_half_brightness_and_gone_after_30_ticks)
{
    c_particle_system system;
    mm_shared_data<c_vehicle_world_streak_list> held = system.add_streak_list();
    ASSERT_NE(held.get(), nullptr);
    EXPECT_FALSE(held.get()->has_streaks());
    held.get()->add_streak({1.0, 2.0, 3.0}, {0.0f, 2.0f, 0.0f}, 6.0f, 2.0f, 0.5f);

    streak_geometry_data data(4 * 1024, 0);
    ASSERT_EQ(system.write_streak_quads(data), 4u);
    const mm_color8 head = streak_vertex_colour(data, 1);
    EXPECT_EQ(head.r, 127);
    EXPECT_EQ(head.g, 96);
    EXPECT_EQ(head.b, 16);
    EXPECT_EQ(head.a, 255);
    EXPECT_EQ(streak_vertex_colour(data, 0).r, 0);
    EXPECT_EQ(streak_vertex_colour(data, 0).a, 255);
    // A vertical streak: its side axis is the first axis, its second (0, 1, 0) × (1, 0, 0).
    expect_near(geometry_vertex_position(data, 0), {1.025f, 2.0f, 3.0f});
    expect_near(geometry_vertex_position(data, 1), {1.025f, 4.0f, 3.0f});
    expect_near(geometry_vertex_position(data, 2), {0.975f, 4.0f, 3.0f});
    // The same quad reversed.
    expect_near(geometry_vertex_position(data, 4), {0.975f, 2.0f, 3.0f});
    expect_near(geometry_vertex_position(data, 8), {1.0f, 2.0f, 2.975f});
    EXPECT_EQ(geometry_vertex_float(data, 0, 16), 0.0f);

    for (uint32_t tick = 1; tick < 30; ++tick)
        system.update_streak_lists();
    ASSERT_EQ(system.streak_lists.size(), 1u);
    const auto& list = static_cast<const c_streak_list&>(*held.get());
    EXPECT_NEAR(list.streaks.get(0).origin.y, 2.0 + 29 * 0.1, 1e-5);
    EXPECT_EQ(list.bounds_min.y, list.streaks.get(0).origin.y);
    system.update_streak_lists();
    EXPECT_TRUE(system.streak_lists.empty());
    EXPECT_NE(held.get(), nullptr);
    EXPECT_FALSE(held.get()->has_streaks());
}

// Four quads a streak up to 1024: 300 streaks fill exactly 1024. The batch gets a vertex
// update only when a quad was written.
TEST(streak_lists, streak_quads_stop_at_1024_and_upload_only_when_written)
{
    c_resource_manager_deferred resources;
    c_resource_handle batch;
    resources.create_object_geometry(batch);
    const uint32_t made = resources.queued_count();
    c_particle_system system;
    uint32_t quads = 7;
    system.build_streak_quads(resources, batch, quads);
    EXPECT_EQ(quads, 0u);
    EXPECT_EQ(resources.queued_count(), made);

    mm_shared_data<c_vehicle_world_streak_list> a = system.add_streak_list();
    mm_shared_data<c_vehicle_world_streak_list> b = system.add_streak_list();
    for (uint32_t i = 0; i < 150; ++i)
    {
        a.get()->add_streak({}, {1.0f, 0.0f, 0.0f}, 10.0f, 2.0f, 2.0f);
        b.get()->add_streak({}, {0.0f, 0.0f, 1.0f}, 10.0f, 2.0f, 0.5f);
    }
    system.build_streak_quads(resources, batch, quads);
    EXPECT_EQ(quads, 1024u);
    EXPECT_EQ(resources.queued_count(), made + 1);
    resources.destroy_object(batch);
}

// Loose streaks go into a list of the system's own, made again once the system dropped it.
TEST(streak_lists, loose_streaks_find_a_live_list)
{
    c_particle_system system;
    c_vehicle_world_particles& particles = system;
    particles.add_streak({}, {1.0f, 0.0f, 0.0f}, 10.0f, 0.2f, 1.0f / 60.0f);
    ASSERT_EQ(system.streak_lists.size(), 1u);
    system.update_streak_lists();
    EXPECT_TRUE(system.streak_lists.empty());
    particles.add_streak({}, {1.0f, 0.0f, 0.0f}, 10.0f, 0.2f, 0.5f);
    particles.add_streak({}, {1.0f, 0.0f, 0.0f}, 10.0f, 0.2f, 0.5f);
    ASSERT_EQ(system.streak_lists.size(), 1u);
    EXPECT_EQ(static_cast<c_streak_list*>(system.streak_lists.get(0).get())->streaks.size(), 2u);
}
