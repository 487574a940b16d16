/*
 * Checks how c_wind_particles fills, ages, places and draws the wind streaks around a viewer. The
 * update tests set the wind fields, run update and read the particle list back; apart from the
 * steady-wind test, they put streaks of known age and place into the list first, so one tick is
 * enough to show a rule. The mesh tests go round update: make_mesh_data gives the fixed indices
 * and blank vertices, and write_quads fills the share of one streak. A streak's index and the
 * segment count together decide which quads are its own.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/environment/weather/c_wind_particles.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{

// A streak `age` ticks into a life of 120 at (x, y, z), unturned and unscaled.
wind_particle wind_streak_at(double x, double y, double z, uint32_t age = 60)
{
    wind_particle p;
    math_mat4_f64_translation(p.transform) = {x, y, z};
    p.lifetime = 120;
    p.age = age;
    return p;
}

// Height is left out because the 60 m range round the viewer is measured in the x-z plane; the
// height of a streak follows a rule of its own.
double wind_streak_horizontal_distance(const wind_particle& p, const mm_vec3_f64& from)
{
    const mm_vec3_f64& at = math_mat4_f64_translation(p.transform);
    return std::hypot(at.x - from.x, at.z - from.z);
}

// One vertex of a written mesh: position, uv, the (age, visibility, 0) slot and the corner.
struct wind_streak_vertex
{
    float values[11];
};

wind_streak_vertex wind_streak_vertex_at(const c_wind_particles::geometry_data& data, uint32_t vertex)
{
    wind_streak_vertex v;
    // The buffer is raw bytes, so the floats are copied out instead of being read through a cast
    // pointer. The 44 bytes copied must fit within vertex_size, or the values would run into the
    // next vertex.
    std::memcpy(v.values, data.vertices.data + vertex * c_wind_particles::vertex_size, sizeof(v.values));
    return v;
}

} // namespace

TEST(wind_particles, the_allowed_count_grows_with_the_wind_above_a_tenth)
{
    // The count rises linearly from 0 at strength 0.1 to 50 at 1.0 and is held there. For 0.55
    // that is (0.55 - 0.1) / 0.9 = 0.5, half of 50, and 3.0 still gives 50.
    const float strengths[] = {0.0f, 0.1f, 0.55f, 1.0f, 3.0f};
    const uint32_t allowed[] = {0, 0, 25, 50, 50};
    c_wind_particles wind;
    for (uint32_t i = 0; i < 5; ++i)
    {
        wind.wind_strength = strengths[i];
        EXPECT_EQ(wind.allowed_count(), allowed[i]) << "strength " << strengths[i];
    }
}

TEST(wind_particles, a_weak_wind_keeps_only_the_first_recycled_streak)
{
    c_resource_manager_deferred resources;
    c_wind_particles wind;
    wind.wind_strength = 0.1f;
    const mm_vec3_f64 viewer{100.0, 5.0, -40.0};
    // Age equals lifetime, so all five reach the end of their life in this update. A strength of
    // 0.1 allows no streaks at all, yet one is expected to remain: the first is started again
    // before the others are dropped.
    for (uint32_t i = 0; i < 5; ++i)
        wind.particles.push_back(wind_streak_at(110.0 + i, 40.0, -40.0, 120));

    wind.update(resources, nullptr, viewer, 1);

    ASSERT_EQ(wind.particles.size(), 1u);
    const wind_particle& kept = wind.particles.get(0);
    EXPECT_EQ(kept.age, 0u) << "its life starts again";
    EXPECT_GE(kept.lifetime, 120u);
    EXPECT_LT(kept.lifetime, 240u);
    EXPECT_EQ(kept.visibility, 0.0f);
    const double d = wind_streak_horizontal_distance(kept, viewer);
    EXPECT_GE(d, 5.0 - 1e-9);
    EXPECT_LE(d, 60.0 + 1e-9);
    // Below 30 m the streaks fly round 30 m, within 10 m of it.
    EXPECT_GE(math_mat4_f64_translation(kept.transform).y, 20.0);
    EXPECT_LE(math_mat4_f64_translation(kept.transform).y, 40.0);
}

TEST(wind_particles, a_streak_60_m_away_is_drawn_and_one_beyond_comes_back_at_60_m)
{
    c_resource_manager_deferred resources;
    c_wind_particles wind;
    wind.wind_strength = 1.0f;
    // A calm: nothing drifts and no streak is added.
    const mm_vec3_f64 viewer{0.0, 50.0, 0.0};
    // The pair stands on either side of the limit: exactly 60 m still counts as in range, 60.001 m
    // does not. The second lies along z, so a test of x alone would not find it.
    wind.particles.push_back(wind_streak_at(60.0, 50.0, 0.0));
    wind.particles.push_back(wind_streak_at(0.0, 50.0, -60.001));

    wind.update(resources, nullptr, viewer, 1);

    ASSERT_EQ(wind.particles.size(), 2u);
    const wind_particle& edge = wind.particles.get(0);
    EXPECT_EQ(edge.age, 61u) << "still living";
    EXPECT_EQ(math_mat4_f64_translation(edge.transform).x, 60.0);
    const wind_particle& beyond = wind.particles.get(1);
    EXPECT_EQ(beyond.age, 61u) << "drifting away is not ageing out";
    // The streak gets a new place at the edge of the range but keeps its age and lifetime, unlike
    // one that has aged out and starts again from 0.
    EXPECT_NEAR(wind_streak_horizontal_distance(beyond, viewer), 60.0, 1e-9);
    // Without wind its length lies along x; the scale is 15 x (1 - 0.25) at full strength.
    EXPECT_NEAR(beyond.transform.m[0], 11.25, 1e-9);
    EXPECT_NEAR(beyond.transform.m[5], 0.25, 1e-9);
}

TEST(wind_particles, an_indoor_zone_of_the_tile_under_the_viewer_hides_the_streaks_inside_it)
{
    c_resource_manager_deferred resources;
    c_pseudo_data_tile cell(0, 0);
    cell.tile = std::make_unique<c_world_tile>(0, 0);
    tile_zone_params params;
    // The streak at x = 12 is 2 m from the middle of the zone and the one at x = -12 is 22 m from
    // it, more than the 20 m size, so they fall on opposite sides of the boundary.
    params.size = {20.0f, 20.0f, 20.0f};
    params.outer_scale = {1.0f, 1.0f, 1.0f};
    mm_mat4_f64 place;
    math_mat4_f64_translation(place) = {10.0, 50.0, 0.0};
    c_scene_object_tile_zone* zone =
        scene_object_create_tile_zone(cell.tile->definition.mission_zones, 1, mm_string("hall"), place, params);
    zone->update_zone_geometry();

    struct hide_case
    {
        const char* what;
        bool with_tile;
        uint32_t zone_type;
        bool hidden;
    };
    const hide_case cases[] = {
        {"no tile under the viewer", false, c_scene_object_tile_zone::zone_type_audio_indoor, false},
        {"an indoor zone", true, c_scene_object_tile_zone::zone_type_audio_indoor, true},
        {"a mission zone", true, c_scene_object_tile_zone::zone_type_deliver_mission, false},
    };
    for (const hide_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One zone serves all the cases and only its type changes, so a different result comes
        // from the type or from the tile passed to update, not from the geometry.
        zone->zone_type = c.zone_type;
        c_wind_particles wind;
        wind.wind_strength = 1.0f;
        wind.particles.push_back(wind_streak_at(12.0, 50.0, 0.0));
        wind.particles.push_back(wind_streak_at(-12.0, 50.0, 0.0));
        wind.update(resources, c.with_tile ? &cell : nullptr, {0.0, 50.0, 0.0}, 1);
        ASSERT_EQ(wind.particles.size(), 2u);
        // Comparing two booleans lets one line cover both outcomes: hidden means exactly 0, and
        // otherwise any other visibility will do.
        EXPECT_EQ(wind.particles.get(0).visibility == 0.0f, c.hidden);
        EXPECT_GT(wind.particles.get(1).visibility, 0.0f) << "outside the box";
    }
}

TEST(wind_particles, the_mesh_holds_two_ribbons_of_quads_for_200_streaks)
{
    c_wind_particles wind;
    const c_wind_particles::geometry_data mesh = wind.make_mesh_data();
    // Each of 200 streaks has two ribbons of 20 segments, which gives 8000 quads. Their 32000
    // vertices stay below 65536, so 16-bit indices can reach the last one; a larger mesh could
    // outgrow them.
    const uint32_t quads = 20 * 400;
    ASSERT_EQ(mesh.vertex_count, quads * 4);
    ASSERT_EQ(mesh.index_count, quads * 6);
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(mesh.indices.data);
    for (uint32_t quad : {0u, 1u, 4321u, quads - 1})
    {
        const uint16_t a = uint16_t(4 * quad);
        // The two triangles share the edge from a + 1 to a + 3. Quad 1 starts at vertex 4 and
        // reads 5, 4, 7, 7, 6, 5; changing this order would turn the faces round.
        const uint16_t expected[6] = {uint16_t(a + 1), a, uint16_t(a + 3), uint16_t(a + 3), uint16_t(a + 2),
                                      uint16_t(a + 1)};
        for (uint32_t k = 0; k < 6; ++k)
            EXPECT_EQ(indices[quad * 6 + k], expected[k]) << "quad " << quad;
    }
    // Equal vertices give a quad no area, so streaks that have not been written yet cover nothing.
    for (uint32_t i = 0; i < mesh.vertices.size; ++i)
        ASSERT_EQ(mesh.vertices.data[i], 0) << "byte " << i;
}

TEST(wind_particles, a_streak_is_written_as_a_vertical_and_a_horizontal_ribbon)
{
    c_wind_particles wind;
    // Four segments keep the buffer small: 2 particles x 2 ribbons x 4 segments x 4 corners = 64
    // vertices. It is zeroed here so that the last loop can tell whether write_quads touched the
    // first particle.
    wind.segments = 4;
    wind_particle p = wind_streak_at(100.0, 20.0, -8.0, 48);
    p.visibility = 0.5f;
    math_mat4_f64_set_scale(p.transform, 10.0, 2.0, 2.0);
    c_wind_particles::geometry_data data(2 * 2 * 4 * 4, 0);
    std::memset(data.vertices.data, 0, data.vertices.size);

    wind.write_quads(1, p, data);

    // Corners 0 and 1 lie at the start of a segment and 2 and 3 at its end, while v is 1 for
    // corners 1 and 2. Vertex 13 x 4 + 1 is therefore at u = 0.25: x = 100 + (0.25 - 0.5) x 10 =
    // 97.5 and z = -8 + 0.5 x 2 = -7.
    struct corner_case
    {
        uint32_t vertex;
        float position[3];
        float uv[2];
        float corner[3];
    };
    // Particle 1 starts at quad 8: its vertical ribbon is quads 8 to 11, the flat one 12 to 15.
    const corner_case cases[] = {
        {8 * 4 + 0, {95.0f, 19.0f, -8.0f}, {0.0f, 0.0f}, {-0.5f, -0.5f, 0.0f}},
        {8 * 4 + 2, {97.5f, 21.0f, -8.0f}, {0.25f, 1.0f}, {-0.25f, 0.5f, 0.0f}},
        {11 * 4 + 3, {105.0f, 19.0f, -8.0f}, {1.0f, 0.0f}, {0.5f, -0.5f, 0.0f}},
        {13 * 4 + 1, {97.5f, 20.0f, -7.0f}, {0.25f, 1.0f}, {-0.25f, 0.0f, 0.5f}},
    };
    for (const corner_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "vertex " << c.vertex);
        const wind_streak_vertex v = wind_streak_vertex_at(data, c.vertex);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(v.values[k], c.position[k], 1e-4f);
        EXPECT_EQ(v.values[3], c.uv[0]);
        EXPECT_EQ(v.values[4], c.uv[1]);
        EXPECT_EQ(v.values[5], 48.0f / 240.0f) << "age over the longest life";
        EXPECT_EQ(v.values[6], 0.5f);
        EXPECT_EQ(v.values[7], 0.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(v.values[8 + k], c.corner[k]);
    }
    // Particle 0's quads are left alone.
    for (uint32_t i = 0; i < 8 * 4 * c_wind_particles::vertex_size; ++i)
        ASSERT_EQ(data.vertices.data[i], 0);
}

TEST(wind_particles, a_steady_wind_brings_streaks_that_drift_with_it)
{
    c_resource_manager_deferred resources;
    c_wind_particles wind;
    wind.wind_strength = 1.0f;
    wind.wind_x = 0.0f;
    wind.wind_z = 0.4f;
    mm_srand(7);
    const mm_vec3_f64 viewer{0.0, 10.0, 0.0};
    // 300 ticks outlast the longest life of 240, so the check below also covers streaks that have
    // been recycled or brought back into range.
    for (uint32_t tick = 0; tick < 300; ++tick)
        wind.update(resources, nullptr, viewer, 1);
    EXPECT_EQ(wind.particles.size(), 50u);
    for (const wind_particle& p : wind.particles)
    {
        EXPECT_LE(wind_streak_horizontal_distance(p, viewer), 60.0 + 1e-9);
        // The streak's length lies along the wind (here +z).
        EXPECT_NEAR(p.transform.m[0], 0.0, 1e-6);
        EXPECT_NEAR(p.transform.m[2], 11.25, 1e-5);
    }
}
