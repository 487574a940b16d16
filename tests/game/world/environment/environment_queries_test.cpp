#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/c_world_environment.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/environment_queries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A world whose ocean was never started (the surface at 0) and whose weather has no noise:
// the air reads -15 at sea level and the water 1 at the surface.
struct environment_world
{
    c_scene_ocean ocean;
    c_scene_weather weather;
    c_particle_system particles;
    c_world_source_registry sources;

    float temperature(const mm_vec3_f64& at) const
    {
        return environment_get_temperature(at, sources, ocean, weather, particles, false);
    }
    float base(const mm_vec3_f64& at) const
    {
        return environment_get_base_temperature(at, ocean, weather, false);
    }
};

// A forest fire of a fixed heat everywhere.
struct environment_forest_fire : c_tree_manager_base
{
    float heat = 0.0f;
    float fire_heat(const mm_vec3_f64&) const override { return heat; }
};
} // namespace

TEST(environment_queries, the_base_blends_air_and_water_over_24_m_below_the_surface)
{
    environment_world world;
    const mm_vec3_f64 above{100, 0.25, 0};
    const mm_vec3_f64 under{100, -23.75, 0};
    const mm_vec3_f64 halfway{100, -11.75, 0};
    EXPECT_EQ(world.base(above), world.weather.get_air_temperature(above, false));
    EXPECT_EQ(world.base({100, 30, 0}), world.weather.get_air_temperature({100, 30, 0}, false));
    EXPECT_FLOAT_EQ(world.base(under), world.weather.get_water_temperature(under));
    EXPECT_FLOAT_EQ(world.base({100, -60, 0}), world.weather.get_water_temperature({100, -60, 0}));
    const float air = world.weather.get_air_temperature(halfway, false);
    const float water = world.weather.get_water_temperature(halfway);
    EXPECT_FLOAT_EQ(world.base(halfway), 0.5f * (air + water));
    // Without heat sources or fire the temperature is the base.
    EXPECT_EQ(world.temperature(halfway), world.base(halfway));
}

TEST(environment_queries, a_fire_pulls_toward_500_degrees_within_its_radius_and_5_m_beyond)
{
    environment_world world;
    const mm_vec3_f64 centre{0, 10, 0};
    const mm_vec3_f64 at_2m{2, 10, 0};
    const mm_vec3_f64 at_7m{7, 10, 0};
    mm_shared_data<world_fire_source> fire = world.sources.add_fire(world.particles, 2.0f);
    fire.get()->position = centre;
    fire.get()->magnitude = 1.0f;
    // The air here is below 0: full flame raises it by 500.
    EXPECT_FLOAT_EQ(world.temperature(at_2m), world.base(at_2m) + 500.0f);
    EXPECT_EQ(world.temperature(at_7m), world.base(at_7m));

    // Warmed to 20 by a large heat sphere, the point reaches 500 and no more.
    mm_shared_data<c_heat_volume> warm = world.sources.add_heat_volume();
    warm.get()->set_sphere(centre, 100.0f);
    warm.get()->heat = 1.0f;
    warm.get()->temperature = 20.0f - world.base(at_2m);
    EXPECT_FLOAT_EQ(world.temperature(at_2m), 500.0f);
    EXPECT_FLOAT_EQ(world.temperature(at_7m), world.base(at_7m) + warm.get()->temperature);
    fire.get()->magnitude = 0.5f;
    EXPECT_FLOAT_EQ(world.temperature(at_2m), 20.0f + 480.0f * 0.5f);

    // The forest fire counts as flame too.
    fire.get()->magnitude = 0.0f;
    environment_forest_fire forest;
    forest.heat = 0.25f;
    world.sources.trees = &forest;
    EXPECT_FLOAT_EQ(world.temperature(at_2m), 20.0f + 480.0f * 0.25f);
}

