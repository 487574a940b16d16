// One force evaluation of a large hull: the buoyancy descent of its volume and the water
// and air descent of its surface samples, half under a flat sea and moving through wind.
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "support/flat_world.h"
#include "support/vehicle_body_fixtures.h"

#include <benchmark/benchmark.h>

namespace
{

// A hollow hull of cubes, 32 wide, 12 high and `length` long, its walls one voxel thick.
struct large_hull
{
    explicit large_hull(int32_t length)
    {
        for (int32_t x = -16; x < 16; ++x)
            for (int32_t y = -6; y < 6; ++y)
                for (int32_t z = -length / 2; z < length - length / 2; ++z)
                {
                    const bool wall = x == -16 || x == 15 || y == -6 || y == 5 || z == -length / 2 ||
                                      z == length - length / 2 - 1;
                    if (wall)
                        body.add_component(make_test_component(*cube, {x, y, z}).release());
                }
        mm_queue<mm_vec3_s32> fill;
        body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets,
                        fill);
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        body.get_local_bounds(bounds);
    }

    std::unique_ptr<component_definition> cube = make_test_hull_cube();
    c_scene_vehicle_body body;
    mm_aabb_f64 bounds{};
};

void hull_compute_forces(benchmark::State& state)
{
    large_hull hull(int32_t(state.range(0)));
    flat_world world;
    world.weather.wind = {-10.0f, 0.0f, 0.0f};
    mm_physics_scene_object object(hull.body.mass, {0.0, 0.2, 0.0}, 0, 0);
    object.linear_velocity = {8.0f, -0.5f, 0.0f};
    object.angular_velocity = {0.0f, 0.1f, 0.05f};
    c_vehicle_hull_model& model = hull.body.hull;
    model.prepare_forces(-1000.0f, true, false, world.weather.wind, &object, hull.bounds, object.transform, {}, 0,
                         world.services);
    for (auto _ : state)
    {
        model.forces.clear();
        model.compute_forces(world.services);
        benchmark::DoNotOptimize(model.forces.size());
    }
    state.counters["forces"] = double(model.forces.size());
    state.counters["components"] = double(hull.body.components.size());
}

} // namespace

BENCHMARK(hull_compute_forces)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
