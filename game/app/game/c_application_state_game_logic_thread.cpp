#include "engine/foundation/math/mm_random.h"
#include "game/app/game/c_application_state_game.h"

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
    // Spins rather than sleeps: a sleep's wake-up is too coarse for a 16 ms period. A tick
    // that took longer is followed at once by the next.
    while (state->clock() - t0 < logic_iteration_ms)
    {
    }
}

void c_application_state_game::start_logic_thread()
{
    // The simulation's own deferred queues and the map's synchronous render come with the
    // simulation state.
    execute_resource_events();
    logic_thread_running = true;
    thread.start();
}

void c_application_state_game::stop_logic_thread()
{
    thread.stop();
    logic_thread_running = false;
    // The simulation's hand-over of its pending deferred work, and its own deferred
    // queues, come with the simulation state.
    execute_resource_events();
}