TEST(environment_queries, heat_volumes_fall_off_linearly_over_an_eighth_of_their_temperature)
{
    struct heat_case
    {
        const char* name;
        double outside;
        float share;
    };
    // Temperature 40: the heat fades over 5 m.
    const heat_case cases[] = {{"inside", -0.5, 1.0f}, {"surface", 0.0, 1.0f}, {"1 m", 1.0, 0.8f},
                               {"2.5 m", 2.5, 0.5f},   {"5 m", 5.0, 0.0f},     {"9 m", 9.0, 0.0f}};
    for (bool box : {false, true})
    {
        environment_world world;
        mm_shared_data<c_heat_volume> volume = world.sources.add_heat_volume();
        c_heat_volume& v = *volume.get();
        v.heat = 0.5f;
        if (box)
        {
            // A 4 x 2 x 6 box turned a quarter about y: its x extent lies along world z.
            v.kind = 1;
            v.transform = mm_mat4_f64{};
            v.transform.m[0] = 0.0;
            v.transform.m[2] = -1.0;
            v.transform.m[8] = 1.0;
            v.transform.m[10] = 0.0;
            math_mat4_f64_translation(v.transform) = mm_vec3_f64{50, 0, 50};
            v.inverse_transform = math_mat4_f64_inverse(v.transform);
            v.size = {4.0f, 2.0f, 6.0f};
        }
        else
        {
            v.set_sphere({50, 0, 50}, 2.0f);
        }
        for (const heat_case& c : cases)
        {
            const mm_vec3_f64 at{50, 0, 50 + 2.0 + c.outside};
            const float expected = world.base(at) + 40.0f * 0.5f * c.share;
            EXPECT_NEAR(world.temperature(at), expected, 1e-4f) << (box ? "box " : "sphere ") << c.name;
        }
    }
}

TEST(environment_queries, radiation_of_the_site_sources_owners_and_fallout)
{
    c_world_source_registry sources;
    const mm_vec3_f64 site{-15978.5, 10, -25631.5};
    EXPECT_FLOAT_EQ(environment_get_radiation({site.x + 150, site.y, site.z}, sources, nullptr), 0.75f);
    EXPECT_FLOAT_EQ(environment_get_radiation(site, sources, nullptr), 3.0f);
    EXPECT_EQ(environment_get_radiation({site.x, site.y, site.z + 200}, sources, nullptr), 0.0f);

    c_vehicle_compartment reactor_room;
    c_vehicle_compartment cabin;
    cabin.radiation = 0.5f;
    mm_shared_data<vehicle_world_radiation_source> source =
        sources.add_radiation_source({0, 0, 0}, 10.0f, &reactor_room);
    // Another owner's source of strength 10 is shielded out of reach.
    EXPECT_EQ(environment_get_radiation({1, 0, 0}, sources, &cabin), 0.5f);
    EXPECT_EQ(environment_get_radiation({1, 0, 0}, sources, nullptr), 0.0f);
    // Its own owner feels it out to 100 m.
    EXPECT_FLOAT_EQ(environment_get_radiation({50, 0, 0}, sources, &reactor_room), 5.0f);
    EXPECT_EQ(environment_get_radiation({100, 0, 0}, sources, &reactor_room), 0.0f);
    // A strong source reaches others 200 m less far.
    source.get()->strength = 30.0f;
    EXPECT_FLOAT_EQ(environment_get_radiation({50, 0, 0}, sources, nullptr), 30.0f * 0.5f);
    source.release();
    sources.radiation_sources.clear();

    // Fallout counts for a plain position only, fading to nothing at its radius.
    sources.add_to_accumulation_point({1000, 0, 1000}, 8.0f);
    EXPECT_FLOAT_EQ(environment_get_radiation({1100, 0, 1000}, sources, nullptr), 4.0f);
    EXPECT_EQ(environment_get_radiation({1100, 0, 1000}, sources, &cabin), 0.5f);
    // Inside the point's box but 250 m away.
    EXPECT_EQ(environment_get_radiation({1200, 0, 1150}, sources, nullptr), 0.0f);
}

TEST(environment_queries, the_vehicles_read_the_same_answers)
{
    environment_world world;
    c_world_environment environment(world.sources, world.ocean, world.weather, world.particles);
    mm_shared_data<world_fire_source> fire = world.sources.add_fire(world.particles, 1.0f);
    fire.get()->magnitude = 0.5f;
    c_vehicle_compartment owner;
    owner.radiation = 2.0f;
    world.sources.add_to_accumulation_point({0, 0, 0}, 8.0f);
    for (const mm_vec3_f64& at : {mm_vec3_f64{0, 1, 0}, mm_vec3_f64{3, -5, 0}, mm_vec3_f64{40, 0, 0}})
    {
        EXPECT_EQ(environment.get_temperature(at), world.temperature(at));
        EXPECT_EQ(environment.get_radiation(at, nullptr), environment_get_radiation(at, world.sources, nullptr));
        EXPECT_EQ(environment.get_radiation(at, &owner), environment_get_radiation(at, world.sources, &owner));
        EXPECT_EQ(environment.get_tile_zone_influence(at), tile_zone_get_influence(world.weather, at.x, at.y, at.z));
    }
}
