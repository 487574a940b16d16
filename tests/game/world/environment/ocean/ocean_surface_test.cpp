/*
 * Checks where the ocean finds its surface and how the water moves there. The known field fills
 * the wave cells with triangles of a chosen height and velocity, and a test lends them to an ocean
 * through readable_cells. A query then combines three things: the triangle hit in the cells, the
 * calming by the sea map, and the rogue wave set by the start helper. The ocean keeps a bare
 * pointer to the cells, so the field has to outlive its use; the same goes for the sea map's
 * bytes.
 */
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Surface queries on a field of known triangles: every bin holds the two triangles over its
// own square, with heights and velocities from functions of the patch position.

namespace
{

using ocean_surface_height_fn = std::function<double(double x, double z)>;

// Owns the cells that a test hands to an ocean as a raw pointer.
struct ocean_surface_known_field
{
    std::unique_ptr<ocean_wave_cell[]> cells{new ocean_wave_cell[ocean_cell_count]};

    ocean_surface_known_field(const ocean_surface_height_fn& height, const mm_vec3& velocity)
    {
        for (uint32_t i = 0; i < ocean_cells_per_side; ++i)
        {
            for (uint32_t j = 0; j < ocean_cells_per_side; ++j)
            {
                // Squares of 6.5 m tile a patch from -104 to 104, 32 to a side. Square (0, 0)
                // covers -104 to -97.5 on both axes.
                const double x0 = double(i) * 6.5 - 104.0, x1 = x0 + 6.5;
                const double z0 = double(j) * 6.5 - 104.0, z1 = z0 + 6.5;
                auto corner = [&](double x, double z) {
                    mm_triangle_vertex v;
                    v.position = {x, height(x, z), z};
                    v.normal = {0.0f, 1.0f, 0.0f};
                    // The extra floats carry the water's velocity, which the ray test blends over
                    // the triangle along with the height.
                    v.extra[0] = velocity.x;
                    v.extra[1] = velocity.y;
                    v.extra[2] = velocity.z;
                    return v;
                };
                // Both triangles turn the same way, the one that the ray test counts as front when
                // seen from above. With two corners swapped, a ray from above would pass through.
                mm_triangle first, second;
                first.vertices[0] = corner(x0, z0);
                first.vertices[1] = corner(x1, z1);
                first.vertices[2] = corner(x0, z1);
                second.vertices[0] = corner(x0, z0);
                second.vertices[1] = corner(x1, z0);
                second.vertices[2] = corner(x1, z1);
                // The cell index runs along x first and z second, the other way round from the sea
                // map, whose rows follow z.
                cells[i * ocean_cells_per_side + j].append(first);
                cells[i * ocean_cells_per_side + j].append(second);
            }
        }
    }
};

// Gathers what one sample_surface call gives back, so that two samples can be compared side by
// side.
struct ocean_surface_sample
{
    mm_vec3_f64 point;
    mm_vec3 velocity;
    float height = 0.0f;
};

ocean_surface_sample ocean_surface_sample_at(const c_scene_ocean& ocean, const mm_vec3_f64& position)
{
    ocean_surface_sample s;
    ocean.sample_surface(s.point, position, s.velocity, s.height);
    return s;
}

// A patch-periodic surface, so positions 208 m apart see the same water.
double ocean_rolling_sea(double x, double z)
{
    // One full wave along x and two along z fit in 208 m, so the patch's opposite edges meet
    // without a step.
    return std::sin(x * 2.0 * M_PI / 208.0) * std::cos(z * 4.0 * M_PI / 208.0);
}

void ocean_surface_start_rogue_wave(c_scene_ocean& ocean, e_rogue_wave_type type, float magnitude)
{
    ocean.rogue_wave_type = type;
    ocean.rogue_wave_magnitude = magnitude;
    // Holding and an age of 0 place the crest right at the origin (500, 500), so expected heights
    // follow from the distance alone.
    ocean.rogue_wave_state = rogue_wave_state_holding;
    ocean.rogue_wave_origin_x = 500.0f;
    ocean.rogue_wave_origin_z = 500.0f;
    ocean.ocean_time = 3000;
    ocean.rogue_wave_base_time = 3000;
}

} // namespace

