#include "engine/foundation/math/mm_random.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/states/c_game_state_simulation.h"

#include <chrono>
#include <thread>

void c_application_state_game::update_thread::on_start()
{
    mm_srand(state->load_seed + starts);
    ++starts;
}

void c_application_state_game::update_thread::tick()
{
    const uint32_t t0 = state->clock();
    logic_lock.acquire();
    game_logic_tick(*state, *platform, *data, data->network);
    iterations.fetch_add(1, std::memory_order_relaxed);
    logic_lock.release();
    // Sleeps until shortly before the period ends, leaving the core to the renderer, then
    // waits out the rest on the clock: a sleep may wake late by a little, and the period
    // must not grow. A tick that took longer is followed at once by the next.
    const uint32_t elapsed = state->clock() - t0;
    if (elapsed + logic_wake_margin_ms < logic_iteration_ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(logic_iteration_ms - logic_wake_margin_ms - elapsed));
    while (state->clock() - t0 < logic_iteration_ms)
        std::this_thread::yield();
}

void c_application_state_game::start_logic_thread()
{
    execute_resource_events();
    logic_thread_running = true;
    thread.start();
}

void c_application_state_game::stop_logic_thread()
{
    thread.stop();
    logic_thread_running = false;
    // The GPU work the thread asked for travels with the render batch it published last:
    // taken now, it runs before the world is left, not when the simulation next draws.
    if (simulation != nullptr)
        simulation->adopt_render_batch();
    execute_resource_events();
}
