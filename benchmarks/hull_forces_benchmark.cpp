// One force evaluation of a large hull: the buoyancy descent of its volume and the water
// and air descent of its surface samples, half under a flat sea and moving through wind.
// `hull_compute_forces_fleet` evaluates many boat-sized hulls one after another on a rolling
// sea, as a tick with many boats does: their trees no longer fit the caches together.
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "support/flat_world.h"
#include "support/vehicle_body_fixtures.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// A hollow hull of cubes, 32 wide, 12 high and `length` long, its walls one voxel thick.
struct large_hull
{
    // Splitting each size as `-n / 2` and `n - n / 2` keeps the full count for odd sizes too: 32
    // gives -16 to 15, and 5 gives -2 to 2. Only cells on an outer face get a cube.
    explicit large_hull(int32_t length, int32_t width = 32, int32_t height = 12)
    {
        const int32_t x0 = -width / 2, x1 = width - width / 2 - 1;
        const int32_t y0 = -height / 2, y1 = height - height / 2 - 1;
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t z = -length / 2; z < length - length / 2; ++z)
                {
                    const bool wall = x == x0 || x == x1 || y == y0 || y == y1 || z == -length / 2 ||
                                      z == length - length / 2 - 1;
                    if (wall)
                        body.add_component(make_test_component(*cube, {x, y, z}).release());
                }
        // The hull model, the mass and the bounds are all taken from the finished body, so they
        // follow the loops. Callers pass `mass` and `bounds` on to the physics object and
        // `prepare_forces`.
        mm_queue<mm_vec3_s32> fill;
        body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets,
                        fill);
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        body.get_local_bounds(bounds);
    }

    // Declared before `body`, so it is destroyed after the components made from it.
    std::unique_ptr<component_definition> cube = make_test_hull_cube();
    c_scene_vehicle_body body;
    mm_aabb_f64 bounds{};
};

void hull_compute_forces(benchmark::State& state)
{
    large_hull hull(int32_t(state.range(0)));
    flat_world world;
    world.weather.wind = {-10.0f, 0.0f, 0.0f};
    // Stands alone, in no physics scene: its pose and velocities stay as set here, and every
    // iteration evaluates the same state.
    mm_physics_scene_object object(hull.body.mass, {0.0, 0.2, 0.0}, 0, 0);
    object.linear_velocity = {8.0f, -0.5f, 0.0f};
    object.angular_velocity = {0.0f, 0.1f, 0.05f};
    c_vehicle_hull_model& model = hull.body.hull;
    // Run once outside the loop, after the object's velocities are set, so that only
    // `compute_forces` is timed.
    model.prepare_forces(-1000.0f, true, false, world.weather.wind, &object, hull.bounds, object.transform, {}, 0,
                         world.services);
    for (auto _ : state)
    {
        // Emptied before each evaluation, so the list doesn't grow from pass to pass and the
        // counter below reports a single evaluation.
        model.forces.clear();
        model.compute_forces(world.services);
        benchmark::DoNotOptimize(model.forces.size());
    }
    state.counters["forces"] = double(model.forces.size());
    state.counters["components"] = double(hull.body.components.size());
}

// Long crossing swells: every hull sits in a differently tilted patch of water.
struct rolling_sea : c_vehicle_world_ocean
{
    void sample_surface(double x, double z, double& out_height, mm_vec3& out_motion) const override
    {
        // The height stays within 1 of zero (0.6 + 0.4). The small x term in the cosine slants the
        // second swell's crests, so they aren't parallel to the x axis.
        out_height = 0.6 * std::sin(0.21 * x + 0.4) + 0.4 * std::cos(0.17 * z - 0.05 * x);
        out_motion = {float(0.5 * std::cos(0.21 * x)), float(0.3 * std::sin(0.17 * z)), 0.2f};
    }
};

void hull_compute_forces_fleet(benchmark::State& state)
{
    const uint32_t count = uint32_t(state.range(0));
    flat_world world;
    rolling_sea sea;
    // The services hold only a pointer, so `sea` has to outlive every use of `world.services`
    // below.
    world.services.ocean = &sea;
    world.weather.wind = {-6.0f, 0.0f, 2.0f};
    // Held by pointer so that hulls and objects keep their addresses while the vectors grow;
    // `prepare_forces` is handed the address of each object.
    std::vector<std::unique_ptr<large_hull>> hulls;
    std::vector<std::unique_ptr<mm_physics_scene_object>> objects;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Lengths cycle through 40, 48, 56 and 64 and widths through 16, 18 and 20, so twelve
        // shapes appear before one repeats.
        hulls.push_back(std::make_unique<large_hull>(40 + 8 * int32_t(i % 4), 16 + 2 * int32_t(i % 3), 8));
        large_hull& hull = *hulls.back();
        mm_mat4_f64 at;
        math_mat4_f64_set_euler(at, 0.04 * double(i % 5) - 0.08, 0.37 * double(i), 0.03 * double(i % 3));
        // Rows of ten, 20 apart in x and 25 apart in z: hull 23 sits at x 60, z 50.
        math_mat4_f64_translation(at) = {20.0 * double(i % 10), -0.4, 25.0 * double(i / 10)};
        objects.push_back(std::make_unique<mm_physics_scene_object>(hull.body.mass, math_mat4_f64_translation(at),
                                                                    0, 0));
        mm_physics_scene_object& object = *objects.back();
        // The constructor was given the position only; this adds the rotation, and has to precede
        // `prepare_forces`, which receives both the object and the same matrix.
        object.transform = at;
        object.linear_velocity = {3.0f, -0.2f, 1.0f};
        object.angular_velocity = {0.02f, 0.05f, 0.0f};
        hull.body.hull.prepare_forces(-1000.0f, true, false, world.weather.wind, &object, hull.bounds, at, {}, 0,
                                      world.services);
    }
    size_t forces = 0;
    for (auto _ : state)
    {
        // Starts from zero on each pass, so the counter gives the forces of one pass over the
        // fleet, not of the whole run.
        forces = 0;
        for (std::unique_ptr<large_hull>& hull : hulls)
        {
            c_vehicle_hull_model& model = hull->body.hull;
            model.forces.clear();
            model.compute_forces(world.services);
            forces += model.forces.size();
        }
        benchmark::DoNotOptimize(forces);
    }
    state.counters["forces"] = double(forces);
}

} // namespace

BENCHMARK(hull_compute_forces)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
// One iteration covers all 50 hulls, so the reported time is for the fleet and not per hull.
BENCHMARK(hull_compute_forces_fleet)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
