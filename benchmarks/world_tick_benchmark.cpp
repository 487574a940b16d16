// One session tick of a whole world, as the single-player host runs it: the session logic's
// tick (the join of the physics step with its wait, the queued commands and the results, the
// read-back, the world tick, the motion states, the next step started, the tiles and trees
// around the player) and the replication. The world is the journey's, set up by the session:
// a new game on the generated tiles with the start island live, the player on its pier and a
// vehicle afloat beside it, settled for 20 simulated seconds before the timing starts. The
// step runs on the world's own worker while the logic finishes, so a tick's time includes
// what the join waits for.
#include "benchmarks/benchmark_data_environment.h"

#include "support/session_journey.h"

#include <benchmark/benchmark.h>

namespace
{

struct world_tick_fixture
{
    benchmark_data_environment environment;
    session_journey session{build_path::journey_boat};

    world_tick_fixture()
    {
        journey_world& journey = session.journey;
        journey.application.custom_game.world_seed = journey_world::world_seed;
        journey.player_start_override = journey_world::pier_position;
        session.setup();
        journey.place_player_and_boat();
        // The island streams in and the vehicle wakes, then 20 s for it to settle.
        for (uint32_t tick = 0; tick < 40 * 60 && journey.boat_body() == nullptr; ++tick)
            session.tick();
        for (uint32_t tick = 0; tick < 20 * 60; ++tick)
            session.tick();
        session.take_events();
    }
};

void world_tick(benchmark::State& state)
{
    static world_tick_fixture fixture;
    journey_world& journey = fixture.session.journey;
    if (journey.boat_body() == nullptr || journey.scene->get_focus_character() == nullptr)
    {
        state.SkipWithError("the world did not start: no vehicle or no player");
        return;
    }
    for (auto _ : state)
    {
        fixture.session.tick();
        // The main thread takes the logic's events every frame.
        fixture.session.take_events();
    }
}
BENCHMARK(world_tick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