TEST(ocean_surface, the_ray_test_hits_front_faces_ahead_of_the_origin_and_blends_the_vertices)
{
    mm_triangle t;
    t.vertices[0].position = {0.0, 1.0, 0.0};
    t.vertices[1].position = {4.0, 3.0, 4.0};
    t.vertices[2].position = {0.0, 2.0, 4.0};
    for (uint32_t k = 0; k < 3; ++k)
    {
        t.vertices[k].normal = {0.0f, 1.0f, 0.0f};
        // Values that grow with the vertex number make the blend weights readable in the result: x
        // is 1/4 * 1 + 1/2 * 2 = 1.25, and z is ten times that.
        t.vertices[k].extra[0] = float(k);
        t.vertices[k].extra[2] = 10.0f * float(k);
    }
    mm_ray down;
    down.origin = {1.0, 50.0, 3.0};
    down.direction = {0.0f, -1.0f, 0.0f};
    mm_vec3_f64 point;
    mm_vec3 normal, third;
    ASSERT_TRUE(intersect_ray_triangle(down, t, point, normal, third));
    // Weights: V0 1/4, V1 1/4, V2 1/2.
    EXPECT_NEAR(point.x, 1.0, 1e-6);
    // 1/4 * 1 + 1/4 * 3 + 1/2 * 2 = 2.
    EXPECT_NEAR(point.y, 2.0, 1e-6);
    EXPECT_NEAR(point.z, 3.0, 1e-6);
    EXPECT_NEAR(third.x, 1.25f, 1e-6f);
    EXPECT_NEAR(third.z, 12.5f, 1e-6f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-6f);

    // Starts under the triangle and still points down, so the plane is met only at a negative
    // distance.
    mm_ray below = down;
    below.origin.y = 0.0;
    EXPECT_FALSE(intersect_ray_triangle(below, t, point, normal, third)) << "behind the origin";
    // The same start pointing up does meet the triangle ahead, but from its underside.
    mm_ray up = below;
    up.direction = {0.0f, 1.0f, 0.0f};
    EXPECT_FALSE(intersect_ray_triangle(up, t, point, normal, third)) << "back face";
    mm_ray aside = down;
    aside.origin.x = 5.0;
    EXPECT_FALSE(intersect_ray_triangle(aside, t, point, normal, third)) << "outside";
}

