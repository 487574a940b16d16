// One session tick of a whole world, as the single-player host runs it: the session logic's
// tick (the join of the physics step with its wait, the queued commands and the results, the
// read-back, the world tick, the motion states, the next step started, the tiles and trees
// around the player) and the replication. The world is the journey's, set up by the session:
// a new game on the generated tiles with the start island live, the player on its pier and a
// vehicle afloat beside it, settled for 20 simulated seconds before the timing starts. The
// step runs on the world's own worker while the logic finishes, so a tick's time includes
// what the join waits for.
//
// After each tick the main thread's share runs untimed: the logic's events are taken, and the
// GPU requests the tick queued run against a resource manager without GL, as the main thread
// runs them every frame. Without a window nothing gets GL objects, so made resources stay
// CPU-side and their destruction deletes them at once. `world_tick_heap` ticks 10,000 times
// and reports the heap each tick leaves behind, with the requests run (1) and, for
// comparison, left queued (0).
//
// `world_tick_boats` adds copies of the journey's boat on the water beyond it, in rows (0, 10
// and 50 of them, each count on top of the boat by the pier), lets them settle for 5 s, then
// times the tick's wall time back to back (0) and paced at 60 ticks a second (1): how the
// tick grows with the boats afloat. With `fleet` 1 the boats are the logic step benchmark's
// 1,000-block vehicle instead (the test boat's copies despawned first). The CPU column is
// this thread's: the tick and the main thread's share after it; `physics_step_ms` is the
// wall time of the physics step, which runs on the world's worker from the end of one tick
// into the next until its join, `physics_wait_ms` what the tick's join waited for it, and
// `substep_rate` the sub-steps a second it took at the end
// (WORLD_TICK_SUBSTEP_RATE in the environment fixes it, for profiles).
//
// `tile_stream_in` times the load a tile's stream-in runs on the loading worker (the tile
// file read and its static collision built) for the start island: without shared shapes
// (0), its first stream-in into a world (1), and again once the world keeps its shapes (2).
// `tile_stream_in_out_in` streams the live start island out, in, out and in again through its
// cell's own steps, as the host's tile update runs them (the load task run in place, then the
// activation; parking saves its state and deactivates it), between two ticks with the physics
// step joined: the first stream-in after the world forgot its kept shapes, the second with
// them kept. Its argument is the most threads that build a mesh file's parts: 1, one after
// the other on the loading thread; 0, the world's own count (one a core). The CPU counters are
// the logic thread's (`..._cpu_ms`) and the whole process's (`..._process_cpu_ms`).
#include "benchmarks/allocation_counter.h"
#include "benchmarks/benchmark_clock.h"
#include "benchmarks/benchmark_data_environment.h"
#include "benchmarks/fleet_vehicle.h"

#include "engine/physics/mm_physics_triangle_mesh_shapes.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/render/mm_resource_manager.h"
#include "game/world/scene/scene_tile_cells.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/session_journey.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

struct world_tick_fixture
{
    benchmark_data_environment environment;
    session_journey session{build_path::journey_boat};
    journey_world& journey = session.journey;
    mm_platform_base& platform = session.platform;
    mm_resource_manager gpu;

    world_tick_fixture()
    {
        journey.application.custom_game.world_seed = journey_world::world_seed;
        journey.player_start_override = journey_world::pier_position;
        session.setup();
        journey.place_player_and_boat();
        // The island streams in and the vehicle wakes, then 20 s for it to settle.
        for (uint32_t tick = 0; tick < 40 * 60 && journey.boat_body() == nullptr; ++tick)
            frame();
        for (uint32_t tick = 0; tick < 20 * 60; ++tick)
            frame();
    }

    void frame()
    {
        session.tick();
        main_thread_share();
    }

    void main_thread_share()
    {
        session.take_events();
        journey.resources.execute_all(gpu);
    }

    // Boats spawned beside the journey's, by their spawn ids, and the file they copy.
    std::vector<uint32_t> boats;
    std::string boats_path;
    // The fleet's 1,000-block vehicle, written once into a folder of its own, which goes
    // with the fixture.
    std::string fleet_folder;
    std::string fleet_path;

    ~world_tick_fixture()
    {
        if (!fleet_path.empty())
            std::remove(fleet_path.c_str());
        if (!fleet_folder.empty())
            rmdir(fleet_folder.c_str());
    }

