#include "engine/physics/mm_physics_island_solver.h"
#include "physics_test_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

struct island_case
{
    const char* name;
    // The library's batch size: islands are combined until their joints and manifolds pass it.
    int batch_size;
    // A target-driven box hinged to two carts, which puts one cart's body in two groups.
    bool driven_link;
    // A kinematic slab under the first cart (1) or under the first row of carts (2): the
    // solver writes it, so it may sit in one group only.
    int kinematic_slab;
    // The islands handed over as one (the library's unsplit mode).
    bool unsplit = false;
};

// Carts of a box body on four hinged spheres, some driven by their hinges' motors and some
// dropped, on a static floor: many islands of joints and contacts.
struct island_world : physics_test_scene
{
    explicit island_world(const island_case& c, uint32_t helpers)
    {
        world->set_island_helpers(helpers);
        world->getSolverInfo().m_minimumSolverBatchSize = c.batch_size;
        world->getSimulationIslandManager()->setSplitIslands(!c.unsplit);
        // Without the anchor, and with the floor after the carts, the first cart's island
        // takes the first tag, 0.
        destroy_box(anchor);
        anchor = nullptr;
        apply_queued_events();
        for (int i = 0; i < 36; ++i)
        {
            const double x = double(i % 6) * 6.0 - 15.0;
            const double z = double(i / 6) * 6.0 - 15.0;
            carts[i] = add_cart({x, 0.6 + double(i % 3) * 0.7, z}, i % 4 != 0 ? float(1 + i % 5) : 0.0f);
        }
        add_box({0.0, -0.5, 0.0}, {200.0f, 0.5f, 200.0f}, 0.0f);
        if (c.kinematic_slab != 0)
        {
            const float half_length = c.kinematic_slab == 1 ? 1.5f : 18.0f;
            const double x = c.kinematic_slab == 1 ? -15.0 : 0.0;
            mm_physics_scene_object_box* slab = add_box({x, 0.05, -15.0}, {half_length, 0.05f, 1.2f}, 0.0f);
            set_collision_flags(slab, btCollisionObject::CF_KINEMATIC_OBJECT);
            apply_queued_events();
            slab->body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (c.driven_link)
        {
            mm_physics_scene_object_box* driver = add_box({-15.0, 3.0, -12.0}, {0.4f, 0.4f, 0.4f}, 5.0f, true);
            mm_mat4_f64 to_driver;
            for (mm_physics_scene_object_box* cart : {carts[0], carts[6]})
            {
                mm_mat4_f64 at_cart;
                const mm_vec3_f64 d = position_of(*driver);
                const mm_vec3_f64 p = position_of(*cart);
                math_mat4_f64_translation(at_cart) = {d.x - p.x, d.y - p.y, d.z - p.z};
                create_constraint_hinge(driver, cart, to_driver, at_cart, true);
            }
            mm_mat4_f64 target = driver->transform;
            math_mat4_f64_translation(target) = {-14.0, 3.5, -11.0};
            set_transform_kinematic(driver, target);
            apply_queued_events();
        }
    }

    mm_physics_scene_object_box* add_cart(const mm_vec3_f64& at, float motor_speed)
    {
        mm_physics_scene_object_box* body = add_box(at, {1.0f, 0.25f, 0.6f}, 20.0f);
        for (int corner = 0; corner < 4; ++corner)
        {
            const mm_vec3_f64 offset{corner % 2 == 0 ? -0.8 : 0.8, -0.2, corner < 2 ? -0.75 : 0.75};
            mm_physics_scene_object_sphere* wheel =
                create_sphere({at.x + offset.x, at.y + offset.y, at.z + offset.z}, 0.3f, 1.0f, 0, 0, false);
            mm_mat4_f64 on_body;
            math_mat4_f64_translation(on_body) = offset;
            mm_physics_constraint* hinge = create_constraint_hinge(body, wheel, on_body, mm_mat4_f64(), true);
            if (motor_speed != 0.0f)
                set_constraint_hinge_power(hinge, true, 40.0f, corner < 2 ? motor_speed : -motor_speed);
        }
        apply_queued_events();
        return body;
    }

    mm_physics_scene_object_box* carts[36] = {};
};

bool same_bits(const mm_physics_scene_object& a, const mm_physics_scene_object& b)
{
    return std::memcmp(&a.transform, &b.transform, sizeof(a.transform)) == 0 &&
           std::memcmp(&a.linear_velocity, &b.linear_velocity, sizeof(a.linear_velocity)) == 0 &&
           std::memcmp(&a.angular_velocity, &b.angular_velocity, sizeof(a.angular_velocity)) == 0;
}

// The first object whose state differs, or -1.
template <typename T>
int first_difference(const mm_queue_owned<T>& a, const mm_queue_owned<T>& b)
{
    if (a.size() != b.size())
        return 0;
    for (uint32_t i = 0; i < a.size(); ++i)
        if (!same_bits(*a.get(i), *b.get(i)))
            return int(i);
    return -1;
}

class physics_island_solver_threads : public ::testing::TestWithParam<island_case>
{
};

// Solving the groups on helper threads gives the library's own pass bit for bit, step after
// step, whether the groups ran side by side or (sharing a body) in order.
TEST_P(physics_island_solver_threads, matches_the_library_pass_bit_for_bit)
{
    const island_case& c = GetParam();
    island_world library(c, 0);
    island_world helped(c, 3);
    ASSERT_EQ(library.world->island_solver(), nullptr);
    ASSERT_NE(helped.world->island_solver(), nullptr);
    uint32_t side_by_side_steps = 0;
    uint32_t in_order_steps = 0;
    for (int step = 0; step < 240; ++step)
    {
        if (step == 90)
        {
            // A kick part way, so contacts come and go.
            for (island_world* w : {&library, &helped})
                for (int i = 0; i < 36; i += 5)
                    w->apply_impulse(w->carts[i], {0.0f, 900.0f, 300.0f}, {0.5f, 0.0f, 0.2f}, true);
        }
        library.step();
        helped.step();
        ASSERT_EQ(first_difference(library.boxes, helped.boxes), -1) << "a box, step " << step;
        ASSERT_EQ(first_difference(library.spheres, helped.spheres), -1) << "a sphere, step " << step;
        const mm_physics_island_solver& islands = *helped.world->island_solver();
        if (islands.last_groups_side_by_side() > 1)
            ++side_by_side_steps;
        else if (islands.last_groups() > 1)
            ++in_order_steps;
    }
    if (c.driven_link || c.kinematic_slab == 2)
    {
        // The driver's joints sit in its own island's group and reach carts of others; the
        // long slab touches carts of several groups.
        EXPECT_EQ(side_by_side_steps, 0u);
        EXPECT_GT(in_order_steps, 200u);
    }
    else if (!c.unsplit)
    {
        EXPECT_GT(side_by_side_steps, 200u);
    }
}

INSTANTIATE_TEST_SUITE_P(batches, physics_island_solver_threads,
                         ::testing::Values(island_case{"default_batches", 128, false, 0},
                                           island_case{"small_batches", 16, false, 0},
                                           island_case{"one_island_each", 1, false, 0},
                                           island_case{"driven_link_default_batches", 128, true, 0},
                                           island_case{"driven_link_one_island_each", 1, true, 0},
                                           island_case{"kinematic_slab_under_a_cart", 1, false, 1},
                                           island_case{"kinematic_slab_under_a_row", 1, false, 2},
                                           island_case{"islands_unsplit", 128, false, 0, true}),
                         [](const ::testing::TestParamInfo<island_case>& info) { return std::string(info.param.name); });

} // namespace