TEST(ocean_surface, heights_and_velocities_for_waves_rogue_waves_and_the_sea_map)
{
    // A plane is reproduced exactly by flat triangles, so the tolerance can be tight: x = 10 gives
    // 1 + 0.1 = 1.1.
    const ocean_surface_known_field tilted([](double x, double) { return 1.0 + 0.01 * x; }, {1.0f, 0.5f, -2.0f});
    // Zero everywhere flattens the waves completely.
    std::vector<uint8_t> calm_map(256 * 256, 0);

    struct case_t
    {
        const char* name;
        bool field;
        bool calm;
        int kind; // -1 none, else e_rogue_wave_type
        float magnitude;
        mm_vec3_f64 position;
        float height;
        float tolerance;
        // NaN: the rogue wave's flow, checked below.
        mm_vec3 velocity;
    };
    const mm_vec3 still{};
    const mm_vec3 flowing{NAN, NAN, NAN};
    const float m = 0.5f;
    // The depth cases sit just past a limit, measured from the surface at that place: 10.01 m
    // under the waves at 1.1, and 100.01 m under the rogue wave. At magnitude 0.5 the tsunami's
    // crest is 90 * 0.5 = 45 and the whirlpool's centre -96.7 * 0.5 = -48.35. The tsunami's band
    // is probed at 300, 304 and 320 m from its origin: level with the sea, in the trough and
    // outside.
    const case_t cases[] = {
        {"no rogue wave and no hit", false, false, -1, 0.0f, {10.0, 0.0, 20.0}, 0.0f, 0.0f, still},
        {"waves only", true, false, -1, 0.0f, {10.0, 1.1, 20.0}, 1.1f, 1e-5f, {1.0f, 0.5f, -2.0f}},
        {"a calm sea map keeps the wave velocity", true, true, -1, 0.0f, {10.0, 0.0, 20.0}, 0.0f, 1e-5f,
         {1.0f, 0.5f, -2.0f}},
        {"no wave velocity 10 m below the surface", true, false, -1, 0.0f, {10.0, 1.1 - 10.01, 20.0}, 1.1f, 1e-5f,
         still},
        {"tsunami crest", false, false, rogue_wave_type_tsunami, m, {500.0, 0.0, 500.0}, 90.0f * m, 1e-4f, flowing},
        {"tsunami at s = 3", false, false, rogue_wave_type_tsunami, m, {800.0, 0.0, 500.0}, 0.0f, 1e-4f, flowing},
        {"tsunami trough", false, false, rogue_wave_type_tsunami, m, {500.0, 0.0, 804.0}, -0.245f * m, 0.005f,
         flowing},
        {"tsunami outside the band", false, false, rogue_wave_type_tsunami, m, {500.0, 0.0, 820.0}, 0.0f, 0.0f,
         still},
        {"no tsunami flow 100 m under its surface", false, false, rogue_wave_type_tsunami, m,
         {500.0, 45.0 - 100.01, 500.0}, 90.0f * m, 1e-4f, still},
        {"whirlpool centre", false, false, rogue_wave_type_whirlpool, m, {500.0, -48.35 - 100.01, 500.0},
         -96.7f * m, 1e-3f, still},
    };
    for (const case_t& c : cases)
    {
        // A new ocean for each case, so no field, map or rogue wave carries over.
        c_scene_ocean ocean;
        if (c.field)
            ocean.readable_cells = tilted.cells.get();
        if (c.calm)
        {
            ocean.sea_map = calm_map.data();
            ocean.sea_map_scale = 1.0f / 256000.0f;
        }
        if (c.kind >= 0)
            ocean_surface_start_rogue_wave(ocean, e_rogue_wave_type(c.kind), c.magnitude);
        const ocean_surface_sample s = ocean_surface_sample_at(ocean, c.position);
        EXPECT_NEAR(s.height, c.height, c.tolerance) << c.name;
        // A NaN marks the flowing cases, whose velocity the table leaves open.
        if (!std::isnan(c.velocity.x))
        {
            EXPECT_NEAR(s.velocity.x, c.velocity.x, 1e-5f) << c.name;
            EXPECT_NEAR(s.velocity.y, c.velocity.y, 1e-5f) << c.name;
            EXPECT_NEAR(s.velocity.z, c.velocity.z, 1e-5f) << c.name;
        }
        // Holds for these cases because a tsunami lifts water straight up and the whirlpool is
        // sampled at its very centre; elsewhere the whirlpool moves the point sideways.
        EXPECT_EQ(s.point.x, c.position.x) << c.name;
        EXPECT_EQ(s.point.z, c.position.z) << c.name;
        EXPECT_EQ(ocean.get_surface_height(c.position), double(s.height)) << c.name;
    }

    // The trough lies below the still sea, and the flows are there at the surface.
    c_scene_ocean ocean;
    ocean_surface_start_rogue_wave(ocean, rogue_wave_type_tsunami, m);
    EXPECT_LT(ocean_surface_sample_at(ocean, {500.0, 0.0, 804.0}).height, 0.0f);
    // Sampled at y = 45, on the crest itself, where depth takes nothing from the flow.
    const ocean_surface_sample crest = ocean_surface_sample_at(ocean, {500.0, 45.0, 500.0});
    EXPECT_NEAR(crest.velocity.x, 24.0f, 1e-4f) << "cos(E) + 1 at the crest, outward along x";
    // The helper sets the type, magnitude, state, origin and times anew, so the same ocean can go
    // from one kind to the other.
    ocean_surface_start_rogue_wave(ocean, rogue_wave_type_whirlpool, m);
    const ocean_surface_sample funnel = ocean_surface_sample_at(ocean, {600.0, 0.0, 500.0});
    EXPECT_LT(funnel.velocity.y, 0.0f) << "the funnel sucks water down";
    EXPECT_NE(funnel.point.z, 500.0) << "the sampled water is swirled";
}

TEST(ocean_surface, positions_208_m_apart_answer_the_same)
{
    const ocean_surface_known_field rolling(ocean_rolling_sea, {0.25f, 0.0f, 0.75f});
    c_scene_ocean ocean;
    ocean.readable_cells = rolling.cells.get();
    for (const mm_vec3_f64 p : {mm_vec3_f64{13.25, 0.0, -40.5}, mm_vec3_f64{-90.75, 0.0, 101.5}})
    {
        const ocean_surface_sample here = ocean_surface_sample_at(ocean, p);
        // The field is flat between corners 6.5 m apart while the sea is curved, hence the wide
        // tolerance against the formula. Two places in the field are compared far more tightly
        // below.
        EXPECT_NEAR(here.height, float(ocean_rolling_sea(p.x, p.z)), 0.05f);
        for (const mm_vec3_f64 moved : {mm_vec3_f64{p.x + 208.0, 0.0, p.z}, mm_vec3_f64{p.x, 0.0, p.z - 208.0},
                                        mm_vec3_f64{p.x - 416.0, 0.0, p.z + 208.0}})
        {
            // Shifts of one and two patches in both directions, so wrapping has to work for
            // positions below the patch as well as above it.
            const ocean_surface_sample there = ocean_surface_sample_at(ocean, moved);
            EXPECT_NEAR(there.height, here.height, 1e-5f) << moved.x << ", " << moved.z;
            EXPECT_EQ(there.velocity.z, here.velocity.z);
        }
    }
}