    // The path of the fleet's vehicle file; empty where it cannot be made.
    const std::string& fleet_vehicle_path()
    {
        if (!fleet_path.empty())
            return fleet_path;
        char folder[] = "/tmp/world_tick_fleet_XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return fleet_path;
        fleet_folder = folder;
        const mm_string text = fleet_vehicle::xml(journey.scene->components);
        const std::string path = fleet_folder + "/fleet_vehicle.xml";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return fleet_path;
        const bool written = text.length != 0 && std::fwrite(text.c_str(), 1, text.length, file) == text.length;
        if (std::fclose(file) == 0 && written)
            fleet_path = path;
        else
            std::remove(path.c_str());
        return fleet_path;
    }

    // Despawns the boats and ticks until they are gone; false when one stays.
    bool remove_boats()
    {
        c_scene& world = *journey.scene;
        for (uint32_t id : boats)
            if (c_vehicle_spawn_record* record = world.vehicle_spawns.find(id))
                record->mark_despawn();
        auto gone = [&] {
            for (uint32_t id : boats)
                if (world.vehicle_spawns.find(id) != nullptr || world.vehicles.find_entry(id) != nullptr)
                    return false;
            return true;
        };
        const bool removed = journey_world::ticked_until([this] { frame(); }, gone, 10 * 60);
        boats.clear();
        return removed;
    }

    // Spawns copies of the vehicle file at `path` until there are `count` (the boats of
    // another file despawned first), then ticks until every one lives and 5 s more. False
    // when one did not come alive.
    bool ensure_boats(uint32_t count, const std::string& path)
    {
        c_scene& world = *journey.scene;
        if (path.empty())
            return false;
        if (path != boats_path)
        {
            if (!boats.empty() && !remove_boats())
                return false;
            boats_path = path;
        }
        while (boats.size() < count)
        {
            const uint32_t i = uint32_t(boats.size());
            mm_mat4_f64 at;
            math_mat4_f64_translation(at) = {journey_world::boat_x - 100.0 + 20.0 * (i % 10),
                                             0.5, journey_world::boat_z + 40.0 + 25.0 * (i / 10)};
            c_vehicle_spawn_record* spawn = world.vehicle_spawns.add_from_file(
                platform.file_system, mm_string(path.c_str()), mm_file_root_absolute, at);
            if (spawn == nullptr)
                return false;
            boats.push_back(spawn->id);
        }
        auto alive = [&] {
            for (uint32_t id : boats)
            {
                c_vehicle_local_container_entry* entry = world.vehicles.find_entry(id);
                if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_spawned)
                    return false;
            }
            return true;
        };
        if (!journey_world::ticked_until([this] { frame(); }, alive, 40 * 60))
            return false;
        for (uint32_t tick = 0; tick < 5 * 60; ++tick)
            frame();
        return true;
    }

    // The blocks of one of the spawned boats.
    uint32_t boat_blocks() const
    {
        const c_vehicle_local_container_entry* entry =
            boats.empty() ? nullptr : journey.scene->vehicles.find_entry(boats.front());
        uint32_t blocks = 0;
        if (entry != nullptr && entry->group != nullptr)
            for (const c_scene_vehicle_body* body : entry->group->bodies)
                blocks += body->components.size();
        return blocks;
    }

    bool started() const
    {
        return journey.boat_body() != nullptr && journey.scene->get_focus_character() != nullptr;
    }

    static world_tick_fixture& shared()
    {
        static world_tick_fixture fixture;
        return fixture;
    }
};

