/*
 * Adapts the physics step rate to how long past waits took: a nonzero fixed rate is returned at
 * once, otherwise every 900 calls the mean wait may move the rate one notch among 60, 120 and 180.
 */
#include "game/session/states/c_game_state_logic.h"

namespace
{

constexpr uint32_t rate_review_interval = 900;
// Mean waits in milliseconds beyond which the step is made cheaper or dearer.
constexpr double slow_wait_ms = 1.0;
constexpr double fast_wait_ms = 0.5;

} // namespace

float c_game_state_logic::choose_physics_substep_rate(float fixed_rate)
{
    if (fixed_rate != 0.0f)
        return fixed_rate;
    if (physics_rate_countdown > 0)
        --physics_rate_countdown;
    if (physics_rate_countdown != 0)
        return physics_substep_rate;
    physics_rate_countdown = rate_review_interval;
    if (physics_wait_history.empty())
        return physics_substep_rate;
    uint64_t total = 0;
    for (uint64_t waited : physics_wait_history)
        total += waited;
    const double mean_ms = double(total) / double(physics_wait_history.size()) / 1000000.0;
    // A mean of 1.2 ms takes 180 to 120 and, if it lasts, to 60 at the next review; from 0.5 to
    // 1.0 ms the rate holds.
    if (physics_substep_rate == 180.0f && mean_ms > slow_wait_ms)
        physics_substep_rate = 120.0f;
    else if (physics_substep_rate == 120.0f && mean_ms > slow_wait_ms)
        physics_substep_rate = 60.0f;
    else if (physics_substep_rate == 120.0f && mean_ms < fast_wait_ms)
        physics_substep_rate = 180.0f;
    else if (physics_substep_rate == 60.0f && mean_ms < fast_wait_ms)
        physics_substep_rate = 120.0f;
    return physics_substep_rate;
}
