// One tick of a whole world, as the single-player host runs it: the join of the physics step
// (its wait, the queued commands, the results), the read-back, the world tick, the motion
// states, the next step started and the replication. The world is the journey's: a new game
// on the generated tiles with the start island live, the player on its pier and a vehicle
// afloat beside it, settled for 20 simulated seconds before the timing starts. The step runs
// on the world's own worker while the logic finishes, so a tick's time includes what the
// join waits for.
#include "benchmarks/benchmark_data_environment.h"

#include "support/journey_world.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

struct world_tick_fixture
{
    benchmark_data_environment environment;
    mm_platform_base platform;
    std::unique_ptr<journey_world> journey;

    world_tick_fixture()
    {
        platform.audio.init();
        journey = std::make_unique<journey_world>(platform, build_path::journey_boat);
        journey->player_start_override = journey_world::pier_position;
        journey->start();
        // The island streams in and the vehicle wakes, then 20 s for it to settle.
        for (uint32_t tick = 0; tick < 40 * 60 && journey->boat_body() == nullptr; ++tick)
            journey->tick();
        for (uint32_t tick = 0; tick < 20 * 60; ++tick)
            journey->tick();
    }
};

void world_tick(benchmark::State& state)
{
    static world_tick_fixture fixture;
    if (fixture.journey->boat_body() == nullptr || fixture.journey->scene->get_focus_character() == nullptr)
    {
        state.SkipWithError("the world did not start: no vehicle or no player");
        return;
    }
    for (auto _ : state)
        fixture.journey->tick();
}
BENCHMARK(world_tick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