void world_tick(benchmark::State& state)
{
    world_tick_fixture& fixture = world_tick_fixture::shared();
    if (!fixture.started())
    {
        state.SkipWithError("the world did not start: no vehicle or no player");
        return;
    }
    for (auto _ : state)
    {
        fixture.session.tick();
        state.PauseTiming();
        fixture.main_thread_share();
        state.ResumeTiming();
    }
}
BENCHMARK(world_tick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The heap held after the ticks less the heap held before, per tick. Leaving the requests
// queued comes last: the queue it leaves would be run by the next case's first tick.
void world_tick_heap(benchmark::State& state)
{
    world_tick_fixture& fixture = world_tick_fixture::shared();
    if (!fixture.started())
    {
        state.SkipWithError("the world did not start: no vehicle or no player");
        return;
    }
    const bool run_requests = state.range(0) != 0;
    allocation_counting(true);
    const allocation_counts before = allocation_counts_now();
    for (auto _ : state)
    {
        fixture.session.tick();
        if (run_requests)
            fixture.main_thread_share();
        else
            fixture.session.take_events();
    }
    const allocation_counts after = allocation_counts_now();
    allocation_counting(false);
    state.counters["heap_bytes_per_tick"] =
        double(after.live_bytes - before.live_bytes) / double(state.iterations());
    state.counters["queued_requests"] = double(fixture.journey.resources.queued_count());
}
BENCHMARK(world_tick_heap)->Arg(1)->Arg(0)->Iterations(10000)->Unit(benchmark::kMillisecond);

void tile_stream_in(benchmark::State& state)
{
    world_tick_fixture& fixture = world_tick_fixture::shared();
    const c_pseudo_data_tile* island = fixture.journey.start_island();
    if (island == nullptr || island->tile_file_name.empty())
    {
        state.SkipWithError("no start island");
        return;
    }
    mm_file_system& files = fixture.platform.file_system;
    const mm_string no_state("tiles/benchmark_no_state.bin");
    const int64_t kind = state.range(0);
    // The world's shapes after the island's first stream-in.
    mm_physics_triangle_mesh_shapes kept;
    if (kind == 2)
    {
        c_scene_tile_definition first;
        first.load_for_simulation(files, no_state, island->tile_file_name, 0, &kept);
    }
    uint64_t meshes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto definition = std::make_unique<c_scene_tile_definition>();
        auto fresh = std::make_unique<mm_physics_triangle_mesh_shapes>();
        mm_physics_triangle_mesh_shapes* shapes = kind == 0 ? nullptr : kind == 1 ? fresh.get() : &kept;
        state.ResumeTiming();
        definition->load_for_simulation(files, no_state, island->tile_file_name, 0, shapes);
        state.PauseTiming();
        meshes = definition->physics_meshes.size();
        definition.reset();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["physics_meshes"] = double(meshes);
}
BENCHMARK(tile_stream_in)->Arg(0)->Arg(1)->Arg(2)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The wall, thread CPU and process CPU milliseconds of a cell's steps.
struct stream_times
{
    double wall = 0.0;
    double cpu = 0.0;
    double process_cpu = 0.0;
};

// Steps the cell until it reaches `target`, adding their times to `times`.
void stream_cell_to(c_pseudo_data_tile& cell, tile_cell_world& cells, e_tile_cell_state target, stream_times& times)
{
    const double wall = clock_seconds(CLOCK_MONOTONIC);
    const double cpu = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
    const double process_cpu = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    cell.requested_state = target;
    for (uint32_t step = 0; step < 4 && cell.state != target; ++step)
        cell.update_host(cells, true);
    times.wall += (clock_seconds(CLOCK_MONOTONIC) - wall) * 1000.0;
    times.cpu += (clock_seconds(CLOCK_THREAD_CPUTIME_ID) - cpu) * 1000.0;
    times.process_cpu += (clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - process_cpu) * 1000.0;
}

void tile_stream_in_out_in(benchmark::State& state)
{
    world_tick_fixture& fixture = world_tick_fixture::shared();
    c_pseudo_data_tile* island = fixture.journey.start_island();
    if (!fixture.started() || island == nullptr || !island->is_live())
    {
        state.SkipWithError("the world did not start, or its start island is not live");
        return;
    }
    c_scene& world = *fixture.journey.scene;
    stream_times first_in;
    stream_times second_in;
    stream_times out;
    bool reached = true;
    mm_physics_triangle_mesh_shapes& shapes = world.physics.triangle_mesh_shapes;
    const uint32_t default_threads = shapes.build_threads;
    if (state.range(0) != 0)
        shapes.build_threads = uint32_t(state.range(0));
    for (auto _ : state)
    {
        fixture.session.logic->join_physics_step(nullptr);
        tile_cell_world cells = scene_tile_cells(world, fixture.journey.resources, &fixture.platform.file_system,
                                                 *fixture.journey.session);
        // Tasks in place, so their time is the stream-in's; no peer's update is open between
        // ticks.
        cells.worker = nullptr;
        cells.messages = nullptr;
        std::vector<tile_island_record> islands;
        for (const tile_island_record& record : world.tile_layout.island_records)
            islands.push_back(record);
        cells.islands = islands;

        shapes.clear();
        stream_cell_to(*island, cells, tile_parked, out);
        stream_cell_to(*island, cells, tile_live, first_in);
        stream_cell_to(*island, cells, tile_parked, out);
        stream_cell_to(*island, cells, tile_live, second_in);
        reached = reached && island->is_live();

        // The queued creates and destroys are applied by the next steps.
        state.PauseTiming();
        for (uint32_t tick = 0; tick < 5; ++tick)
            fixture.frame();
        state.ResumeTiming();
    }
    shapes.build_threads = default_threads;
    if (!reached)
        state.SkipWithError("the island did not come back live");
    const double runs = double(state.iterations());
    state.counters["build_threads"] = double(state.range(0) != 0 ? uint32_t(state.range(0)) : default_threads);
    state.counters["first_in_ms"] = first_in.wall / runs;
    state.counters["second_in_ms"] = second_in.wall / runs;
    state.counters["second_of_first"] = first_in.wall > 0.0 ? second_in.wall / first_in.wall : 0.0;
    state.counters["first_in_cpu_ms"] = first_in.cpu / runs;
    state.counters["second_in_cpu_ms"] = second_in.cpu / runs;
    state.counters["first_in_process_cpu_ms"] = first_in.process_cpu / runs;
    state.counters["out_ms"] = out.wall / (2.0 * runs);
}
BENCHMARK(tile_stream_in_out_in)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

// The wall time of the last physics step the world's worker finished: the row's current
// cell once its step has ended, else the one before.
double last_physics_step_seconds(mm_profiler_table& profiler)
{
    auto guard = std::unique_lock(profiler.lock);
    const mm_profiler_cell& cell = *profiler.rows.at(1)->cells.at(0);
    const bool ended = cell.start != 0 && cell.end >= cell.start;
    const uint64_t start = ended ? cell.start : cell.previous_start;
    const uint64_t end = ended ? cell.end : cell.previous_end;
    return end >= start ? double(end - start) * 1e-9 : 0.0;
}

void world_tick_boats(benchmark::State& state)
{
    world_tick_fixture& fixture = world_tick_fixture::shared();
    if (!fixture.started())
    {
        state.SkipWithError("the world did not start: no vehicle or no player");
        return;
    }
    const std::string& path = state.range(2) != 0 ? fixture.fleet_vehicle_path() : fixture.journey.boat_path;
    if (!fixture.ensure_boats(uint32_t(state.range(0)), path))
    {
        state.SkipWithError("the boats did not come alive");
        return;
    }
    const bool paced = state.range(1) != 0;
    constexpr double tick_seconds = 1.0 / 60.0;
    // A fixed rate for instruction counts, which the host's own choice would tie to the load.
    if (const char* rate = std::getenv("WORLD_TICK_SUBSTEP_RATE"))
        fixture.journey.application.persistent.physics_timestep = float(std::atof(rate));
    // The physics row's one cell times each step on the world's worker.
    mm_profiler_table& profiler = fixture.platform.profiler;
    if (profiler.rows.count < 2)
    {
        profiler.set_row_count(2);
        profiler.set_row(1, 1, mm_string("Physics"));
    }
    double step_seconds = 0.0;
    double wait_seconds = 0.0;
    for (auto _ : state)
    {
        const double start = clock_seconds(CLOCK_MONOTONIC);
        fixture.session.tick();
        state.SetIterationTime(clock_seconds(CLOCK_MONOTONIC) - start);
        step_seconds += last_physics_step_seconds(profiler);
        const mm_queue<uint64_t>& waits = fixture.session.logic->physics_wait_history;
        if (waits.size() != 0)
            wait_seconds += double(waits.get(waits.size() - 1)) * 1e-9;
        fixture.main_thread_share();
        if (paced)
        {
            const double left = start + tick_seconds - clock_seconds(CLOCK_MONOTONIC);
            if (left > 0.0)
                std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    state.counters["boats"] = double(fixture.boats.size());
    state.counters["blocks"] = double(fixture.boat_blocks());
    state.counters["physics_step_ms"] =
        benchmark::Counter(step_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["physics_wait_ms"] =
        benchmark::Counter(wait_seconds * 1e3, benchmark::Counter::kAvgIterations);
    // The host lowers it while the joins wait long, which shortens the steps.
    const float fixed_rate = fixture.journey.application.persistent.physics_timestep;
    state.counters["substep_rate"] =
        double(fixed_rate != 0.0f ? fixed_rate : fixture.session.logic->physics_substep_rate);
}
// Counts in rising order, each both ways, since the boats stay once spawned; the fleet's
// boats replace the test boat's copies.
BENCHMARK(world_tick_boats)
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({10, 0, 0})
    ->Args({10, 1, 0})
    ->Args({50, 0, 0})
    ->Args({50, 1, 0})
    ->Args({10, 0, 1})
    ->Args({10, 1, 1})
    ->Args({50, 0, 1})
    ->Args({50, 1, 1})
    ->ArgNames({"boats", "paced", "fleet"})
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

} // namespace
