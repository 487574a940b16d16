#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/hull/vehicle_force_workers.h"
#include "tests/support/flat_world.h"
#include "tests/support/host_flag.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Hulls of different sizes floating side by side, their force tasks started, waited for
// and applied each tick, with the water parts on `threads` force workers (0: none) and
// whichever of them the logic thread claims first; what every body's object and summed
// force went through.
std::vector<double> float_hulls(uint32_t threads)
{
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    std::vector<std::unique_ptr<hull_fixture>> hulls;
    for (int32_t i = 0; i < 4; ++i)
    {
        hull_fixture& f = *hulls.emplace_back(std::make_unique<hull_fixture>());
        f.add_box({0, 0, 0}, {2 + i, 2, 3 + 2 * i}, {{{1, 1, 1}, {1 + i, 1, 2 + 2 * i}}});
        f.build();
        f.body.compute_center_of_mass(f.body.center_of_mass, f.body.mass);
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {double(i) * 10.0, 0.3, 0.0};
        f.create_physics(scene, at);
        scene.set_sleeping_thresholds(f.body.physics_object, 0.0f, 0.0f);
        scene.apply_queued_events();
    }
    flat_world world;
    mm_task_worker tick_worker;
    vehicle_force_workers force_workers(threads);
    std::vector<double> seen;
    for (uint32_t tick = 0; tick < 30; ++tick)
    {
        for (const auto& f : hulls)
            EXPECT_TRUE(f->body.start_tick_task(tick_worker, world.services, f->body.physics_object->transform,
                                                &force_workers));
        // The logic thread takes the parts no worker has reached and joins the tasks as the
        // container does, leaving spare entries to the next start.
        for (auto f = hulls.rbegin(); f != hulls.rend(); ++f)
            (*f)->body.run_free_water_part();
        for (const auto& f : hulls)
        {
            f->body.finish_tick_work();
            f->body.hull.apply_forces(scene, true, 0);
        }
        scene.apply_queued_events();
        scene.step();
        ++world.clock.ticks;
        for (const auto& f : hulls)
        {
            const auto& m = f->body.physics_object->transform.m;
            seen.insert(seen.end(), std::begin(m), std::end(m));
            seen.push_back(f->body.hull.summed_force.y);
        }
    }
    c_resource_manager_deferred resources;
    for (const auto& f : hulls)
        f->body.remove_from_world(resources, scene, nullptr);
    scene.apply_queued_events();
    return seen;
}

} // namespace

// The water parts on several threads give the bodies bit for bit what the tick worker
// gives alone.
TEST(vehicle_force_workers, hulls_move_as_with_the_tick_worker_alone)
{
    host_flag host(true);
    const std::vector<double> alone = float_hulls(0);
    EXPECT_EQ(float_hulls(3), alone);
    // More threads than a part is queued on.
    EXPECT_EQ(float_hulls(5), alone);
    // Water pushed the hulls: some summed force was not zero.
    bool pushed = false;
    for (size_t i = 16; i < alone.size(); i += 17)
        pushed = pushed || alone[i] != 0.0;
    EXPECT_TRUE(pushed);
}
