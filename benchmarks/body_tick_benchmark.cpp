// One tick of a large hull's body in the game tick's order: the post-physics update, the
// force task on a worker, the block updates and compartment temperatures, the update
// phases and the forces applied. The physics step itself is not timed.
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "support/flat_world.h"
#include "support/vehicle_body_fixtures.h"

#include <benchmark/benchmark.h>

namespace
{

// Builds the hull and its physics body once, untimed, then repeats the tick on it. The scene is
// never stepped in the loop.
void body_tick(benchmark::State& state)
{
    network_set_is_server(true);
    const int32_t length = int32_t(state.range(0));
    // Declared before the group, so the definition the components are made from is destroyed after
    // them.
    std::unique_ptr<component_definition> cube = make_test_hull_cube();
    c_scene_vehicle_group group;
    c_scene_vehicle_body& body = *group.add_body(1);
    // A hollow hull 32 wide, 12 high and `length` long, its walls one voxel thick.
    for (int32_t x = -16; x < 16; ++x)
        for (int32_t y = -6; y < 6; ++y)
            for (int32_t z = -length / 2; z < length - length / 2; ++z)
                if (x == -16 || x == 15 || y == -6 || y == 5 || z == -length / 2 || z == length - length / 2 - 1)
                    body.add_component(make_test_component(*cube, {x, y, z}).release());
    // The hull model is built from the finished component list, so this comes after the last
    // `add_component`. The centre of mass and the collision regions are also worked out before
    // `create_physics` uses the body.
    mm_queue<mm_vec3_s32> fill;
    body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets, fill);
    body.compute_center_of_mass(body.center_of_mass, body.mass);
    collision_voxel_set set;
    body.collect_collision_voxels(set);
    set.merge_regions();
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    mm_mat4_f64 start;
    math_mat4_f64_translation(start) = {100.0, 0.0, 100.0};
    body.create_physics(scene, set, start);
    scene.apply_queued_events();

    flat_world world;
    world.weather.wind = {-10.0f, 0.0f, 0.0f};
    mm_task_worker worker;
    c_resource_manager_deferred resources;
    vehicle_component_update_args update;
    update.world = &world.services;
    update.scene = &scene;
    vehicle_component_post_update_args post;
    post.world = &world.services;
    post.scene = &scene;
    for (auto _ : state)
    {
        // Copied once, so the inverse given to the post-physics update and the matrix given to the
        // force task describe the same pose.
        const mm_mat4_f64 vehicle = body.physics_object->transform;
        body.post_physics_update(scene, resources, world.services, nullptr, math_mat4_f64_inverse(vehicle), 0,
                                 nullptr, 1);
        // Started and finished back to back, so the task's whole run falls within the measured
        // time instead of overlapping the updates that follow.
        body.start_tick_task(worker, world.services, vehicle);
        body.finish_tick_task();
        body.update_components(update);
        body.update(post, resources, nullptr, nullptr, 0);
        group.wait_tick_tasks(scene);
        // Moves the world's clock on, so that each iteration is a new tick to code that reads it.
        ++world.clock.ticks;
    }
    state.counters["components"] = double(body.components.size());
    // The scene is declared after the group and so is destroyed before it; the body has to leave
    // the scene, and the queued events be applied, while both still exist.
    body.remove_from_world(resources, scene, nullptr);
    scene.apply_queued_events();
}

} // namespace

// The argument is the hull's length. At 16 the shell has 32*12*16 - 30*10*14 = 1944 cubes, at 64
// it has 5976.
BENCHMARK(body_tick)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
