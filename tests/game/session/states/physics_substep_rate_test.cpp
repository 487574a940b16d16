/*
 * Checks how the physics substep rate steps between 60, 120 and 180 as the recorded waits grow or
 * shrink. A countdown spaces the decisions: 1800 steps before the first, 900 between later ones.
 */
#include "game/session/states/c_game_state_logic.h"

#include <gtest/gtest.h>

namespace
{

// Steps started with every wait of the history at `wait_ns`; the rate after each.
float run_steps(c_game_state_logic& logic, uint64_t wait_ns, uint32_t steps, float fixed_rate = 0.0f)
{
    logic.physics_wait_history.clear();
    // With the whole history at one value, the outcome does not depend on how the waits are
    // combined.
    for (uint32_t i = 0; i < c_game_state_logic::physics_wait_history_length; ++i)
        logic.physics_wait_history.push_back(wait_ns);
    float rate = 0.0f;
    for (uint32_t i = 0; i < steps; ++i)
        rate = logic.choose_physics_substep_rate(fixed_rate);
    return rate;
}

} // namespace

TEST(physics_substep_rate, slow_steps_lower_the_rate_and_fast_ones_raise_it_again)
{
    c_game_state_logic logic(nullptr);
    EXPECT_EQ(run_steps(logic, 1200000, 1799), 180.0f);
    EXPECT_EQ(run_steps(logic, 1200000, 1), 120.0f);
    EXPECT_EQ(run_steps(logic, 400000, 899), 120.0f);
    EXPECT_EQ(run_steps(logic, 400000, 1), 180.0f);

    // At 120, a wait of 1.1 ms lowers the rate, while exactly 1.0 ms and 0.7 ms keep it. 60 and
    // 180 are the ends.
    struct
    {
        float from;
        uint64_t wait_ns;
        float to;
    } cases[] = {
        {120.0f, 1100000, 60.0f}, {60.0f, 1100000, 60.0f}, {60.0f, 400000, 120.0f},
        {180.0f, 400000, 180.0f}, {120.0f, 700000, 120.0f}, {120.0f, 1000000, 120.0f},
    };
    for (const auto& c : cases)
    {
        logic.physics_substep_rate = c.from;
        // One step is then enough to reach a decision, and the countdown restarts at 900 even when
        // the rate stays.
        logic.physics_rate_countdown = 1;
        EXPECT_EQ(run_steps(logic, c.wait_ns, 1), c.to) << c.from << " at " << c.wait_ns << " ns";
        EXPECT_EQ(logic.physics_rate_countdown, 900u);
    }
}

TEST(physics_substep_rate, a_fixed_rate_stays_and_leaves_the_chosen_one_alone)
{
    c_game_state_logic logic(nullptr);
    EXPECT_EQ(run_steps(logic, 5000000, 3000, 90.0f), 90.0f);
    EXPECT_EQ(logic.physics_substep_rate, 180.0f);
    EXPECT_EQ(logic.physics_rate_countdown, 1800u);
}