TEST(ocean_surface, the_sea_map_is_bilinear_over_256_km_and_holds_its_edge_beyond)
{
    std::vector<uint8_t> map(256 * 256, 255);
    // Row from z, column from x: the cell at world (0, 0) is (128, 128).
    map[128 * 256 + 128] = 0;
    map[0] = 51;
    c_scene_ocean ocean;
    // Without a map the waves keep their full height.
    EXPECT_EQ(ocean.sample_sea_map({0.0, 0.0, 0.0}), 1.0f) << "no map";
    ocean.sea_map = map.data();
    ocean.sea_map_scale = 1.0f / 256000.0f;

    struct case_t
    {
        mm_vec3_f64 position;
        float value;
    };
    // A cell is 1000 m wide and holds its value at its centre. The zero cell has its centre at
    // (500, 500), so x = 1000 lies halfway to the next one and gives 0.5, and x = 1500 gives 1.
    // The corner cell's 51 / 255 = 0.2 is centred on -127500 and holds from there outward; a
    // position that is not a number reads it too.
    const case_t cases[] = {
        {{500.0, 0.0, 500.0}, 0.0f},          {{1000.0, 0.0, 500.0}, 0.5f},
        {{1500.0, 0.0, 500.0}, 1.0f},         {{500.0, 0.0, 1000.0}, 0.5f},
        {{-127500.0, 0.0, -127500.0}, 0.2f},  {{-900000.0, 0.0, -900000.0}, 0.2f},
        {{900000.0, 0.0, 900000.0}, 1.0f},    {{NAN, 0.0, NAN}, 0.2f},
    };
    for (const case_t& c : cases)
        EXPECT_NEAR(ocean.sample_sea_map(c.position), c.value, 1e-5f) << c.position.x << ", " << c.position.z;

    // The waves are calmed by it, not the rogue wave.
    const ocean_surface_known_field flat([](double, double) { return 2.0; }, {});
    ocean.readable_cells = flat.cells.get();
    // The map gives 0.5 here, so water of height 2 stands at 1.
    EXPECT_NEAR(ocean.get_surface_height({1000.0, 0.0, 500.0}), 1.0, 1e-5);
    EXPECT_EQ(ocean.get_surface_height({NAN, 0.0, 10.0}), 0.0f) << "a broken position finds no water";
}

TEST(ocean_surface, the_vehicles_read_the_same_water_as_the_world)
{
    const ocean_surface_known_field tilted([](double x, double z) { return 0.5 + 0.02 * x - 0.01 * z; }, {0.5f, 0.0f, 1.5f});
    c_scene_ocean ocean;
    ocean.readable_cells = tilted.cells.get();
    ocean_surface_start_rogue_wave(ocean, rogue_wave_type_whirlpool, 0.25f);
    // Vehicles see the ocean through this base class, whose sample_surface takes no y.
    const c_vehicle_world_ocean& vehicles = ocean;
    for (const mm_vec3_f64 p : {mm_vec3_f64{520.0, -3.0, 480.0}, mm_vec3_f64{-60.0, 0.0, 35.0}})
    {
        double height = 0.0;
        mm_vec3 motion;
        vehicles.sample_surface(p.x, p.z, height, motion);
        // Being asked without a y must equal asking from far above the water, where depth cannot
        // fade the velocity.
        const ocean_surface_sample own = ocean_surface_sample_at(ocean, {p.x, 1000.0, p.z});
        EXPECT_EQ(height, double(own.height));
        EXPECT_EQ(motion.x, own.velocity.x);
        EXPECT_EQ(motion.y, own.velocity.y);
        EXPECT_EQ(motion.z, own.velocity.z);
        // Here y is given, and the height must not depend on it: -3 and 1000 lead to the same
        // surface.
        EXPECT_EQ(vehicles.get_surface_height(p), double(ocean_surface_sample_at(ocean, p).height));
    }
}
